// The record and play engine on the simulated unit's audio: what the unit records follows the
// routes it was given, through the room between its speaker and its microphone, and the scopes
// get every recorded buffer.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "audio/CAudioWizard.h"
#include "sim/RoutedUnitAudio.h"
#include "sim/SimulatedAudioDevice.h"
#include "sim/SimulatedRoutes.h"
#include "tests/audio/AudioTestFiles.h"
#include "tests/audio/CapturedMessages.h"
#include "tests/audio/FastSoundClock.h"
#include "tests/audio/SignalMatch.h"
#include "tests/support/ScriptedPrompts.h"

namespace kv::test {
namespace {

class SimulatedUnitEngineTest : public ::testing::Test {
protected:
    static constexpr double kDelayMs = 25;  // 400 frames at 16 kHz
    static constexpr std::size_t kDelayFrames = 400;
    static constexpr double kGain = 0.5;

    SimulatedUnitEngineTest() {
        // A slow machine (or a sanitizer build) must not make the unit play silence mid-file.
        m_device.SetPatience(60000);
        SetSoundSystem(&m_device);
        m_wizard.m_strPlayDevice = "Orvl KV210";
        m_wizard.m_strRecordDevice = "Orvl KV210";
        m_wizard.m_strRecordFile = m_dir.File("LastRecorded.wav");
        m_wizard.m_nSampleRate = 16000;
    }
    ~SimulatedUnitEngineTest() override {
        m_wizard.Stop();
        SetSoundSystem(nullptr);
    }

    // Plays `samples` (mono, 16 kHz) and records until the playback has ended and the recording
    // holds, on its channel 0, `tail` and 2048 more frames (the room's echo of the last samples
    // comes a little later), however the machine schedules the engine's and the unit's threads.
    void PlayAndRecord(const std::vector<std::int16_t>& samples, int channels, const std::vector<std::int16_t>& tail) {
        WriteWav(m_dir.File("play.wav"), 1, 16000, samples);
        m_wizard.m_nMode = AUDIO_MODE_PLAY_RECORD;
        m_wizard.m_strPlayFile = m_dir.File("play.wav");
        m_wizard.m_nChannels = channels;
        ASSERT_EQ(m_wizard.Start(Window()), 1);
        ASSERT_TRUE(m_messages.WaitFor(WM_AUDIO_FINISHED));
        EXPECT_EQ(m_messages.Of(WM_AUDIO_FINISHED)[0].wParam, 0u);
        ASSERT_TRUE(m_messages.WaitUntil([&](const std::vector<CapturedMessage>& all) {
            const auto recorded = RecordedSamples(all, 0);
            return recorded.size() >= samples.size() + 2048 && HoldsTailThen(recorded, tail, 2048);
        }));
        m_wizard.Stop();
    }

    static HWND Window() { return reinterpret_cast<HWND>(std::uintptr_t{0x5151}); }

    // Fast, but slow enough that the engine's two threads start within a few simulated
    // milliseconds of each other even on a loaded machine.
    FastSoundClock m_clock{200};
    std::shared_ptr<SimulatedRoutes> m_routes = std::make_shared<SimulatedRoutes>();
    SimulatedAudioDevice m_device{std::make_shared<RoutedUnitAudio>(
        [routes = m_routes](int p) { return routes->SourceOf(p); },
        UnitSignalPaths::EchoCanceller(kDelayMs, kGain))};
    ScriptedPrompts m_prompts;
    CapturedMessages m_messages;
    TempDir m_dir;
    CAudioWizard m_wizard;
};

TEST_F(SimulatedUnitEngineTest, TheMicrophoneRecordsThePlayedSignalAtTheRoomsDelay) {
    // Played to the speaker; the speaker recorded left, the microphone right.
    m_routes->Connect(1, 11);
    m_routes->Connect(11, 9);
    m_routes->Connect(4, 10);
    const auto played = NeverZero(Noise(3 * 16000, 5));
    PlayAndRecord(played, 2, EndOf(played));

    const auto rec = ReadWav(m_dir.File("LastRecorded.wav"));
    ASSERT_TRUE(rec.ok);
    EXPECT_EQ(rec.channels, 2);
    EXPECT_EQ(rec.rate, 16000u);
    const auto left = Side(rec.samples, 0);
    const auto right = Side(rec.samples, 1);
    // The recording may begin before the playback or a little after it.
    Continuation at;
    ASSERT_TRUE(HoldsTheRest(played, left, at));
    const std::size_t start = at.start, from = at.from, count = played.size() - from;
    EXPECT_EQ(FirstNonZero(left, start + count), left.size());
    // The microphone: what the speaker played 400 frames before, at half its level.
    for (std::size_t t = 0; t < right.size(); ++t) {
        const long k = static_cast<long>(from + t) - static_cast<long>(start + kDelayFrames);
        const std::int16_t heard =
            k >= 0 && k < static_cast<long>(played.size())
                ? static_cast<std::int16_t>(std::lround(kGain * played[static_cast<std::size_t>(k)]))
                : std::int16_t{0};
        ASSERT_EQ(right[t], heard) << "frame " << t;
    }

    EXPECT_EQ(m_device.Counters().underruns, 0u);
    EXPECT_EQ(m_device.Counters().overruns, 0u);

    // The scopes got every recorded buffer, left and right apart.
    std::vector<std::int16_t> scopeLeft, scopeRight;
    for (const auto& m : m_messages.Of(WM_AUDIO_UPDATE)) {
        if (m.lParam == 2) continue;  // progress
        const auto a = m.Samples(0);
        const auto b = m.Samples(1);
        scopeLeft.insert(scopeLeft.end(), a.begin(), a.end());
        scopeRight.insert(scopeRight.end(), b.begin(), b.end());
    }
    EXPECT_EQ(scopeLeft, left);
    EXPECT_EQ(scopeRight, right);
}

TEST_F(SimulatedUnitEngineTest, AudioInPlayedReachesTheMicrophoneThroughTheSpeaker) {
    // Playing to Audio In of channel 2: the unit sends it to its speaker, the microphone hears it.
    m_routes->Connect(1, 5);
    m_routes->Connect(6, 9);
    const auto played = NeverZero(Noise(16000, 9));
    PlayAndRecord(played, 1, EndOf(played, kGain));
    const auto rec = ReadWav(m_dir.File("LastRecorded.wav"));
    ASSERT_TRUE(rec.ok);
    EXPECT_EQ(rec.channels, 1);
    // Half the level of what was played, in order, from wherever the recording caught it.
    std::vector<std::int16_t> heard;
    for (std::int16_t v : played) heard.push_back(static_cast<std::int16_t>(std::lround(kGain * v)));
    Continuation at;
    EXPECT_TRUE(HoldsTheRest(heard, rec.samples, at));
}

TEST_F(SimulatedUnitEngineTest, WithoutRoutesTheRecordChannelsAreSilent) {
    PlayAndRecord(NeverZero(Noise(8000, 3)), 2, {});
    const auto rec = ReadWav(m_dir.File("LastRecorded.wav"));
    ASSERT_TRUE(rec.ok);
    ASSERT_GT(rec.samples.size(), 2 * 8000u);
    EXPECT_EQ(FirstNonZero(rec.samples), rec.samples.size());
}

}  // namespace
}  // namespace kv::test
