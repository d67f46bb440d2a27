// The DSP-load test signal: a few seconds of 16 kHz stereo speech-band noise, the same every time.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>

#include "audio/CWavFileReader.h"
#include "audio/LoadTestSignal.h"

namespace kv {
namespace {

// Mean power of one frequency over blocks of the left channel.
double PowerAt(const std::vector<std::int16_t>& samples, double hz) {
    constexpr std::size_t kBlock = 512;
    const std::size_t frames = samples.size() / kLoadTestChannels;
    double sum = 0;
    int blocks = 0;
    for (std::size_t start = 0; start + kBlock <= frames; start += kBlock, ++blocks) {
        double re = 0;
        double im = 0;
        for (std::size_t i = 0; i < kBlock; ++i) {
            const double w = 2 * std::numbers::pi * hz * static_cast<double>(i) / kLoadTestSampleRate;
            const double v = samples[(start + i) * kLoadTestChannels];
            re += v * std::cos(w);
            im += v * std::sin(w);
        }
        sum += re * re + im * im;
    }
    return sum / blocks;
}

TEST(LoadTestSignal, SpeechBandNoiseInAStereoFileAtSixteenKilohertz) {
    const std::vector<std::int16_t> samples = LoadTestSamples();
    ASSERT_EQ(samples.size(), std::size_t{kLoadTestSampleRate} * kLoadTestSeconds * kLoadTestChannels);
    EXPECT_EQ(samples, LoadTestSamples());
    // Left and right differ: two independent noises.
    EXPECT_NE(samples[1000], samples[1001]);
    // Loud enough to load the DSP, never clipped.
    double energy = 0;
    for (std::int16_t s : samples) energy += double(s) * s;
    const double rms = std::sqrt(energy / static_cast<double>(samples.size()));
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

}  // namespace
}  // namespace kv
