#include "audio/DelayAnalysis.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "audio/CCoherence.h"
#include "audio/CWavFileReader.h"

namespace kv {

namespace {

constexpr const char* kFileTitle = "MeasureDelay";
constexpr int kBandLow = 150;
constexpr int kBandHigh = 7000;
constexpr int kLagMs = 400;
constexpr float kReliableCoherence = 0.7f;
constexpr int kCoherenceTraceBins = 512;

// A scope sample from a value; out-of-range values saturate and a NaN shows as 0.
std::int16_t TraceSample(float value) {
    if (std::isnan(value)) return 0;
    return static_cast<std::int16_t>(std::clamp(value, -32768.0f, 32767.0f));
}

DelayAnalysis Failed(const std::string& text, const std::string& title) {
    DelayAnalysis failed;
    failed.errorText = text;
    failed.errorTitle = title;
    return failed;
}

// Reads `bytes` bytes of one side of the stereo data from `offset` bytes into the data chunk.
bool ReadSide(CWavFileReader& reader, std::uint32_t offset, std::uint32_t bytes, std::uint32_t channel,
              std::vector<std::int16_t>& samples) {
    // Twice the room: the reader splits the stereo frames in place.
    samples.assign(bytes, 0);
    reader.SeekData(offset);
    return reader.ReadChannel(samples.data(), bytes, channel) >= bytes;
}

}  // namespace

bool DelayAnalysis::Reliable() const { return coherence > kReliableCoherence; }

std::int16_t DelayAnalysis::DelayToStore() const { return std::clamp(delay, kMinStoredDelay, kMaxStoredDelay); }

DelayAnalysis AnalyseDelayRecording(const std::string& path) {
    CWavFileReader reader;
    if (reader.Open(path) != 1) return Failed("Can't open wav file: " + path, kFileTitle);

    const std::uint32_t rate = reader.GetSamplesPerSec();
    const auto fRate = static_cast<float>(rate);
    // Bytes of the 0.1 s skipped and of the 2 s read per side, each an even count. In 64 bits: a
    // header may claim any rate.
    const std::int64_t skip = static_cast<std::int64_t>(2.0 * (static_cast<double>(fRate * 0.1f) + 0.5)) & ~std::int64_t{1};
    const std::int64_t bytes = static_cast<std::int64_t>(2.0 * (static_cast<double>(fRate * 2.0f) + 0.5)) & ~std::int64_t{1};
    // More than the data chunk holds (or nothing at all) cannot be read; nothing is allocated for it.
    if (bytes <= 0 || 2 * (skip + bytes) > static_cast<std::int64_t>(reader.GetDataSize())) {
        return Failed("Read beyond EOF: " + path, kFileTitle);
    }
    const int n = static_cast<int>(bytes / 2);
    const auto offset = static_cast<std::uint32_t>(2 * skip);
    const auto count = static_cast<std::uint32_t>(bytes);

    DelayAnalysis a;
    try {
        std::vector<std::int16_t> y;  // left: the reference
        std::vector<std::int16_t> x;  // right: the microphone
        if (!ReadSide(reader, offset, count, 1, y)) return Failed("Read beyond EOF: " + path, kFileTitle);
        if (!ReadSide(reader, offset, count, 2, x)) return Failed("Read beyond EOF: " + path, "Measure Delay");
        reader.Close();

        a.rate = rate;
        a.maxLag = static_cast<int>(static_cast<std::int64_t>(rate) * kLagMs / 1000);
        CCoherence coherence;
        coherence.m_nAlign = 1;
        coherence.m_nMaxLag = a.maxLag;
        coherence.m_nSearchLength = n;
        const float r = coherence.Compute(x.data(), y.data(), n, static_cast<int>(rate), kBandLow, kBandHigh);
        // Too short a span once aligned gives no spectra and no figure at all, not a perfect one.
        const bool spectra = n - 2 * a.maxLag >= CCoherence::kBlock;
        a.coherence = spectra ? 1.0f - r : std::nanf("");
        a.lag = coherence.m_nLag;
        a.peak = coherence.m_fPeak;
        a.delay = static_cast<std::int16_t>(static_cast<int>(1000.0 * a.lag / rate) - 5);

        a.correlationTrace.resize(static_cast<std::size_t>(2 * a.maxLag));
        for (std::size_t i = 0; i < a.correlationTrace.size(); ++i) {
            a.correlationTrace[i] = TraceSample(coherence.m_fCurve[i] * 32767.0f);
        }
        a.coherenceTrace.resize(kCoherenceTraceBins);
        for (std::size_t k = 0; k < a.coherenceTrace.size(); ++k) {
            a.coherenceTrace[k] = TraceSample((coherence.m_fCoherence[k] - 0.5f) * 32768.0f);
        }
    } catch (const std::bad_alloc&) {
        return Failed("Memory allocation for DelayBuf1 failed", kFileTitle);
    }
    return a;
}

}  // namespace kv
