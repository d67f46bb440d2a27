// What a simulated unit running a sound-card algorithm records: its inputs carried in the stereo
// stream sample by sample, each with a tone of its own, across blocks of any length; the
// outputs looped back to the inputs; and the unit's audio following the algorithm it runs.

#include <gtest/gtest.h>

#include <vector>

#include "sim/AlgorithmUnitAudio.h"
#include "sim/RoutedUnitAudio.h"
#include "sim/SoundCardUnitAudio.h"
#include "tests/audio/SignalMatch.h"

namespace kv {
namespace {

using test::ToneAmplitude;

// Runs `model` over `blocks` blocks of `frames` frames of `played` (silence when empty) and
// returns the whole recorded stream.
std::vector<std::int16_t> Record(UnitAudioModel& model, std::size_t frames, int blocks, unsigned rate,
                                 const std::vector<std::int16_t>& played = {}) {
    std::vector<std::int16_t> stream;
    std::vector<std::int16_t> in(2 * frames);
    std::vector<std::int16_t> out(2 * frames);
    for (int b = 0; b < blocks; ++b) {
        for (std::size_t k = 0; k < in.size(); ++k) {
            in[k] = played.empty() ? 0 : played[(static_cast<std::size_t>(b) * in.size() + k) % played.size()];
        }
        model.Process(in.data(), out.data(), frames, rate);
        stream.insert(stream.end(), out.begin(), out.end());
    }
    return stream;
}

// Channel `c` of `n` carried in a stream: samples c, c + n, c + 2n, …
std::vector<std::int16_t> Channel(const std::vector<std::int16_t>& stream, int c, int n) {
    std::vector<std::int16_t> samples;
    for (std::size_t k = static_cast<std::size_t>(c); k < stream.size(); k += static_cast<std::size_t>(n)) {
        samples.push_back(stream[k]);
    }
    return samples;
}

TEST(SoundCardUnitAudio, EachInputIsCarriedInItsPlaceWithItsOwnTone) {
    struct Row {
        int inputs;
        unsigned rate;        // the USB stream's
        std::size_t frames;   // per block: not a whole number of frame groups, to cross blocks
    };
    for (const Row& r : {Row{6, 48000, 481}, Row{2, 16000, 157}, Row{6, 96000, 1000}}) {
        SCOPED_TRACE(r.inputs);
        SoundCardUnitAudio unit(r.inputs);
        const std::vector<std::int16_t> stream = Record(unit, r.frames, 40, r.rate);
        const double channelRate = 2.0 * r.rate / r.inputs;
        for (int c = 0; c < r.inputs; ++c) {
            const std::vector<std::int16_t> samples = Channel(stream, c, r.inputs);
            for (int tone = 1; tone <= r.inputs; ++tone) {
                const double a = ToneAmplitude(samples, SoundCardUnitAudio::ToneOf(tone), channelRate);
                if (tone == c + 1) {
                    EXPECT_NEAR(a, SoundCardUnitAudio::kToneAmplitude, 20) << "input " << c + 1;
                } else {
                    EXPECT_LT(a, 20) << "input " << c + 1 << " holds the tone of input " << tone;
                }
            }
        }
    }
}

TEST(SoundCardUnitAudio, ARecordingTheUnitStartsBeginsWithInputOne) {
    SoundCardUnitAudio unit(6);
    // Streams before it left the unit at input 3 (157 frames are 314 samples).
    Record(unit, 157, 1, 48000);
    unit.CaptureStarted();
    const std::vector<std::int16_t> stream = Record(unit, 480, 20, 48000);
    for (int c = 0; c < 6; ++c) {
        EXPECT_NEAR(ToneAmplitude(Channel(stream, c, 6), SoundCardUnitAudio::ToneOf(c + 1), 16000),
                    SoundCardUnitAudio::kToneAmplitude, 20)
            << "input " << c + 1;
    }
}

TEST(SoundCardUnitAudio, TheLoopBackGivesInputsOneToFourTheirOutputsSampleForSample) {
    std::vector<std::int16_t> played(2 * 300);
    for (std::size_t k = 0; k < played.size(); ++k) played[k] = static_cast<std::int16_t>(10000 + k);
    for (int inputs : {2, 6}) {
        SCOPED_TRACE(inputs);
        SoundCardUnitAudio unit(inputs);
        unit.SetLoopback(true);
        const std::vector<std::int16_t> stream = Record(unit, 300, 1, 48000, played);
        for (std::size_t k = 0; k < stream.size(); ++k) {
            const auto input = static_cast<int>(k % static_cast<std::size_t>(inputs));
            if (input < 4) {
                EXPECT_EQ(stream[k], played[k]) << k;
            } else {
                EXPECT_LE(std::abs(stream[k]), SoundCardUnitAudio::kToneAmplitude) << k;
            }
        }
        // Off again: the tones come back.
        unit.SetLoopback(false);
        const std::vector<std::int16_t> after = Record(unit, 4800, 2, 48000, played);
        EXPECT_NEAR(ToneAmplitude(Channel(after, 0, inputs), SoundCardUnitAudio::ToneOf(1), 2.0 * 48000 / inputs),
                    SoundCardUnitAudio::kToneAmplitude, 50);
    }
}

TEST(AlgorithmUnitAudio, TheUnitsAudioFollowsTheAlgorithmItRuns) {
    int algorithm = 514;
    auto routed = std::make_shared<RoutedUnitAudio>([](int point) { return point; });
    AlgorithmUnitAudio unit(routed, [&algorithm] { return algorithm; });
    // Nothing routed to the record channels: the echo canceller records silence.
    for (std::int16_t s : Record(unit, 480, 2, 48000)) ASSERT_EQ(s, 0);
    for (int id : {526, 527, 528, 529}) {
        algorithm = id;
        const int inputs = AlgorithmUnitAudio::SoundCardInputs(id);
        const auto stream = Record(unit, 480, 20, 48000);
        EXPECT_NEAR(ToneAmplitude(Channel(stream, 1, inputs), SoundCardUnitAudio::ToneOf(2), 2.0 * 48000 / inputs),
                    SoundCardUnitAudio::kToneAmplitude, 20)
            << id;
    }
    EXPECT_EQ(AlgorithmUnitAudio::SoundCardInputs(526), 2);
    EXPECT_EQ(AlgorithmUnitAudio::SoundCardInputs(529), 6);
    EXPECT_EQ(AlgorithmUnitAudio::SoundCardInputs(531), 0);
    // Without a way to ask, the unit follows its routes.
    AlgorithmUnitAudio routesOnly(routed, nullptr);
    for (std::int16_t s : Record(routesOnly, 480, 1, 48000)) ASSERT_EQ(s, 0);
}

}  // namespace
}  // namespace kv
