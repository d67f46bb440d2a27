#include "audio/LoadTestSignal.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "audio/CWavFileWriter.h"
#include "audio/CWaveFormat.h"
#include "platform/system/FileStore.h"

namespace kv {

namespace {

// A second-order section (high- or low-pass, Butterworth Q), direct form I.
class Biquad {
public:
    Biquad(bool highPass, double cornerHz, double rateHz) {
        const double w = 2.0 * std::numbers::pi * cornerHz / rateHz;
        const double q = 1.0 / std::numbers::sqrt2;
        const double alpha = std::sin(w) / (2.0 * q);
        const double c = std::cos(w);
        const double a0 = 1.0 + alpha;
        const double k = highPass ? (1.0 + c) / 2.0 : (1.0 - c) / 2.0;
        m_b0 = k / a0;
        m_b1 = (highPass ? -2.0 * k : 2.0 * k) / a0;
        m_b2 = k / a0;
        m_a1 = -2.0 * c / a0;
        m_a2 = (1.0 - alpha) / a0;
    }
    double operator()(double x) {
        const double y = m_b0 * x + m_b1 * m_x1 + m_b2 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
        m_x2 = m_x1;
        m_x1 = x;
        m_y2 = m_y1;
        m_y1 = y;
        return y;
    }

private:
    double m_b0, m_b1, m_b2, m_a1, m_a2;
    double m_x1 = 0, m_x2 = 0, m_y1 = 0, m_y2 = 0;
};

// A small fixed generator, so the file is the same everywhere.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : m_state(seed) {}
    double operator()() {
        m_state = m_state * 1664525u + 1013904223u;
        return static_cast<double>(m_state >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
    }

private:
    std::uint32_t m_state;
};

}  // namespace

std::vector<std::int16_t> LoadTestSamples() {
    const std::uint32_t frames = kLoadTestSampleRate * kLoadTestSeconds;
    const std::uint32_t fade = kLoadTestSampleRate / 100;  // 10 ms in and out: no clicks
    std::vector<std::int16_t> samples(static_cast<std::size_t>(frames) * kLoadTestChannels);
    for (std::uint16_t channel = 0; channel < kLoadTestChannels; ++channel) {
        Noise noise(0x5EED0000u + channel);
        Biquad high1(true, 300.0, kLoadTestSampleRate), high2(true, 300.0, kLoadTestSampleRate);
        Biquad low1(false, 3400.0, kLoadTestSampleRate), low2(false, 3400.0, kLoadTestSampleRate);
        for (std::uint32_t i = 0; i < frames; ++i) {
            double v = low2(low1(high2(high1(noise()))));
            const std::uint32_t edge = std::min(i, frames - 1 - i);
            if (edge < fade) v *= static_cast<double>(edge) / fade;
            // About -15 dBFS RMS: loud enough to load the DSP, far from clipping.
            const double scaled = std::clamp(v * 16000.0, -32767.0, 32767.0);
            samples[static_cast<std::size_t>(i) * kLoadTestChannels + channel] = static_cast<std::int16_t>(std::lround(scaled));
        }
    }
    return samples;
}

bool WriteLoadTestSignal(const std::string& path) {
    const std::string folder = ParentFolder(path);
    if (!folder.empty() && !CreateFolders(folder)) return false;
    const std::vector<std::int16_t> samples = LoadTestSamples();
    CWavFileWriter writer;
    if (writer.Create(path, CWaveFormat(kLoadTestChannels, kLoadTestSampleRate, 16)) != 1) return false;
    const auto bytes = static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t));
    if (writer.Write(samples.data(), bytes) != static_cast<int>(bytes)) return false;
    return writer.Finish();
}

}  // namespace kv
