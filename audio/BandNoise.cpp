/*
 * Generates the test signals' band-limited noise and writes it out as 16-bit WAV files. BandNoise
 * passes a seeded linear congruential generator through two high-pass and two low-pass biquads,
 * fades the ends, scales and rounds the result. WriteTestSignal then stores the samples.
 */
#include "audio/BandNoise.h"

#include <algorithm>
#include <cmath>

#include "audio/Biquad.h"
#include "audio/CWavFileWriter.h"
#include "audio/CWaveFormat.h"
#include "platform/system/FileStore.h"

namespace kv {

namespace {

// A small fixed generator, so the files are the same everywhere.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : m_state(seed) {}
    double operator()() {
        m_state = m_state * 1664525u + 1013904223u;
        // The top 24 bits of the state, divided by 2^24, give [0, 1), which is then mapped to [-1,
        // 1).
        return static_cast<double>(m_state >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
    }

private:
    std::uint32_t m_state;
};

}  // namespace

std::vector<std::int16_t> BandNoise(const BandNoiseSpec& spec) {
    // At 16000 Hz the fade is 160 frames.
    const std::uint32_t fade = spec.rate / 100;  // 10 ms in and out: no clicks
    std::vector<std::int16_t> samples(spec.frames);
    Noise noise(spec.seed);
    Biquad high1(true, spec.lowHz, spec.rate), high2(true, spec.lowHz, spec.rate);
    Biquad low1(false, spec.highHz, spec.rate), low2(false, spec.highHz, spec.rate);
    for (std::uint32_t i = 0; i < spec.frames; ++i) {
        double v = low2(low1(high2(high1(noise()))));
        // Distance to the nearer end. With zero frames the loop never runs.
        const std::uint32_t edge = std::min(i, spec.frames - 1 - i);
        // A linear ramp: the first and last frames are silent, and frame 80 of a 160-frame fade is
        // at half gain.
        if (edge < fade) v *= static_cast<double>(edge) / fade;
        // Clamped to ±32767 so the value fits a 16-bit sample.
        samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(v * spec.scale, -32767.0, 32767.0)));
    }
    return samples;
}

bool WriteTestSignal(const std::string& path, const std::vector<std::int16_t>& samples, std::uint16_t channels,
                     std::uint32_t rate) {
    const std::string folder = ParentFolder(path);
    if (!folder.empty() && !CreateFolders(folder)) return false;
    CWavFileWriter writer;
    if (writer.Create(path, CWaveFormat(channels, rate, 16)) != 1) return false;
    const auto bytes = static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t));
    // A short write counts as failure.
    if (writer.Write(samples.data(), bytes) != static_cast<int>(bytes)) return false;
    return writer.Finish();
}

}  // namespace kv
