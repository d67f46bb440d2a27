#pragma once
// The simulated unit's USB audio beside the machine's own sound devices, installed as the sound
// system for as long as the object lives: the machine's devices come first and its default stays
// the default, so that a playback to "the first device" (no PC device chosen) reaches the PC's
// speakers; the unit's "Orvl KV210" devices follow, and are found by their name. A machine with
// no sound devices defaults to the unit's. What the unit records follows the routes its HID side
// was given, or, while it runs a sound-card algorithm, carries that algorithm's channels.

#include <functional>
#include <memory>

#include "platform/sound/CompositeSoundSystem.h"
#include "sim/AlgorithmUnitAudio.h"
#include "sim/RoutedUnitAudio.h"
#include "sim/SimulatedAudioDevice.h"
#include "sim/SimulatedRoutes.h"

namespace kv {

class SimulatedUnitSound {
public:
    explicit SimulatedUnitSound(std::shared_ptr<SimulatedRoutes> routes);
    // `runningAlgorithm` tells which algorithm the unit runs (from the unit's clock thread).
    SimulatedUnitSound(std::shared_ptr<SimulatedRoutes> routes, AlgorithmUnitAudio::RunningAlgorithm runningAlgorithm);
    ~SimulatedUnitSound();
    SimulatedUnitSound(const SimulatedUnitSound&) = delete;
    SimulatedUnitSound& operator=(const SimulatedUnitSound&) = delete;

    RoutedUnitAudio& Model() { return *m_model; }
    AlgorithmUnitAudio& Unit() { return *m_unit; }
    SimulatedAudioDevice& Device() { return m_device; }

private:
    SoundSystem* m_previous;
    std::shared_ptr<RoutedUnitAudio> m_model;
    std::shared_ptr<AlgorithmUnitAudio> m_unit;
    SimulatedAudioDevice m_device;
    CompositeSoundSystem m_sound;
};

}  // namespace kv
