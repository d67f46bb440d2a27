/*
 * Chains a RoutedUnitAudio that asks the shared routes what feeds each point, an
 * AlgorithmUnitAudio and a device. It installs them beside the previous sound system and puts that
 * system back when destroyed.
 */
#include "sim/SimulatedUnitSound.h"

namespace kv {

SimulatedUnitSound::SimulatedUnitSound(std::shared_ptr<SimulatedRoutes> routes)
    : SimulatedUnitSound(std::move(routes), nullptr) {}

// The members are built in declaration order, so m_previous is read before SetSoundSystem replaces
// it. The lambda holds the routes for as long as the model lives.
SimulatedUnitSound::SimulatedUnitSound(std::shared_ptr<SimulatedRoutes> routes,
                                       AlgorithmUnitAudio::RunningAlgorithm runningAlgorithm)
    : m_previous(&Sound()),
      m_model(std::make_shared<RoutedUnitAudio>(
          [routes = std::move(routes)](int point) { return routes->SourceOf(point); })),
      m_unit(std::make_shared<AlgorithmUnitAudio>(m_model, std::move(runningAlgorithm))),
      m_device(m_unit),
      m_sound({m_previous, &m_device}, 0) {
    SetSoundSystem(&m_sound);
}

SimulatedUnitSound::~SimulatedUnitSound() { SetSoundSystem(m_previous); }

}  // namespace kv
