// The engine's microphone side, its start-up refusals and failure codes, monitoring and the wait
// for the playback device, on the in-memory sound system.

#include <algorithm>
#include <thread>

#include "tests/audio/AudioWizardFixture.h"

namespace kv::test {
namespace {

// These tests drive a CAudioWizard through the fixture's in-memory sound system. Each one feeds
// samples to the capture device, sets the wizard's mode and channel fields, calls Start, and waits
// for WM_AUDIO_UPDATE or WM_AUDIO_FINISHED messages. It then calls Stop and checks the WAV files
// written, the samples played, the thread exit codes and the message boxes. Fields must be set
// before Start. Boxes raised on a thread only appear when ShowBoxes runs with a button queued. A
// refused Start shows its box at once, returns 0 and leaves no stream or reader open. A device
// failing after Start ends its thread with a numeric code and a WM_AUDIO_FINISHED message. Tests
// that swap the sound system restore the fixture's own before they end.
TEST_F(AudioWizardTest, SixChannelSplitAt48kWritesMonoFilesAt16k) {
    // Sample k of the stereo stream belongs to channel k mod 6: channel c carries c*1000 + i.
    const std::size_t perChannel = 3 * 6144 / 2;  // three full buffers
    // Frame i holds one sample per channel. i % 997 keeps channel c inside c*1000 to c*1000+996,
    // so no two channels share a value and the largest, 5996, fits an int16.
    std::vector<std::int16_t> stream;
    for (std::size_t i = 0; i < perChannel; ++i) {
        for (int c = 0; c < 6; ++c) stream.push_back(static_cast<std::int16_t>(c * 1000 + int(i % 997)));
    }
    // The whole stream is queued before Start, so the capture thread finds it ready in its first
    // buffers.
    m_sound.Feed(m_devIn, Samples(stream));
    m_wizard.m_nMode = AUDIO_MODE_RECORD;
    m_wizard.m_bSplitChannels = true;
    m_wizard.m_nChannels = 6;
    m_wizard.m_nSampleRate = 48000;
    // Channels 4 and 5 (indices 3 and 4) stay off, so the file loop below expects no file for
    // them.
    for (int c : {0, 1, 2, 5}) m_wizard.m_bRecordChannel[c] = true;
    ASSERT_EQ(m_wizard.Start(Window()), 1);
    ASSERT_TRUE(m_messages.WaitFor(WM_AUDIO_UPDATE, 3));
    m_wizard.Stop();
    // 200 is the code a microphone thread ends with after a normal Stop, as opposed to the failure
    // codes tested further down.
    EXPECT_EQ(m_wizard.MicExitCode(), 200);
    const auto fmt = m_sound.LastWaveInFormat(m_devIn);
    // Six channels at 48 kHz are carried over a two-channel capture stream, not a six-channel one.
    EXPECT_EQ(fmt.nChannels, 2);
    EXPECT_EQ(fmt.nSamplesPerSec, 48000u);

    for (int c = 0; c < 6; ++c) {
        SCOPED_TRACE(c + 1);
        // Split files are numbered from 1, so index c is written as LastRecorded_(c+1).wav.
        const std::string name = m_dir.File("LastRecorded_" + std::to_string(c + 1) + ".wav");
        const auto got = ReadWav(name);
        if (!m_wizard.m_bRecordChannel[c]) {
            EXPECT_FALSE(got.ok);
            continue;
        }
        ASSERT_TRUE(got.ok);
        EXPECT_EQ(got.channels, 1);
        // Each split file is mono at 16 kHz even though the device ran at 48 kHz.
        EXPECT_EQ(got.rate, 16000u);
        // At least, not exactly: Stop may also flush buffers captured after the fed stream ran
        // out.
        ASSERT_GE(got.samples.size(), perChannel);
        for (std::size_t i = 0; i < perChannel; ++i) {
            // Sample i of file c must be frame i's value for channel c, proving every sixth sample
            // went to the right file in order.
            ASSERT_EQ(got.samples[i], c * 1000 + int(i % 997)) << i;
        }
    }
    const auto first = m_messages.Of(WM_AUDIO_UPDATE).front();
    // lParam is the count of samples per scope in the update.
    EXPECT_EQ(first.lParam, 6144);
    // Scope 5 holds channel 6's samples: its fourth entry is frame 3, so 5*1000 + 3 = 5003.
    EXPECT_EQ(first.Samples(5)[3], 5003);
    // A channel that is not recorded gets no scope data at all.
    EXPECT_TRUE(first.Samples(3).empty());
}

TEST_F(AudioWizardTest, PlainStereoRecordingKeepsTheStreamAndSplitsTheScopes) {
    // The comment gives 2 * 2048 interleaved samples, which is 2048 frames per channel.
    const auto stream = Ramp(2 * 2048, 1, -3000);  // two buffers of 16 kHz stereo
    m_sound.Feed(m_devIn, Samples(stream));
    m_wizard.m_nMode = AUDIO_MODE_RECORD;
    m_wizard.m_nChannels = 2;
    ASSERT_EQ(m_wizard.Start(Window()), 1);
    ASSERT_TRUE(m_messages.WaitFor(WM_AUDIO_UPDATE, 2));
    m_wizard.Stop();
    // Start switches both channels on for a plain stereo recording; the test never sets them
    // itself.
    EXPECT_TRUE(m_wizard.m_bRecordChannel[0]);
    EXPECT_TRUE(m_wizard.m_bRecordChannel[1]);
    const auto got = ReadWav(m_wizard.m_strRecordFile);
    ASSERT_TRUE(got.ok);
    EXPECT_EQ(got.channels, 2);
    ASSERT_GE(got.samples.size(), stream.size());
    // Without splitting, the file keeps the interleaved stream sample for sample.
    EXPECT_EQ(std::vector<std::int16_t>(got.samples.begin(), got.samples.begin() + long(stream.size())),
              stream);
    const auto update = m_messages.Of(WM_AUDIO_UPDATE).front();
    // 2048 per scope, half the 4096 interleaved samples of one update.
    EXPECT_EQ(update.lParam, 2048);
    // Scope 0 takes the even-indexed samples and scope 1 the odd ones, so entry 1 of each is
    // stream[2] and stream[3].
    EXPECT_EQ(update.Samples(0)[1], stream[2]);
    EXPECT_EQ(update.Samples(1)[1], stream[3]);
}

TEST_F(AudioWizardTest, MonitorPassesTheCaptureToTheMonitorDevice) {
    const auto stream = Ramp(3 * 1024, 7, -20000);  // three mono buffers at 16 kHz
    m_sound.Feed(m_devIn, Samples(stream));
    m_wizard.m_nMode = AUDIO_MODE_MONITOR;
    ASSERT_EQ(m_wizard.Start(Window()), 1);
    ASSERT_TRUE(m_messages.WaitFor(WM_AUDIO_UPDATE, 3));
    m_wizard.Stop();
    // Played collects what the monitor device received; its prefix must equal the capture exactly.
    const auto heard = ToSamples(m_sound.Played(m_pcOut));
    ASSERT_GE(heard.size(), stream.size());
    EXPECT_EQ(std::vector<std::int16_t>(heard.begin(), heard.begin() + long(stream.size())), stream);
    EXPECT_FALSE(ReadWav(m_wizard.m_strRecordFile).ok);  // monitoring writes no file
    // Stop closes both the capture and the monitor stream.
    EXPECT_EQ(m_sound.OpenStreams(), 0);
}

// A pause takes effect at once: every buffer the device completes while it lasts goes back to
// the device unwritten, so the device never runs out of buffers and nothing it heard meanwhile
// reaches the file after the pause.
TEST_F(AudioWizardTest, PausedRecordingHandsTheDevicesBuffersBackUnwritten) {
    // One buffer: 1024 mono samples at 16 kHz.
    const auto count = [](const std::vector<std::int16_t>& s, std::int16_t v) { return std::count(s.begin(), s.end(), v); };
    m_wizard.m_nMode = AUDIO_MODE_RECORD;
    // Two buffers are recorded normally before the pause, and they must open the file.
    m_sound.Feed(m_devIn, Samples(Ramp(2 * 1024, 1, 1)));
    ASSERT_EQ(m_wizard.Start(Window()), 1);
    ASSERT_TRUE(m_messages.WaitFor(WM_AUDIO_UPDATE, 2));
    // The mode is changed while the thread runs; the thread reads it on each completed buffer.
    m_wizard.m_nMode = AUDIO_MODE_RECORD_PAUSED;
    // Heard only while paused: more than the six buffers the device holds. Six buffers of
    // silence behind it: once the device has filled those, the thread has handled every buffer
    // of the paused sound.
    std::vector<std::int16_t> heardWhilePaused(10 * 1024, -7);
    // 10 buffers of -7 followed by 6 of silence, 16 buffers in all.
    heardWhilePaused.resize(16 * 1024, 0);
    m_sound.Feed(m_devIn, Samples(heardWhilePaused));
    // The capture queue draining to zero means every paused buffer has been completed and handed
    // back.
    ASSERT_TRUE(Eventually([&] { return m_sound.PendingCapture(m_devIn) == 0; }));
    m_wizard.m_nMode = AUDIO_MODE_RECORD;
    // After resuming, three buffers of 9999 must reach both the scopes and the file in full.
    m_sound.Feed(m_devIn, Samples(std::vector<std::int16_t>(3 * 1024, 9999)));
    // Waiting on the scope data rather than a message count ensures all 3 * 1024 resumed samples
    // were handled before pausing again.
    ASSERT_TRUE(m_messages.WaitUntil([&](const std::vector<CapturedMessage>& all) {
        return count(RecordedSamples(all, 0), 9999) == 3 * 1024;
    }));
    m_wizard.m_nMode = AUDIO_MODE_RECORD_PAUSED;  // a paused recording still completes its file
    m_wizard.Stop();
    // No sample heard during the pause ever reached a scope update.
    EXPECT_EQ(count(RecordedSamples(m_messages.All(), 0), -7), 0);
    const auto got = ReadWav(m_wizard.m_strRecordFile);
    ASSERT_TRUE(got.ok);
    ASSERT_GE(got.samples.size(), 2048u);
    // The first 2048 samples are the pre-pause ramp, so the paused buffers did not get in ahead of
    // them.
    EXPECT_EQ(std::vector<std::int16_t>(got.samples.begin(), got.samples.begin() + 2048), Ramp(2048, 1, 1));
    EXPECT_EQ(count(got.samples, -7), 0);
    // Exactly 3072 resumed samples, none dropped and none doubled.
    EXPECT_EQ(count(got.samples, 9999), 3 * 1024);
}

TEST_F(AudioWizardTest, SilentMicrophoneEndsTheRunWithABoxAndACompleteFile) {
    m_sound.Feed(m_devIn, Samples(Ramp(2048)));
    m_wizard.m_nMode = AUDIO_MODE_RECORD;
    ASSERT_EQ(m_wizard.Start(Window()), 1);
    ASSERT_TRUE(m_messages.WaitFor(WM_AUDIO_UPDATE, 2));
    // A stalled device stops completing buffers. The thread treats that as a failed microphone and
    // ends by itself with code 204.
    m_sound.SetStalled(m_devIn, true);
    ASSERT_TRUE(Eventually([&] { return m_wizard.MicExitCode() == 204; }));
    // Both running flags drop, so the speaker side is ended too.
    EXPECT_EQ(m_wizard.m_bMicRunning, 0);
    EXPECT_EQ(m_wizard.m_bSpeakerRunning, 0);
    // The file is complete before anybody calls Stop or the program ends.
    const auto got = ReadWav(m_wizard.m_strRecordFile);
    ASSERT_TRUE(got.ok);
    EXPECT_EQ(std::vector<std::int16_t>(got.samples.begin(), got.samples.begin() + 2048),
              Ramp(2048));
    // The window is told as of a device that failed, so that it ends the run, but only once
    // the box has been answered: what the window does at the end comes after the box.
    m_prompts.QueueButton(IDOK);
    // The first ShowBoxes displays the box and the queued IDOK answers it. The finished message
    // has not been posted yet when the next check looks.
    ShowBoxes();
    ASSERT_EQ(m_prompts.Shown().size(), 1u);
    EXPECT_EQ(m_prompts.Shown()[0].text, "Unable to open the microphone");
    EXPECT_EQ(m_prompts.Shown()[0].title, "Audio Wizard");
    EXPECT_TRUE(m_messages.Of(WM_AUDIO_FINISHED).empty());  // the box is up
    ShowBoxes();                                            // answered
    const auto finished = m_messages.Of(WM_AUDIO_FINISHED);
    ASSERT_EQ(finished.size(), 1u);
    // The finished message carries the exit code, 204, in wParam.
    EXPECT_EQ(finished[0].wParam, 204u);
    // The payload names the run, so a window can ignore a finish left over from an older run.
    EXPECT_EQ(AudioRunOf(finished[0].payload.get()), m_wizard.RunId());
    m_wizard.Stop();
    // After Stop, no device stream is left open.
    EXPECT_EQ(m_sound.OpenStreams(), 0);
}

TEST_F(AudioWizardTest, FailedWritesToTheRecordingAreReportedOnce) {
    m_wizard.m_nMode = AUDIO_MODE_RECORD;
    // Every write to /dev/full fails once its buffer is flushed.
    m_wizard.m_strRecordFile = "/dev/full";
    ASSERT_EQ(m_wizard.Start(Window()), 1);
    // 64 KiB of file buffer fill, then every write fails; the run goes on.
    ASSERT_TRUE(m_messages.WaitFor(WM_AUDIO_UPDATE, 60));
    m_wizard.Stop();
    m_prompts.QueueButton(IDOK);
    ShowBoxes();
    // However many writes failed, only one box is shown.
    ASSERT_EQ(m_prompts.Shown().size(), 1u);
    EXPECT_EQ(m_prompts.Shown()[0].text, "Unable to write to recording file");
    EXPECT_EQ(m_prompts.Shown()[0].title, "Audio Wizard");
}

// Describes one refused start: a trace label, a set-up applied to a fresh wizard, and the expected
// box text and caption.
struct StartFailure {
    const char* name;
    std::function<void(CAudioWizard&, TempDir&)> setUp;
    std::string text;
    const char* caption;
};

TEST_F(AudioWizardTest, StartRefusalsShowTheirBoxAndLeaveNothingRunning) {
    WriteWav(m_dir.File("16k.wav"), 1, 16000, Ramp(100));
    WriteWav(m_dir.File("8k.wav"), 1, 8000, Ramp(100));
    // A six-channel file is refused where a per-channel file must be mono.
    WriteWav(m_dir.File("six.wav"), 6, 16000, Ramp(600));
    // A format chunk of 0 channels, and one of 8-bit samples.
    auto odd = [](std::uint16_t channels, std::uint16_t bits) {
        RiffBytes fmt;
        // The fmt body is PCM tag 1, the channel count, 16000 Hz, 32000 bytes per second, block
        // align 2, and the bit depth.
        fmt.U16(1).U16(channels).U32(16000).U32(32000).U16(2).U16(bits);
        return RiffBytes().Chunk("fmt ", fmt.Data()).Chunk("data", Samples(Ramp(10))).AsWave();
    };
    WriteFile(m_dir.File("none.wav"), odd(0, 16));
    WriteFile(m_dir.File("8bit.wav"), odd(1, 8));
    // The set-up plays four channels split from a six-channel 48 kHz device. Channel 1 gets a
    // valid 16 kHz file, so any refusal comes from channel 3 (index 2).
    auto perChannel = [](const std::string& file) {
        return [file](CAudioWizard& w, TempDir& d) {
            w.m_nMode = AUDIO_MODE_PLAY;
            w.m_bFilePerPlayChannel = true;
            w.m_nPlayChannels = 4;
            w.m_nSampleRate = 48000;
            w.m_nChannels = 6;
            w.m_bPlayChannel[0] = true;
            w.m_strPlayChannelFile[0] = d.File("16k.wav");
            w.m_bPlayChannel[2] = true;
            // An empty argument leaves the name empty instead of a path inside the directory.
            w.m_strPlayChannelFile[2] = file.empty() ? "" : d.File(file);
        };
    };
    auto plain = [](const std::string& file, int mode) {
        return [file, mode](CAudioWizard& w, TempDir& d) {
            w.m_nMode = mode;
            w.m_strPlayFile = d.File(file);
        };
    };
    // Refusal texts show the full path, so the expected strings are built from the temporary
    // directory.
    const std::string dir = m_dir.Path().string() + "/";
    const std::vector<StartFailure> rows = {
        {"empty channel file name", perChannel(""), "File name for channel 3 is empty.   ",
         "Audio Wizard"},
        {"missing channel file", perChannel("gone.wav"),
         "Unable to open file for playback channel 3:  \n" + dir + "gone.wav", "Audio Wizard"},
        {"six-channel channel file", perChannel("six.wav"),
         "Unable to open file for playback channel 3:  \n" + dir + "six.wav", "Audio Wizard"},
        {"8-bit channel file", perChannel("8bit.wav"),
         "Unable to open file for playback channel 3:  \n" + dir + "8bit.wav", "Audio Wizard"},
        {"channel file at the wrong rate", perChannel("8k.wav"),
         "The current setup supports wav files with 16000 samples per second, \nwhile channel 3 "
         "file has 8000 samples per second",
         "Audio Wizard"},
        {"missing playback file", plain("gone.wav", AUDIO_MODE_PLAY_RECORD),
         "Unable to open file for playback:  \n" + dir + "gone.wav", "Audio Wizard"},
        {"playback file of no channels", plain("none.wav", AUDIO_MODE_PLAY),
         "Unable to open file for playback:  \n" + dir + "none.wav", "Audio Wizard"},
        {"monitor on the playback device",
         [](CAudioWizard& w, TempDir& d) {
             w.m_nMode = AUDIO_MODE_PLAY_MONITOR;
             w.m_strPlayFile = d.File("16k.wav");
             // "Orvl" names, by part, the same output device as the play device. Start refuses
             // that with the Monitoring Device caption.
             w.m_strMonitorDevice = "Orvl";
         },
         "You should select playback audio device from the 'Tools' menu.   ", "Monitoring Device"},
        {"record file that cannot be created",
         [](CAudioWizard& w, TempDir&) {
             w.m_nMode = AUDIO_MODE_RECORD;
             // The directory does not exist, so the file cannot be created.
             w.m_strRecordFile = "/nonexistent/dir/rec.wav";
         },
         "Unable to open file for recording:   \n/nonexistent/dir/rec.wav", "Audio Wizard"},
        {"split file that cannot be created",
         [](CAudioWizard& w, TempDir&) {
             w.m_nMode = AUDIO_MODE_RECORD;
             w.m_bSplitChannels = true;
             w.m_nChannels = 6;
             w.m_nSampleRate = 48000;
             // Splitting fails on the same path even when only channel 4 is recorded.
             w.m_bRecordChannel[3] = true;
             w.m_strRecordFile = "/nonexistent/dir/rec.wav";
         },
         "Unable to open file for recording:   \n/nonexistent/dir/rec.wav", "Audio Wizard"},
    };
    for (const StartFailure& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh wizard per row, so no state from one refusal carries into the next.
        CAudioWizard wizard;
        wizard.m_strPlayDevice = "KV210";
        wizard.m_strRecordDevice = "KV210";
        wizard.m_strMonitorDevice = "PC Speakers";
        wizard.m_strRecordFile = m_dir.File("rec.wav");
        row.setUp(wizard, m_dir);
        m_prompts.ClearShown();
        // The box appears inside Start itself, so its answer must be queued before the call.
        m_prompts.QueueButton(IDOK);
        EXPECT_EQ(wizard.Start(Window()), 0);
        ASSERT_EQ(m_prompts.Shown().size(), 1u);
        EXPECT_EQ(m_prompts.Shown()[0].text, row.text);
        EXPECT_EQ(m_prompts.Shown()[0].title, row.caption);
        EXPECT_EQ(m_prompts.Shown()[0].style, MB_ICONEXCLAMATION);
        EXPECT_EQ(wizard.m_bSpeakerRunning, 0);
        EXPECT_EQ(wizard.m_bMicRunning, 0);
        // No per-channel reader may stay open after a refusal, including one opened for channel 1
        // before channel 3 failed.
        for (const auto& r : wizard.m_reader) EXPECT_FALSE(r.IsOpen());
        EXPECT_EQ(m_sound.OpenStreams(), 0);
    }
    // Refusals post no messages to the window.
    EXPECT_TRUE(m_messages.All().empty());
}

TEST_F(AudioWizardTest, ModesBeyondFourStartNothing) {
    m_wizard.m_nMode = AUDIO_MODE_PLAY_PAUSED;
    // Start returns 1 for this mode but starts neither thread.
    EXPECT_EQ(m_wizard.Start(Window()), 1);
    EXPECT_EQ(m_wizard.m_bSpeakerRunning, 0);
    EXPECT_EQ(m_wizard.m_bMicRunning, 0);
}

TEST_F(AudioWizardTest, DeviceFailuresEndTheirThreadWithTheirCode) {
    WriteWav(m_dir.File("p.wav"), 1, 16000, Ramp(100));
    struct Row {
        const char* name;
        int mode;
        // The fault is given the speaker, playback and capture device indices and breaks one of
        // them.
        std::function<void(FakeSoundSystem&, int pcOut, int devOut, int devIn)> fault;
        WPARAM code;
        const char* text;
        const char* caption;
    };
    const std::vector<Row> rows = {
        {"playback device", AUDIO_MODE_PLAY,
         [](FakeSoundSystem& s, int, int out, int) { s.SetWaveOutOpenResult(out, MMSYSERR_ALLOCATED); },
         102, "Unable to open audio device for playback.  ", "SpeakerThread"},
        {"recording device", AUDIO_MODE_RECORD,
         [](FakeSoundSystem& s, int, int, int in) { s.SetWaveInOpenResult(in, WAVERR_BADFORMAT); },
         202, "Attempted to open with an unsupported waveform-audio format.",
         "Open Recording Device"},
        {"record queue", AUDIO_MODE_RECORD,
         [](FakeSoundSystem& s, int, int, int in) { s.SetAddBufferResult(in, MMSYSERR_NOMEM); },
         203, "Unable to create record Queue\nStopping test", "MicrophoneThread"},
        {"monitor device", AUDIO_MODE_MONITOR,
         [](FakeSoundSystem& s, int pc, int, int) { s.SetWaveOutOpenResult(pc, MMSYSERR_ALLOCATED); },
         102, "Unable to open audio device for monitoring.  ", "MicrophoneThread"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeSoundSystem sound;
        // Each row gets its own sound system so its fault cannot affect the fixture's devices. The
        // fixture's system is restored at the end of the row.
        SetSoundSystem(&sound);
        const int pc = sound.AddWaveOut("PC Speakers");
        const int out = sound.AddWaveOut("Orvl KV210 Out");
        const int in = sound.AddWaveIn("Orvl KV210 In");
        row.fault(sound, pc, out, in);
        CAudioWizard wizard;
        wizard.m_nMode = row.mode;
        wizard.m_strPlayFile = m_dir.File("p.wav");
        wizard.m_strRecordFile = m_dir.File("r.wav");
        wizard.m_strPlayDevice = wizard.m_strRecordDevice = "KV210";
        wizard.m_strMonitorDevice = "PC Speakers";
        // The message log is shared across rows, so the wait counts from this row's starting size.
        const std::size_t before = m_messages.Of(WM_AUDIO_FINISHED).size();
        ASSERT_EQ(wizard.Start(Window()), 1);
        ASSERT_TRUE(m_messages.WaitFor(WM_AUDIO_FINISHED, before + 1));
        wizard.Stop();
        EXPECT_EQ(m_messages.Of(WM_AUDIO_FINISHED).back().wParam, row.code);
        // The failing thread's code is the larger of the two exit codes.
        EXPECT_EQ(std::max(wizard.SpeakerExitCode(), wizard.MicExitCode()), int(row.code));
        m_prompts.ClearShown();
        m_prompts.QueueButton(IDOK);
        ShowBoxes();
        ASSERT_EQ(m_prompts.Shown().size(), 1u);
        EXPECT_EQ(m_prompts.Shown()[0].text, row.text);
        EXPECT_EQ(m_prompts.Shown()[0].title, row.caption);
        EXPECT_EQ(sound.OpenStreams(), 0);
        SetSoundSystem(&m_sound);
    }
}

TEST_F(AudioWizardTest, DevicesAreFoundByPartOfTheirName) {
    EXPECT_EQ(CAudioWizard::FindWaveOutDevice("KV210"), m_devOut);
    // An empty name matches every device, so the first one, index 0, is returned.
    EXPECT_EQ(CAudioWizard::FindWaveOutDevice(""), 0);
    // Matching is case-sensitive.
    EXPECT_EQ(CAudioWizard::FindWaveOutDevice("kv210"), -1);  // case counts
    EXPECT_EQ(CAudioWizard::FindWaveInDevice("Orvl KV210 In"), m_devIn);
    // Only input devices are searched, so a name found only among outputs gives -1.
    EXPECT_EQ(CAudioWizard::FindWaveInDevice("Out"), -1);
    FakeSoundSystem none;
    SetSoundSystem(&none);
    // With no devices at all, even an empty name finds nothing.
    EXPECT_EQ(CAudioWizard::FindWaveOutDevice(""), -1);
    SetSoundSystem(&m_sound);
}

TEST_F(AudioWizardTest, WaitForPlaybackDeviceFindsALateDeviceThenOpensItOnce) {
    m_wizard.m_strPlayDevice = "Headset";
    m_wizard.m_nDeviceWaitPasses = 3;
    m_wizard.m_nDeviceWaitIntervalMs = 10;
    // After 3 passes the search gives up: it sets the id to -1 and opens device 0 once, at 16 kHz.
    m_wizard.WaitForPlaybackDevice();  // gives up: the default device is opened once
    EXPECT_EQ(m_wizard.m_nWaveOutId, -1);
    EXPECT_EQ(m_sound.WaveOutOpens(0), 1);
    EXPECT_EQ(m_sound.LastWaveOutFormat(0).nSamplesPerSec, 16000u);

    // The headset comes after the search has waited twice; the search would wait far longer.
    m_wizard.m_nDeviceWaitPasses = 400;
    m_wizard.m_nDeviceWaitIntervalMs = 500;  // 10 ms of real time with the fast clock
    const auto searching = m_clock.SleptMs();
    std::thread plugIn([&] {
        // 1000 ms on the fast clock is two 500 ms waits.
        Eventually([&] { return m_clock.SleptMs() >= searching + 1000; });
        m_sound.AddWaveOut("USB Headset");
    });
    // The search stops on the headset once it appears; it does not run all 400 passes.
    m_wizard.WaitForPlaybackDevice();
    plugIn.join();
    // The headset is the third output device, index 2, and it is opened exactly once.
    EXPECT_EQ(m_wizard.m_nWaveOutId, 2);
    EXPECT_EQ(m_sound.WaveOutOpens(2), 1);
    // Any device the search opened has been closed again.
    EXPECT_EQ(m_sound.OpenStreams(), 0);
}

}  // namespace
}  // namespace kv::test
