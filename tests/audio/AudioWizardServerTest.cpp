// The engine against a real sound server: the private PulseAudio daemon of the test fixture, whose
// "Orvl KV210 Out" sink loops back into the "Orvl KV210 In" source. The loop drops its first
// tens of milliseconds, so the checks look for the signal rather than expect it at a fixed place.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "audio/CAudioWizard.h"
#include "platform/sound/PulseSoundSystem.h"
#include "platform/sound/SoundSystem.h"
#include "tests/audio/AudioTestFiles.h"
#include "tests/audio/CapturedMessages.h"
#include "tests/audio/FastSoundClock.h"
#include "tests/audio/SignalMatch.h"
#include "tests/audio/SoundServerClient.h"
#include "tests/support/ScriptedPrompts.h"

namespace kv::test {
namespace {

const bool g_serverEnvironment = UseFixtureSoundServer();

class AudioServerTest : public ::testing::Test {
protected:
    AudioServerTest() { SetSoundSystem(nullptr); }

    static HWND Window(std::uintptr_t n = 1) { return reinterpret_cast<HWND>(n); }

    ScriptedPrompts m_prompts;
    CapturedMessages m_messages;
    TempDir m_dir;
};

TEST_F(AudioServerTest, DevicesAreTheSinksAndTheSourcesThatAreNotMonitors) {
    const auto outs = Sound().WaveOutDevices();
    const auto ins = Sound().WaveInDevices();
    ASSERT_EQ(outs.size(), 3u);
    ASSERT_EQ(ins.size(), 3u);
    EXPECT_EQ(outs[0].productName, "Orvl KV210 Out");
    EXPECT_EQ(ins[0].productName, "Orvl KV210 In");
    EXPECT_EQ(outs[2].samplesPerSec, 48000u);
    // "Monitor of Orvl KV210 Out" would otherwise be found first.
    EXPECT_EQ(CAudioWizard::FindWaveInDevice("Orvl KV210"), 0);
    EXPECT_EQ(CAudioWizard::FindWaveOutDevice("PC Speakers"), 1);
    EXPECT_EQ(CAudioWizard::FindWaveInDevice("Monitor"), -1);
}

TEST_F(AudioServerTest, PlayAndRecordThroughTheLoopbackKeepsTheChannelsApart) {
    // Right is left delayed by 800 samples; the recording must show the same lag.
    const std::size_t frames = 3 * 16000;
    const auto left = Noise(frames, 7);
    std::vector<std::int16_t> stereo;
    for (std::size_t i = 0; i < frames; ++i) {
        stereo.push_back(left[i]);
        stereo.push_back(i >= 800 ? left[i - 800] : 0);
    }
    WriteWav(m_dir.File("delay.wav"), 2, 16000, stereo);
    CAudioWizard wizard;
    wizard.m_nMode = AUDIO_MODE_PLAY_RECORD;
    wizard.m_strPlayFile = m_dir.File("delay.wav");
    wizard.m_strRecordFile = m_dir.File("rec.wav");
    wizard.m_strPlayDevice = "Orvl KV210 Out";
    wizard.m_strRecordDevice = "Orvl KV210 In";
    wizard.m_nChannels = 2;
    ASSERT_EQ(wizard.Start(Window()), 1);
    ASSERT_TRUE(m_messages.WaitFor(WM_AUDIO_FINISHED));
    // The tail reaches the file: the recording runs 300 ms of the server's time past the file's length.
    ASSERT_TRUE(m_messages.WaitUntil([&](const std::vector<CapturedMessage>& all) {
        return RecordedSamples(all, 0).size() >= frames + 4800;
    }));
    wizard.Stop();
    EXPECT_EQ(m_messages.Of(WM_AUDIO_FINISHED)[0].wParam, 0u);
    EXPECT_EQ(wizard.m_nWaveOutId, 0);
    EXPECT_EQ(wizard.m_nWaveInId, 0);

    const auto rec = ReadWav(m_dir.File("rec.wav"));
    ASSERT_TRUE(rec.ok);
    EXPECT_EQ(rec.rate, 16000u);
    const auto l = Side(rec.samples, 0);
    const auto r = Side(rec.samples, 1);
    ASSERT_GT(l.size(), 2 * 16000u);
    const auto [lag, score] = BestLag(l, 4000, r, 4000, 8000, 1600);
    EXPECT_EQ(lag, 800);
    EXPECT_GT(score, 0.99);
    // The recorded left side is the played left side, somewhere in the first second.
    const auto [offset, match] = BestLag(left, 8000, l, 0, 4000, 16000);
    EXPECT_GT(match, 0.99) << "offset " << offset;
}

TEST_F(AudioServerTest, PlaybackEndsWithFinishedZeroOnlyAfterEverythingPlayed) {
    WriteWav(m_dir.File("one.wav"), 1, 16000, Noise(16000, 3));
    CAudioWizard wizard;
    wizard.m_nMode = AUDIO_MODE_PLAY;
    wizard.m_strPlayFile = m_dir.File("one.wav");
    wizard.m_strPlayDevice = "KV210 Out";
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(wizard.Start(Window()), 1);
    ASSERT_TRUE(m_messages.WaitFor(WM_AUDIO_FINISHED));
    const auto took = std::chrono::steady_clock::now() - start;
    wizard.Stop();
    const auto finished = m_messages.Of(WM_AUDIO_FINISHED);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].wParam, 0u);
    ASSERT_FALSE(m_messages.Of(WM_AUDIO_UPDATE).empty());
    EXPECT_EQ(m_messages.Of(WM_AUDIO_UPDATE).back().Percent(), 100u);
    // One second of sound takes a second to play: nothing was cut at the end.
    EXPECT_GE(took, std::chrono::milliseconds(950));
    EXPECT_EQ(wizard.SpeakerExitCode(), 100);
}

// The server's streams take whole frames only: a file whose data ends in part of a frame plays
// its whole frames, drops the rest, and ends as any playback does.
TEST_F(AudioServerTest, DataEndingInPartOfAFramePlaysItsWholeFramesAndEnds) {
    struct Case {
        std::uint16_t channels;
        std::size_t strayBytes;
    };
    // A stray byte; a lone sample, whole but without its partner.
    for (const Case c : {Case{1, 1}, Case{2, 2}}) {
        SCOPED_TRACE(testing::Message() << c.channels << " channels, " << c.strayBytes << " stray bytes");
        const std::size_t frames = 8000;  // half a second
        std::vector<std::uint8_t> data = Samples(Noise(frames * c.channels, 9));
        data.insert(data.end(), c.strayBytes, 0x55);
        RiffBytes body;
        body.Chunk("fmt ", RiffBytes::PcmFormat(c.channels, 16000)).Chunk("data", data);
        WriteFile(m_dir.File("stray.wav"), body.AsWave());

        const std::size_t earlier = m_messages.All().size();
        const std::size_t endedEarlier = m_messages.Of(WM_AUDIO_FINISHED).size();
        CAudioWizard wizard;
        wizard.m_nMode = AUDIO_MODE_PLAY;
        wizard.m_strPlayFile = m_dir.File("stray.wav");
        wizard.m_strPlayDevice = "KV210 Out";
        ASSERT_EQ(wizard.Start(Window()), 1);
        const bool ended = m_messages.WaitFor(WM_AUDIO_FINISHED, endedEarlier + 1);
        wizard.Stop();
        ASSERT_TRUE(ended);
        EXPECT_EQ(m_messages.Of(WM_AUDIO_FINISHED).back().wParam, 0u);
        EXPECT_EQ(wizard.SpeakerExitCode(), 100);
        const std::vector<CapturedMessage> all = m_messages.All();
        std::size_t played = 0;
        for (std::size_t i = earlier; i < all.size(); ++i) {
            if (all[i].message == WM_AUDIO_PLAYED) played += static_cast<std::size_t>(all[i].lParam) / 2;
        }
        EXPECT_EQ(played, frames);
    }
}

TEST_F(AudioServerTest, MonitorPassesTheDeviceCaptureToTheSecondSink) {
    const auto left = Noise(2 * 16000, 11);
    WriteWav(m_dir.File("mono.wav"), 1, 16000, left);
    // Listens to what the monitor plays on the PC speakers.
    CAudioWizard listener;
    listener.m_nMode = AUDIO_MODE_RECORD;
    listener.m_strRecordDevice = "PC Capture";
    listener.m_strRecordFile = m_dir.File("heard.wav");
    ASSERT_EQ(listener.Start(Window(2)), 1);

    CAudioWizard wizard;
    wizard.m_nMode = AUDIO_MODE_PLAY_MONITOR;
    wizard.m_strPlayFile = m_dir.File("mono.wav");
    wizard.m_strPlayDevice = "Orvl KV210 Out";
    wizard.m_strRecordDevice = "Orvl KV210 In";
    wizard.m_strMonitorDevice = "PC Speakers";
    ASSERT_EQ(wizard.Start(Window(1)), 1);
    ASSERT_TRUE(m_messages.WaitFor(WM_AUDIO_FINISHED));
    // The monitored sound runs through two more sinks behind the played one: the listener goes
    // on for another 1.5 s of the server's time.
    const std::size_t heardAtTheEnd = RecordedSamples(m_messages.All(), 0, Window(2)).size();
    ASSERT_TRUE(m_messages.WaitUntil([&](const std::vector<CapturedMessage>& all) {
        return RecordedSamples(all, 0, Window(2)).size() >= heardAtTheEnd + 24000;
    }));
    wizard.Stop();
    listener.Stop();
    const auto heard = ReadWav(m_dir.File("heard.wav"));
    ASSERT_TRUE(heard.ok);
    EXPECT_EQ(heard.channels, 1);
    // Two real-time hops lie between the played file and what is heard; a hop may drop a block
    // now and then, so the test looks for one intact quarter second among several.
    const auto [offset, match] = BestLagOfWindows(left, {8000, 14000, 20000, 26000}, heard.samples, 4000, 48000);
    EXPECT_GT(match, 0.95) << "offset " << offset << " of " << heard.samples.size();
}

TEST_F(AudioServerTest, WaitForPlaybackDeviceFindsASinkThatAppearsLater) {
    CAudioWizard wizard;
    wizard.m_strPlayDevice = "LateHeadset";
    std::string module;
    FastSoundClock clock(1000);  // the real pace, with the search's waits counted
    std::thread plugIn([&] {
        Eventually([&] { return clock.SleptMs() >= 1000; });  // the search has waited twice
        module = Pactl("load-module module-null-sink sink_name=late rate=16000 "
                       "sink_properties=device.description=LateHeadset");
    });
    wizard.WaitForPlaybackDevice();
    plugIn.join();
    EXPECT_EQ(wizard.m_nWaveOutId, 3);
    ASSERT_FALSE(module.empty());
    Pactl("unload-module " + module);
}

TEST_F(AudioServerTest, SuspendedSourceEndsTheRecordingWithTheMicrophoneBox) {
    FastSoundClock clock;  // three one-second waits pass quickly
    Pactl("suspend-source kv_in 1");
    Pactl("suspend-sink kv_out 1");
    CAudioWizard wizard;
    wizard.m_nMode = AUDIO_MODE_RECORD;
    wizard.m_strRecordDevice = "Orvl KV210 In";
    wizard.m_strRecordFile = m_dir.File("silent.wav");
    ASSERT_EQ(wizard.Start(Window()), 1);
    const bool ended = Eventually([&] { return wizard.MicExitCode() == 204; });
    Pactl("suspend-source kv_in 0");
    Pactl("suspend-sink kv_out 0");
    ASSERT_TRUE(ended);
    wizard.Stop();
    m_prompts.QueueButton(IDOK);
    m_messages.RunUiTasks();  // the box
    ASSERT_EQ(m_prompts.Shown().size(), 1u);
    EXPECT_EQ(m_prompts.Shown()[0].text, "Unable to open the microphone");
    m_messages.RunUiTasks();  // its answer, and then the end of the run
    const auto all = m_messages.All();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].message, static_cast<UINT>(WM_AUDIO_FINISHED));
    EXPECT_EQ(all[0].wParam, 204u);
    EXPECT_TRUE(ReadWav(m_dir.File("silent.wav")).ok);
}

// A device that goes away in the middle of a run (a unit unplugged) ends the run as a failed
// device does, with the engine's box and its end message. Its stream is not moved to the
// machine's default device, which would go on playing to the PC's speakers, or recording the
// PC's microphone into the unit's recording.
TEST_F(AudioServerTest, ADeviceThatGoesAwayEndsItsRunInsteadOfMovingToTheDefault) {
    // The recording's three one-second waits for a buffer take 0.6 s: long beside the server's
    // 20-ms fragments, short for the test.
    FastSoundClock clock(200);
    WriteWav(m_dir.File("long.wav"), 1, 16000, Noise(20 * 16000, 5));
    const std::string sink = Pactl(
        "load-module module-null-sink sink_name=gone_out format=s16le rate=16000 channels=2 "
        "sink_properties=device.description=GoneUnitOut");
    const std::string source =
        Pactl("load-module module-null-source source_name=gone_in rate=16000 channels=2 description=GoneUnitIn");
    // One run plays to the device, the other records from it.
    CAudioWizard player;
    player.m_nMode = AUDIO_MODE_PLAY;
    player.m_strPlayFile = m_dir.File("long.wav");
    player.m_strPlayDevice = "GoneUnitOut";
    CAudioWizard recorder;
    recorder.m_nMode = AUDIO_MODE_RECORD;
    recorder.m_strRecordDevice = "GoneUnitIn";
    recorder.m_strRecordFile = m_dir.File("gone.wav");
    ASSERT_EQ(player.Start(Window(1)), 1);
    ASSERT_EQ(recorder.Start(Window(2)), 1);
    const auto ofWindow = [](const std::vector<CapturedMessage>& all, HWND w, UINT message) {
        std::vector<CapturedMessage> of;
        for (const CapturedMessage& m : all) {
            if (m.window == w && m.message == message) of.push_back(m);
        }
        return of;
    };
    const bool going = m_messages.WaitUntil([&](const auto& all) {
        return ofWindow(all, Window(1), WM_AUDIO_PLAYED).size() >= 4 && ofWindow(all, Window(2), WM_AUDIO_UPDATE).size() >= 4;
    });
    Pactl("unload-module " + source);
    Pactl("unload-module " + sink);
    // The recording's end is told once its box has been answered.
    const bool ended = m_messages.WaitUntil([&](const auto& all) {
        return !ofWindow(all, Window(1), WM_AUDIO_FINISHED).empty();
    }) && Eventually([&] { return recorder.MicExitCode() == 204; });
    player.Stop();
    recorder.Stop();
    ASSERT_TRUE(going);
    ASSERT_TRUE(ended);
    m_prompts.QueueButton(IDOK);
    m_prompts.QueueButton(IDOK);
    m_messages.RunUiTasks();  // the boxes
    m_messages.RunUiTasks();  // their answers
    const auto all = m_messages.All();
    EXPECT_EQ(ofWindow(all, Window(1), WM_AUDIO_FINISHED)[0].wParam, 102u);
    ASSERT_EQ(ofWindow(all, Window(2), WM_AUDIO_FINISHED).size(), 1u);
    EXPECT_EQ(ofWindow(all, Window(2), WM_AUDIO_FINISHED)[0].wParam, 204u);
    std::multiset<std::string> boxes;
    for (const ShownPrompt& p : m_prompts.Shown()) boxes.insert(p.text);
    EXPECT_EQ(boxes, (std::multiset<std::string>{"Unable to open audio device for playback.  ",
                                                 "Unable to open the microphone"}));
    // What was recorded until then is a whole file.
    EXPECT_TRUE(ReadWav(m_dir.File("gone.wav")).ok);
}

// The server going away in the middle of a playback ends the run as a failed playback device
// does: WM_AUDIO_FINISHED 102 and the device box, never "played to the end", never a thread that
// polls for ever. It runs on a server of its own, so the fixture's server stays up.
TEST_F(AudioServerTest, PlaybackEndsWithTheDeviceBoxWhenTheServerGoesAway) {
    OwnSoundServer server;
    ASSERT_TRUE(server.Start());
    const std::string fixtureServer = std::getenv("PULSE_SERVER");
    setenv("PULSE_SERVER", server.Address().c_str(), 1);
    {
        PulseSoundSystem sound;
        SetSoundSystem(&sound);
        WriteWav(m_dir.File("long.wav"), 1, 16000, Noise(20 * 16000, 5));
        CAudioWizard wizard;
        wizard.m_nMode = AUDIO_MODE_PLAY;
        wizard.m_strPlayFile = m_dir.File("long.wav");
        wizard.m_strPlayDevice = "Orvl KV210 Out";
        ASSERT_EQ(wizard.Start(Window()), 1);
        ASSERT_TRUE(m_messages.WaitFor(WM_AUDIO_PLAYED, 8));
        server.Stop();
        const auto gone = std::chrono::steady_clock::now();
        const bool ended = m_messages.WaitFor(WM_AUDIO_FINISHED);
        const auto took = std::chrono::steady_clock::now() - gone;
        wizard.Stop();
        SetSoundSystem(nullptr);
        ASSERT_TRUE(ended);
        EXPECT_LT(took, std::chrono::seconds(5));
        const auto finished = m_messages.Of(WM_AUDIO_FINISHED);
        ASSERT_EQ(finished.size(), 1u);
        EXPECT_EQ(finished[0].wParam, 102u);
        EXPECT_EQ(wizard.SpeakerExitCode(), 102);
        m_prompts.QueueButton(IDOK);
        m_messages.RunUiTasks();
        ASSERT_EQ(m_prompts.Shown().size(), 1u);
        EXPECT_EQ(m_prompts.Shown()[0].text, "Unable to open audio device for playback.  ");
        EXPECT_EQ(m_prompts.Shown()[0].title, "SpeakerThread");
    }
    setenv("PULSE_SERVER", fixtureServer.c_str(), 1);
}

// Six mono channels ride in the 48 kHz stereo stream, sample k carrying channel k mod 6. A pause
// longer than the six buffers fills them all and the stream must drop what comes; it drops only
// whole frame groups, so after the pause every split file still holds its own channel.
TEST_F(AudioServerTest, APausedSixChannelSplitRecordingKeepsEveryChannelInItsFile) {
    const std::int16_t marker[6] = {1100, 2200, 3300, 4400, 5500, 6600};
    std::vector<std::int16_t> pattern(96000);  // a second of stereo frames, a whole number of groups
    for (std::size_t k = 0; k < pattern.size(); ++k) pattern[k] = marker[k % 6];
    WriteWav(m_dir.File("pattern.wav"), 2, 48000, pattern);

    // Playback that ran dry puts silence of any length into the loop and shifts the pattern by
    // itself; such a run says nothing about the recording and is made again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        CAudioWizard player;
        player.m_nMode = AUDIO_MODE_PLAY;
        player.m_bLoop = true;
        player.m_strPlayFile = m_dir.File("pattern.wav");
        player.m_strPlayDevice = "Orvl KV210 48k Out";
        ASSERT_EQ(player.Start(Window(2)), 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const std::uint64_t underrunsBefore = Sound().Counters().underruns;

        CAudioWizard recorder;
        recorder.m_nMode = AUDIO_MODE_RECORD;
        recorder.m_bSplitChannels = true;
        recorder.m_nChannels = 6;
        recorder.m_nSampleRate = 48000;
        for (bool& b : recorder.m_bRecordChannel) b = true;
        recorder.m_strRecordDevice = "Orvl KV210 48k In";
        recorder.m_strRecordFile = m_dir.File("split.wav");
        ASSERT_EQ(recorder.Start(Window(1)), 1);
        // Each stretch of recording lasts 1.5 s of the server's time (24000 frames of a channel),
        // however late the recorder's thread gets them.
        const auto record = [&] {
            const std::size_t from = RecordedSamples(m_messages.All(), 0, Window(1)).size();
            return m_messages.WaitUntil([&](const std::vector<CapturedMessage>& all) {
                return RecordedSamples(all, 0, Window(1)).size() >= from + 24000;
            });
        };
        for (int pause = 0; pause < 2; ++pause) {
            ASSERT_TRUE(record());
            recorder.m_nMode = AUDIO_MODE_RECORD_PAUSED;
            std::this_thread::sleep_for(std::chrono::seconds(3));  // far longer than six buffers
            recorder.m_nMode = AUDIO_MODE_RECORD;
        }
        ASSERT_TRUE(record());
        const bool ranDry = Sound().Counters().underruns != underrunsBefore;
        recorder.Stop();
        player.Stop();
        if (ranDry) continue;

        for (int channel = 1; channel <= 6; ++channel) {
            SCOPED_TRACE(testing::Message() << "channel " << channel);
            const auto file = ReadWav(m_dir.File("split_" + std::to_string(channel) + ".wav"));
            ASSERT_TRUE(file.ok);
            EXPECT_EQ(file.rate, 16000u);
            std::map<std::int16_t, std::size_t> values;
            for (std::int16_t v : file.samples) {
                if (v != 0) ++values[v];
            }
            ASSERT_FALSE(values.empty());
            EXPECT_EQ(values.size(), 1u) << "the file changes channel: " << testing::PrintToString(values);
            // Well over the 3 s before, between and after the pauses.
            EXPECT_GT(values.begin()->second, 3u * 16000);
        }
        return;
    }
    GTEST_SKIP() << "playback ran dry in every attempt";
}

}  // namespace
}  // namespace kv::test
