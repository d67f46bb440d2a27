/*
 * Generates each channel as its own band-noise signal and interleaves the channels into one
 * buffer; WriteLoadTestSignal passes that buffer to WriteTestSignal.
 */
#include "audio/LoadTestSignal.h"

#include "audio/BandNoise.h"

namespace kv {

std::vector<std::int16_t> LoadTestSamples() {
    const std::uint32_t frames = kLoadTestSampleRate * kLoadTestSeconds;
    // Frames times channels: 16000 × 4 = 64000 frames, so 128000 interleaved samples.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(frames) * kLoadTestChannels);
    for (std::uint16_t channel = 0; channel < kLoadTestChannels; ++channel) {
        // About -15 dBFS RMS: loud enough to load the DSP, far from clipping.
        const std::vector<std::int16_t> side =
            BandNoise({0x5EED0000u + channel, kLoadTestSampleRate, frames, 300.0, 3400.0, 16000.0});
        // Interleaving puts frame i of channel c at index 2i + c: left on even indices, right on
        // odd.
        for (std::uint32_t i = 0; i < frames; ++i) samples[static_cast<std::size_t>(i) * kLoadTestChannels + channel] = side[i];
    }
    return samples;
}

bool WriteLoadTestSignal(const std::string& path) {
    return WriteTestSignal(path, LoadTestSamples(), kLoadTestChannels, kLoadTestSampleRate);
}

}  // namespace kv
