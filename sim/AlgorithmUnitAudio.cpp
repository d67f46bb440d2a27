/*
 * Plays each block through the routed model, or through one of two sound-card models when the
 * running algorithm maps to a nonzero input count. Capture starts reach all three models.
 */
#include "sim/AlgorithmUnitAudio.h"

namespace kv {

AlgorithmUnitAudio::AlgorithmUnitAudio(std::shared_ptr<UnitAudioModel> routed, RunningAlgorithm algorithm)
    : m_routed(std::move(routed)), m_algorithm(std::move(algorithm)) {}

int AlgorithmUnitAudio::SoundCardInputs(int algorithm) {
    switch (algorithm) {
    case 526:
    case 527: return 2;
    case 528:
    case 529: return 6;
    default: return 0;
    }
}

void AlgorithmUnitAudio::Process(const std::int16_t* played, std::int16_t* recorded, std::size_t frames,
                                 unsigned rate) {
    // An empty algorithm callback counts as no sound-card algorithm, so the routed model plays.
    const int inputs = m_algorithm ? SoundCardInputs(m_algorithm()) : 0;
    if (inputs != 0) {
        SoundCard(inputs).Process(played, recorded, frames, rate);
    } else {
        m_routed->Process(played, recorded, frames, rate);
    }
}

void AlgorithmUnitAudio::CaptureStarted() {
    m_routed->CaptureStarted();
    m_twoInputs.CaptureStarted();
    m_sixInputs.CaptureStarted();
}

}  // namespace kv
