#include "sim/SoundCardUnitAudio.h"

#include <cmath>
#include <numbers>

namespace kv {

SoundCardUnitAudio::SoundCardUnitAudio(int inputs)
    : m_inputs(inputs == 2 ? 2 : kMaxInputs) {}

double SoundCardUnitAudio::ToneOf(int input) { return 250.0 * input; }

void SoundCardUnitAudio::Process(const std::int16_t* played, std::int16_t* recorded, std::size_t frames,
                                 unsigned rate) {
    const bool loopback = m_loopback;
    if (m_restart.exchange(false)) m_sample = 0;
    // Each input's share of the stream.
    const double channelRate = 2.0 * rate / m_inputs;
    for (std::size_t k = 0; k < 2 * frames; ++k, ++m_sample) {
        const auto input = static_cast<std::size_t>(m_sample % static_cast<std::uint64_t>(m_inputs));
        // The playback stream has as many slots as there are inputs: output j is slot j.
        if (loopback && input < kLoopedInputs) {
            recorded[k] = played[k];
            continue;
        }
        double& phase = m_phase[input];
        recorded[k] = static_cast<std::int16_t>(std::lround(kToneAmplitude * std::sin(2 * std::numbers::pi * phase)));
        phase += ToneOf(static_cast<int>(input) + 1) / channelRate;
        phase -= std::floor(phase);
    }
}

}  // namespace kv
