// The far-end delay analysis on generated recordings: noise on the left, a delayed and attenuated
// copy on the right. The delay it finds at 16 and 32 kHz, its traces, recordings that tell nothing
// (an unrelated or silent right channel, too low a rate), and files that cannot be read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "audio/BandNoise.h"
#include "audio/DelayAnalysis.h"
#include "audio/DelayMeasureSignal.h"
#include "tests/audio/AudioTestFiles.h"

namespace kv::test {
namespace {

// Noise over nearly the whole band of `rate`, `seconds` long.
std::vector<std::int16_t> Reference(std::uint32_t rate, double seconds, std::uint32_t seed = 7) {
    if (rate == kDelayMeasureSampleRate && seed == 7) {
        std::vector<std::int16_t> s = DelayMeasureSamples();
        s.resize(static_cast<std::size_t>(seconds * rate));
        return s;
    }
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    return BandNoise({seed, rate, frames, 100.0, 0.47 * rate, 12000.0});
}

// Left the reference; right `gain` times the reference `delay` frames later, or `right` itself.
std::vector<std::int16_t> Stereo(const std::vector<std::int16_t>& left, const std::vector<std::int16_t>& right) {
    std::vector<std::int16_t> frames;
    for (std::size_t i = 0; i < left.size(); ++i) {
        frames.push_back(left[i]);
        frames.push_back(i < right.size() ? right[i] : std::int16_t{0});
    }
    return frames;
}
std::vector<std::int16_t> Delayed(const std::vector<std::int16_t>& left, std::size_t delay, double gain = 0.5) {
    std::vector<std::int16_t> right(left.size(), 0);
    for (std::size_t i = delay; i < left.size(); ++i) {
        right[i] = static_cast<std::int16_t>(std::lround(gain * left[i - delay]));
    }
    return right;
}

class DelayAnalysisTest : public ::testing::Test {
protected:
    std::string Write(std::uint32_t rate, const std::vector<std::int16_t>& stereo) {
        const std::string path = dir.File("LastRecorded.wav");
        WriteWav(path, 2, rate, stereo);
        return path;
    }
    TempDir dir;
};

TEST_F(DelayAnalysisTest, FindsTheDelayOfTheRightChannelInWholeMillisecondsLessFive) {
    struct Row {
        std::uint32_t rate;
        std::size_t delay;  // frames
        std::int16_t ms;
    };
    const std::vector<Row> rows = {
        {16000, 0, -5},  {16000, 80, 0},   {16000, 96, 1},     {16000, 800, 45},
        {16000, 815, 45}, {16000, 816, 46}, {16000, 6400, 395}, {32000, 1600, 45},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.rate) + " Hz, " + std::to_string(row.delay) + " frames");
        const auto left = Reference(row.rate, 2.6);
        const DelayAnalysis a = AnalyseDelayRecording(Write(row.rate, Stereo(left, Delayed(left, row.delay))));
        ASSERT_EQ(a.errorText, "");
        EXPECT_EQ(a.rate, row.rate);
        EXPECT_EQ(a.maxLag, static_cast<int>(row.rate * 400 / 1000));
        EXPECT_EQ(a.lag, static_cast<int>(row.delay));
        EXPECT_EQ(a.delay, row.ms);
        // An attenuated copy is the same signal: correlation and coherence near 1.
        EXPECT_GT(a.peak, 0.99f);
        EXPECT_GT(a.coherence, 0.95f);
        EXPECT_TRUE(a.Reliable());
        // The curve peaks at the lag; the coherence trace sits near its top over the band.
        ASSERT_EQ(a.correlationTrace.size(), static_cast<std::size_t>(2 * a.maxLag));
        const auto top = std::max_element(a.correlationTrace.begin(), a.correlationTrace.end());
        EXPECT_EQ(top - a.correlationTrace.begin(), a.maxLag - static_cast<int>(row.delay));
        EXPECT_GT(*top, 32400);
        ASSERT_EQ(a.coherenceTrace.size(), 512u);
        EXPECT_GT(a.coherenceTrace[100], 15500);
        EXPECT_EQ(a.DelayToStore(), std::clamp<std::int16_t>(row.ms, 1, 300));
    }
}

TEST_F(DelayAnalysisTest, RecordingsThatTellNothingAreNotReliable) {
    const auto left = Reference(16000, 2.6);
    struct Row {
        const char* name;
        std::uint32_t rate;
        std::vector<std::int16_t> stereo;
    };
    const std::vector<Row> rows = {
        {"an unrelated right channel", 16000, Stereo(left, Reference(16000, 2.6, 99))},
        {"a silent right channel", 16000, Stereo(left, {})},
        {"a silent recording", 16000, std::vector<std::int16_t>(2 * left.size(), 0)},
        // 500 Hz: once aligned less than one spectrum block is left, so no coherence at all.
        {"too low a rate", 500, Stereo(Reference(500, 2.6), Delayed(Reference(500, 2.6), 10))},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const DelayAnalysis a = AnalyseDelayRecording(Write(row.rate, row.stereo));
        ASSERT_EQ(a.errorText, "");
        EXPECT_FALSE(a.Reliable()) << a.coherence;
        EXPECT_FALSE(a.coherence > 0.7f);
        EXPECT_FALSE(std::isnan(a.peak));
        // The traces never carry a NaN or a wrapped value.
        for (std::int16_t v : a.correlationTrace) ASSERT_LE(std::abs(int{v}), 32767);
        for (std::int16_t v : a.coherenceTrace) ASSERT_GE(v, -16384);
    }
    // A silent channel gives a flat curve and no peak rather than 0/0.
    const DelayAnalysis silent = AnalyseDelayRecording(Write(16000, Stereo(left, {})));
    EXPECT_EQ(silent.peak, 0.0f);
    EXPECT_EQ(silent.coherence, 0.0f);
    EXPECT_EQ(silent.lag, 0);
    EXPECT_EQ(silent.delay, -5);
    EXPECT_TRUE(std::all_of(silent.correlationTrace.begin(), silent.correlationTrace.end(), [](std::int16_t v) { return v == 0; }));
}

TEST_F(DelayAnalysisTest, BelowFourteenKilohertzTheBandEndsAtTheLastBin) {
    // At 8 kHz 7000 Hz lies beyond the spectrum: the band is cut there, the figure stays a mean.
    const auto left = Reference(8000, 2.6);
    const DelayAnalysis a = AnalyseDelayRecording(Write(8000, Stereo(left, Delayed(left, 400))));
    ASSERT_EQ(a.errorText, "");
    EXPECT_EQ(a.delay, 45);
    EXPECT_TRUE(std::isfinite(a.coherence));
    EXPECT_GT(a.coherence, 0.9f);
    EXPECT_LE(a.coherence, 1.0f);
}

TEST_F(DelayAnalysisTest, FilesThatCannotBeReadSayWhy) {
    // 2.0 s: the analysis needs 0.1 s more.
    const auto left = Reference(16000, 2.0);
    const std::string shortFile = Write(16000, Stereo(left, Delayed(left, 800)));
    DelayAnalysis a = AnalyseDelayRecording(shortFile);
    EXPECT_EQ(a.errorText, "Read beyond EOF: " + shortFile);
    EXPECT_EQ(a.errorTitle, "MeasureDelay");
    EXPECT_TRUE(a.correlationTrace.empty());

    const std::string missing = dir.File("none.wav");
    a = AnalyseDelayRecording(missing);
    EXPECT_EQ(a.errorText, "Can't open wav file: " + missing);
    EXPECT_EQ(a.errorTitle, "MeasureDelay");

    // A header that claims a huge rate over a small data chunk: refused before anything is
    // allocated for it.
    const std::string huge = dir.File("huge.wav");
    WriteFile(huge, RiffBytes()
                        .Chunk("fmt ", RiffBytes::PcmFormat(2, 4000000000u))
                        .Chunk("data", Samples(std::vector<std::int16_t>(4000, 1)))
                        .AsWave());
    a = AnalyseDelayRecording(huge);
    EXPECT_EQ(a.errorText, "Read beyond EOF: " + huge);
}

}  // namespace
}  // namespace kv::test
