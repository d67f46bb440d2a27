// The measurements' test signals: the DSP load's stereo speech-band noise and the far-end delay's
// mono wide-band noise, both at 16 kHz and the same every time.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>

#include "audio/CWavFileReader.h"
#include "audio/DelayMeasureSignal.h"
#include "audio/LoadTestSignal.h"

namespace kv {
namespace {

// Mean power of one frequency over blocks of the first channel.
double PowerAt(const std::vector<std::int16_t>& samples, double hz, std::size_t channels = kLoadTestChannels) {
    constexpr std::size_t kBlock = 512;
    const std::size_t frames = samples.size() / channels;
    double sum = 0;
    int blocks = 0;
    for (std::size_t start = 0; start + kBlock <= frames; start += kBlock, ++blocks) {
        double re = 0;
        double im = 0;
        for (std::size_t i = 0; i < kBlock; ++i) {
            const double w = 2 * std::numbers::pi * hz * static_cast<double>(i) / kLoadTestSampleRate;
            const double v = samples[(start + i) * channels];
            re += v * std::cos(w);
            im += v * std::sin(w);
        }
        sum += re * re + im * im;
    }
    return sum / blocks;
}

double Rms(const std::vector<std::int16_t>& samples) {
    double energy = 0;
    for (std::int16_t s : samples) energy += double(s) * s;
    return std::sqrt(energy / static_cast<double>(samples.size()));
}

TEST(LoadTestSignal, SpeechBandNoiseInAStereoFileAtSixteenKilohertz) {
    const std::vector<std::int16_t> samples = LoadTestSamples();
    ASSERT_EQ(samples.size(), std::size_t{kLoadTestSampleRate} * kLoadTestSeconds * kLoadTestChannels);
    EXPECT_EQ(samples, LoadTestSamples());
    // Left and right differ: two independent noises.
    EXPECT_NE(samples[1000], samples[1001]);
    // Loud enough to load the DSP, never clipped.
    const double rms = Rms(samples);
    EXPECT_GT(rms, 2000);
    EXPECT_LT(rms, 12000);
    EXPECT_LT(*std::max_element(samples.begin(), samples.end()), 32767);
    // Inside the band far above outside it.
    const double inBand = std::min(PowerAt(samples, 1000), PowerAt(samples, 2500));
    EXPECT_GT(inBand, 30 * PowerAt(samples, 60));
    EXPECT_GT(inBand, 30 * PowerAt(samples, 7000));

    const auto path = std::filesystem::temp_directory_path() / "kv-load-test" / "WaveFiles" / "LoadTest.wav";
    std::filesystem::remove_all(path.parent_path().parent_path());
    ASSERT_TRUE(WriteLoadTestSignal(path.string()));
    CWavFileReader reader;
    ASSERT_EQ(reader.Open(path.string()), 1);
    EXPECT_EQ(reader.GetChannels(), kLoadTestChannels);
    EXPECT_EQ(reader.GetSamplesPerSec(), kLoadTestSampleRate);
    EXPECT_EQ(reader.GetBitsPerSample(), 16);
    EXPECT_EQ(reader.GetDataSize(), samples.size() * 2);
    reader.Close();
    std::filesystem::remove_all(path.parent_path().parent_path());
}

TEST(DelayMeasureSignal, WideBandNoiseInAMonoFileLongEnoughForTheAnalysis) {
    const std::vector<std::int16_t> samples = DelayMeasureSamples();
    // The analysis reads 0.1 s plus 2 s of the recording; the playback lasts longer.
    ASSERT_GE(samples.size(), std::size_t{kDelayMeasureSampleRate} * 3);
    EXPECT_EQ(samples, DelayMeasureSamples());
    const double rms = Rms(samples);
    EXPECT_GT(rms, 3000);
    EXPECT_LT(rms, 12000);
    EXPECT_LT(*std::max_element(samples.begin(), samples.end()), 32767);
    EXPECT_GT(*std::min_element(samples.begin(), samples.end()), -32767);
    // Flat over the coherence band of the measurement (150 Hz to 7 kHz), nothing below it.
    const double mid = PowerAt(samples, 1000, 1);
    for (double hz : {200.0, 3000.0, 6500.0}) {
        EXPECT_GT(PowerAt(samples, hz, 1), mid / 4) << hz;
        EXPECT_LT(PowerAt(samples, hz, 1), mid * 4) << hz;
    }
    EXPECT_LT(PowerAt(samples, 20, 1), mid / 30);

    const auto path = std::filesystem::temp_directory_path() / "kv-delay-signal" / "WaveFiles" / "DelayMeasure.wav";
    std::filesystem::remove_all(path.parent_path().parent_path());
    ASSERT_TRUE(WriteDelayMeasureSignal(path.string()));
    CWavFileReader reader;
    ASSERT_EQ(reader.Open(path.string()), 1);
    EXPECT_EQ(reader.GetChannels(), 1);
    EXPECT_EQ(reader.GetSamplesPerSec(), kDelayMeasureSampleRate);
    EXPECT_EQ(reader.GetDataSize(), samples.size() * 2);
    reader.Close();
    std::filesystem::remove_all(path.parent_path().parent_path());
}

}  // namespace
}  // namespace kv
