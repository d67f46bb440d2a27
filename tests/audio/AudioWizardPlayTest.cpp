// The engine's speaker side on the in-memory sound system: plain and per-channel playback, the
// posted copies, progress, looping, pause, the end of a file, a file to play that the run records
// into, and stopping a device that hangs.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <optional>
#include <thread>

#include <fcntl.h>

#include "audio/SplitFileName.h"
#include "platform/hid/UniqueFd.h"
#include "tests/audio/AudioWizardFixture.h"
#include "tests/support/FileSizeLimit.h"

namespace kv::test {
namespace {

TEST(AudioWizardSizes, BufferSizesFollowRateAndChannels) {
    struct Row {
        unsigned channels;
        unsigned rate;
        std::uint32_t play;
        std::uint32_t record;
    };
    const Row rows[] = {
        {1, 8000, 1024, 1024},       {1, 11999, 1024, 1024},      {1, 12000, 2048, 2048},
        {2, 16000, 2 * 2048, 2 * 2048}, {1, 32000, 3072, 3072},   {2, 44100, 2 * 5120, 2 * 5120},
        {2, 48000, 2 * 8192, 2 * 6144}, {6, 48000, 6 * 8192, 6 * 6144},
        {1, 96000, 8192, 6144},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.channels << " x " << r.rate);
        EXPECT_EQ(CAudioWizard::PlayBufferSize(r.channels, r.rate), r.play);
        EXPECT_EQ(CAudioWizard::RecordBufferSize(r.channels, r.rate), r.record);
    }
}

TEST(SplitFileName, StemOnlyFromTheLastPathComponent) {
    const std::pair<const char*, const char*> rows[] = {
        {"LastRecorded.wav", "LastRecorded_1.wav"},
        {"/data/WaveFiles/LastRecorded.wav", "/data/WaveFiles/LastRecorded_1.wav"},
        {"/data/take.2/rec", "/data/take.2/rec_1.wav"},
        {"noext", "noext_1.wav"},
        {"a.b.wav", "a.b_1.wav"},
        {"C:\\x.y\\rec", "C:\\x.y\\rec_1.wav"},
    };
    for (const auto& [in, out] : rows) EXPECT_EQ(SplitChannelFileName(in, 1), out) << in;
    EXPECT_EQ(SplitChannelFileName("r.wav", 6), "r_6.wav");
}

TEST_F(AudioWizardTest, PlainPlaybackPlaysEverySampleAndEndsWithFinishedZero) {
    struct Row {
        std::uint16_t channels;
        std::uint32_t rate;
        std::size_t frames;
    };
    // Mono feeds both scopes; stereo splits; four channels feed the scopes with channels 1 and 2.
    std::size_t finished = 0;
    for (const Row row : {Row{1, 16000, 5000}, Row{2, 44100, 7001}, Row{4, 16000, 3000}}) {
        SCOPED_TRACE(row.channels);
        const std::string file = m_dir.File("play.wav");
        const auto samples = Ramp(row.frames * row.channels, 3, -9000);
        WriteWav(file, row.channels, row.rate, samples);
        const std::size_t messagesBefore = m_messages.All().size();
        const std::size_t playedBefore = PlayedOnDevice().size();
        m_wizard.m_nMode = AUDIO_MODE_PLAY;
        m_wizard.m_strPlayFile = file;
        m_wizard.m_nSampleRate = 1;  // replaced by the file's rate
        ASSERT_EQ(m_wizard.Start(Window()), 1);
        ASSERT_TRUE(m_messages.WaitFor(WM_AUDIO_FINISHED, ++finished));
        m_wizard.Stop();
        EXPECT_EQ(m_wizard.m_nSampleRate, static_cast<int>(row.rate));
        EXPECT_EQ(m_wizard.SpeakerExitCode(), 100);
        EXPECT_EQ(m_sound.LastWaveOutFormat(m_devOut).nChannels, row.channels);
        EXPECT_EQ(m_sound.LastWaveOutFormat(m_devOut).nSamplesPerSec, row.rate);
        const auto played = PlayedOnDevice();
        EXPECT_EQ(ToSamples(std::vector<std::uint8_t>(played.begin() + playedBefore, played.end())),
                  samples);
        EXPECT_EQ(m_sound.OpenStreams(), 0);

        auto all = m_messages.All();
        all.erase(all.begin(), all.begin() + static_cast<long>(messagesBefore));
        ASSERT_EQ(all.back().message, WM_AUDIO_FINISHED);
        EXPECT_EQ(all.back().wParam, 0u);
        EXPECT_EQ(all.back().window, Window());
        std::vector<std::int16_t> scope0, scope1;
        std::uint32_t lastPercent = 0;
        for (const auto& m : all) {
            if (m.message == WM_AUDIO_PLAYED) {
                ASSERT_NE(m.Channels(), nullptr);
                const auto a = m.Samples(0);
                const auto b = m.Samples(1);
                scope0.insert(scope0.end(), a.begin(), a.end());
                scope1.insert(scope1.end(), b.begin(), b.end());
                if (row.channels == 1) {
                    const auto* addresses = reinterpret_cast<const char* const*>(m.wParam);
                    EXPECT_EQ(addresses[0], addresses[1]);
                }
            } else if (m.message == WM_AUDIO_UPDATE) {
                EXPECT_EQ(m.lParam, 2);
                EXPECT_GE(m.Percent(), lastPercent);
                lastPercent = m.Percent();
            }
        }
        EXPECT_EQ(lastPercent, 100u);
        std::vector<std::int16_t> expect0, expect1;
        for (std::size_t f = 0; f < row.frames; ++f) {
            expect0.push_back(samples[f * row.channels]);
            expect1.push_back(samples[f * row.channels + (row.channels > 1 ? 1 : 0)]);
        }
        EXPECT_EQ(scope0, expect0);
        EXPECT_EQ(scope1, expect1);
    }
}

TEST_F(AudioWizardTest, PostedSamplesStayValidAfterTheThreadMovesOn) {
    const auto samples = Ramp(20000, 1, 100);
    WriteWav(m_dir.File("p.wav"), 1, 16000, samples);
    m_wizard.m_strPlayFile = m_dir.File("p.wav");
    ASSERT_EQ(m_wizard.Start(Window()), 1);
    ASSERT_TRUE(m_messages.WaitFor(WM_AUDIO_FINISHED));
    m_wizard.Stop();
    // The first buffer's copy still holds the first samples although the thread has reused and
    // freed its own buffers since.
    const auto played = m_messages.Of(WM_AUDIO_PLAYED);
    ASSERT_GE(played.size(), 2u);
    const auto first = played.front().Samples(0);
    ASSERT_EQ(first.size(), 2048u / 2);
    EXPECT_EQ(first, std::vector<std::int16_t>(samples.begin(), samples.begin() + 1024));
}

TEST_F(AudioWizardTest, FinishedWaitsForEveryQueuedBufferToPlay) {
    WriteWav(m_dir.File("p.wav"), 1, 16000, Ramp(3000));
    m_wizard.m_strPlayFile = m_dir.File("p.wav");
    m_sound.SetHoldBuffers(m_devOut, true);
    ASSERT_EQ(m_wizard.Start(Window()), 1);
    ASSERT_TRUE(Eventually([&] { return m_sound.WritesTo(m_devOut) == 6000; }));
    const auto queued = m_clock.SleptMs();
    ASSERT_TRUE(Eventually([&] { return m_clock.SleptMs() >= queued + 1000; }));  // a second of waiting
    EXPECT_TRUE(m_messages.Of(WM_AUDIO_FINISHED).empty());
    m_sound.ReleaseHeld(m_devOut);
    ASSERT_TRUE(m_messages.WaitFor(WM_AUDIO_FINISHED));
    EXPECT_EQ(PlayedOnDevice().size(), 6000u);
}

TEST_F(AudioWizardTest, LoopedPlaybackRunsUntilStopWithoutFinished) {
    WriteWav(m_dir.File("p.wav"), 1, 16000, Ramp(1500));
    m_wizard.m_strPlayFile = m_dir.File("p.wav");
    m_wizard.m_bLoop = true;
    ASSERT_EQ(m_wizard.Start(Window()), 1);
    ASSERT_TRUE(Eventually([&] { return PlayedOnDevice().size() > 3 * 3000; }));
    const auto played = ToSamples(PlayedOnDevice());
    EXPECT_EQ(std::vector<std::int16_t>(played.begin() + 1500, played.begin() + 3000), Ramp(1500));
    m_wizard.Stop();
    EXPECT_EQ(m_wizard.m_bSpeakerRunning, 0);
    EXPECT_TRUE(m_messages.Of(WM_AUDIO_FINISHED).empty());
}

// A looped file that yields no sample must not turn the speaker thread into a spin: every pass
// over it waits. Over a second of clock time the thread makes about ten passes (one per 100 ms
// wait); a spinning thread moves the clock not at all.
TEST_F(AudioWizardTest, LoopedPlaybackOfAFileWithoutSamplesWaitsBetweenPasses) {
    WriteWav(m_dir.File("empty.wav"), 1, 16000, {});
    WriteFile(m_dir.File("nodata.wav"), RiffBytes().Chunk("fmt ", RiffBytes::PcmFormat(1, 16000)).AsWave());
    for (const char* name : {"empty.wav", "nodata.wav"}) {
        SCOPED_TRACE(name);
        m_wizard.m_strPlayFile = m_dir.File(name);
        m_wizard.m_bLoop = true;
        const auto sleptBefore = m_clock.SleptMs();
        const auto sleepsBefore = m_clock.Sleeps();
        ASSERT_EQ(m_wizard.Start(Window()), 1);
        const bool moved = Eventually([&] { return m_clock.SleptMs() >= sleptBefore + 1000; });
        const auto passes = m_clock.Sleeps() - sleepsBefore;
        const auto at = m_clock.SleptMs() - sleptBefore;
        m_wizard.Stop();
        ASSERT_TRUE(moved) << "the clock stood at " << at << " ms: the thread spins without waiting";
        EXPECT_LE(passes, at / 100 + 2) << "over " << at << " ms";
        EXPECT_TRUE(PlayedOnDevice().empty());
        EXPECT_TRUE(m_messages.Of(WM_AUDIO_FINISHED).empty());
    }
}

TEST_F(AudioWizardTest, PausedPlaybackQueuesNothingUntilResumed) {
    WriteWav(m_dir.File("p.wav"), 1, 16000, Ramp(16 * 1024));
    m_wizard.m_strPlayFile = m_dir.File("p.wav");
    m_wizard.m_bLoop = true;
    m_sound.SetHoldBuffers(m_devOut, true);  // six buffers fill the queue; then it waits
    ASSERT_EQ(m_wizard.Start(Window()), 1);
    ASSERT_TRUE(Eventually([&] { return m_sound.WritesTo(m_devOut) == 6 * 2048; }));
    m_wizard.m_nMode = AUDIO_MODE_PLAY_PAUSED;
    m_sound.ReleaseHeld(m_devOut);
    m_sound.SetHoldBuffers(m_devOut, false);
    // The thread was waiting for a buffer to come back when the pause came: once it has slept a
    // whole pause pass (100 ms), it has queued nothing more.
    const auto released = m_clock.SleptMs();
    ASSERT_TRUE(Eventually([&] { return m_clock.SleptMs() >= released + 200; }));
    const std::size_t paused = m_sound.WritesTo(m_devOut);
    EXPECT_EQ(paused, 6u * 2048);
    const auto settled = m_clock.SleptMs();
    ASSERT_TRUE(Eventually([&] { return m_clock.SleptMs() >= settled + 1000; }));
    EXPECT_EQ(m_sound.WritesTo(m_devOut), paused);
    m_wizard.m_nMode = AUDIO_MODE_PLAY;
    EXPECT_TRUE(Eventually([&] { return m_sound.WritesTo(m_devOut) > paused + 4 * 2048; }));
}

class PerChannelPlayback : public AudioWizardTest {
protected:
    // Channel 1 mono, channel 2 stereo (right side played), channel 3 mono and short,
    // channel 4 not selected; 6 channels at 48 kHz, so 16 kHz channel files.
    void SetUpRun(int playChannels) {
        m_left = Ramp(3000, 1, 1000);
        m_right = Ramp(3000, -1, -1000);
        std::vector<std::int16_t> stereo;
        for (std::size_t i = 0; i < m_left.size(); ++i) {
            stereo.push_back(static_cast<std::int16_t>(m_left[i] + 5000));
            stereo.push_back(m_right[i]);
        }
        m_short = Ramp(700, 2, 20000);
        WriteWav(m_dir.File("c1.wav"), 1, 16000, m_left);
        WriteWav(m_dir.File("c2.wav"), 2, 16000, stereo);
        WriteWav(m_dir.File("c3.wav"), 1, 16000, m_short);
        m_wizard.m_nMode = AUDIO_MODE_PLAY;
        m_wizard.m_bFilePerPlayChannel = true;
        m_wizard.m_nPlayChannels = playChannels;
        m_wizard.m_nSampleRate = 48000;
        m_wizard.m_nChannels = 6;
        for (int i = 0; i < 3; ++i) {
            m_wizard.m_bPlayChannel[i] = true;
            m_wizard.m_strPlayChannelFile[i] = m_dir.File("c" + std::to_string(i + 1) + ".wav");
        }
        m_wizard.m_nPlayChannelSide[1] = 2;
    }

    std::vector<std::int16_t> Slot(const std::vector<std::int16_t>& played, unsigned slots,
                                   unsigned k) {
        std::vector<std::int16_t> s;
        for (std::size_t i = k; i < played.size(); i += slots) s.push_back(played[i]);
        return s;
    }

    std::vector<std::int16_t> Padded(std::vector<std::int16_t> s, std::size_t n) {
        s.resize(n, 0);
        return s;
    }

    std::vector<std::int16_t> m_left, m_right, m_short;
};

TEST_F(PerChannelPlayback, ChannelsTakeTheirSlotsAndShortFilesPadWithSilence) {
    SetUpRun(4);
    ASSERT_EQ(m_wizard.Start(Window()), 1);
    ASSERT_TRUE(m_messages.WaitFor(WM_AUDIO_FINISHED));
    m_wizard.Stop();
    const auto fmt = m_sound.LastWaveOutFormat(m_devOut);
    EXPECT_EQ(fmt.nChannels, 2);
    EXPECT_EQ(fmt.nSamplesPerSec, 48000u);
    const auto played = ToSamples(PlayedOnDevice());
    ASSERT_EQ(played.size(), 6 * 3000u);
    EXPECT_EQ(Slot(played, 6, 0), m_left);
    EXPECT_EQ(Slot(played, 6, 1), m_right);
    EXPECT_EQ(Slot(played, 6, 2), Padded(m_short, 3000));
    for (unsigned k = 3; k < 6; ++k) EXPECT_EQ(Slot(played, 6, k), std::vector<std::int16_t>(3000));

    // The scopes get each selected channel's samples; the progress follows the longest file.
    std::vector<std::int16_t> ch2, ch3;
    for (const auto& m : m_messages.Of(WM_AUDIO_PLAYED)) {
        const auto a = m.Samples(1);
        const auto b = m.Samples(2);
        ch2.insert(ch2.end(), a.begin(), a.end());
        ch3.insert(ch3.end(), b.begin(), b.end());
        EXPECT_TRUE(m.Samples(3).empty());
    }
    EXPECT_EQ(ch2, m_right);
    EXPECT_EQ(ch3, Padded(m_short, 3000));
    EXPECT_EQ(m_messages.Of(WM_AUDIO_UPDATE).back().Percent(), 100u);
}

TEST_F(PerChannelPlayback, RotatedSlotsPutChannelThreeFirst) {
    SetWaveSlotsRotate(true);
    SetUpRun(4);
    ASSERT_EQ(m_wizard.Start(Window()), 1);
    ASSERT_TRUE(m_messages.WaitFor(WM_AUDIO_FINISHED));
    m_wizard.Stop();
    const auto played = ToSamples(PlayedOnDevice());
    EXPECT_EQ(Slot(played, 6, 0), Padded(m_short, 3000));
    EXPECT_EQ(Slot(played, 6, 4), m_left);
    EXPECT_EQ(Slot(played, 6, 5), m_right);
}

TEST_F(PerChannelPlayback, TwoPlayChannelsUseTwoSlots) {
    SetUpRun(2);
    m_wizard.m_nChannels = 2;  // 48 kHz stereo: 48 kHz channel files
    WriteWav(m_dir.File("c1.wav"), 1, 48000, m_left);
    std::vector<std::int16_t> stereo;
    for (std::size_t i = 0; i < m_right.size(); ++i) {
        stereo.push_back(1);
        stereo.push_back(m_right[i]);
    }
    WriteWav(m_dir.File("c2.wav"), 2, 48000, stereo);
    ASSERT_EQ(m_wizard.Start(Window()), 1);
    ASSERT_TRUE(m_messages.WaitFor(WM_AUDIO_FINISHED));
    m_wizard.Stop();
    const auto played = ToSamples(PlayedOnDevice());
    EXPECT_EQ(Slot(played, 2, 0), m_left);
    EXPECT_EQ(Slot(played, 2, 1), m_right);
}

// A file to play that the run records into is played as it was when the run began, whether it is
// named as the record file, by another name of the same file, through a folder that takes no file
// (/proc/self/fd: the copy is made in the temporary folder), or is a channel file of a split
// recording (the first channel's is written whatever is marked); the run then leaves its new
// recording there. Nothing of the run stays in the recordings' folder or the temporary folder.
TEST_F(AudioWizardTest, AFileToPlayThatTheRunRecordsIntoIsPlayedAsItWas) {
    const TemporaryFolderOverride temporary;
    const std::string record = m_wizard.m_strRecordFile;
    const std::string link = m_dir.File("again.wav");
    const auto onlyRecordings = [this] {
        for (const std::string& name : FolderNames(m_dir.Path())) {
            EXPECT_EQ(std::filesystem::path(name).extension(), ".wav") << name;
        }
    };
    const auto fed = Ramp(2048, 1, 7000);  // two buffers of the 16 kHz microphone
    const char* const ways[] = {"the record file's name", "another link", "/proc/self/fd"};
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(ways[way]);
        const auto old = Ramp(3000, 3, -4000);
        std::filesystem::remove(record);
        std::filesystem::remove(link);
        WriteWav(record, 1, 16000, old);
        std::filesystem::create_hard_link(record, link);
        const UniqueFd opened(::open(record.c_str(), O_RDONLY | O_CLOEXEC));
        const std::string names[] = {record, link, "/proc/self/fd/" + std::to_string(opened.Get())};
        const std::string& play = names[way];
        m_sound.Feed(m_devIn, Samples(fed));
        const std::size_t playedBefore = PlayedOnDevice().size();
        const std::size_t finished = m_messages.Of(WM_AUDIO_FINISHED).size();
        const std::size_t recordedBefore = RecordedSamples(m_messages.All(), 0).size();
        m_wizard.m_nMode = AUDIO_MODE_PLAY_RECORD;
        m_wizard.m_strPlayFile = play;
        ASSERT_EQ(m_wizard.Start(Window()), 1);
        EXPECT_EQ(m_wizard.m_strPlayFile, play);
        ASSERT_TRUE(m_messages.WaitFor(WM_AUDIO_FINISHED, finished + 1));
        ASSERT_TRUE(m_messages.WaitUntil([&](const std::vector<CapturedMessage>& all) {
            return RecordedSamples(all, 0).size() >= recordedBefore + fed.size();
        }));
        m_wizard.Stop();
        const auto played = PlayedOnDevice();
        EXPECT_EQ(ToSamples(std::vector<std::uint8_t>(played.begin() + static_cast<long>(playedBefore), played.end())),
                  old);
        const WavContent recorded = ReadWav(record);
        ASSERT_TRUE(recorded.ok);
        ASSERT_GE(recorded.samples.size(), fed.size());
        EXPECT_TRUE(std::equal(fed.begin(), fed.end(), recorded.samples.begin()));
        EXPECT_TRUE(temporary.Names().empty());
        onlyRecordings();
    }

    // Six channels split at 48 kHz, only channel 3 marked: slot 1 plays channel 3's file and
    // slot 2 channel 1's.
    const auto third = Ramp(1500, 2, 100);
    const auto first = Ramp(1500, -2, -100);
    WriteWav(m_dir.File("LastRecorded_3.wav"), 1, 16000, third);
    WriteWav(m_dir.File("LastRecorded_1.wav"), 1, 16000, first);
    const std::size_t playedBefore = PlayedOnDevice().size();
    const std::size_t finished = m_messages.Of(WM_AUDIO_FINISHED).size();
    m_wizard.m_nMode = AUDIO_MODE_PLAY_RECORD;
    m_wizard.m_bSplitChannels = true;
    m_wizard.m_bFilePerPlayChannel = true;
    m_wizard.m_nPlayChannels = 2;
    m_wizard.m_nChannels = 6;
    m_wizard.m_nSampleRate = 48000;
    m_wizard.m_bRecordChannel[2] = true;
    m_wizard.m_bPlayChannel[0] = m_wizard.m_bPlayChannel[1] = true;
    m_wizard.m_strPlayChannelFile[0] = m_dir.File("LastRecorded_3.wav");
    m_wizard.m_strPlayChannelFile[1] = m_dir.File("LastRecorded_1.wav");
    ASSERT_EQ(m_wizard.Start(Window()), 1);
    ASSERT_TRUE(m_messages.WaitFor(WM_AUDIO_FINISHED, finished + 1));
    m_wizard.Stop();
    const auto all = PlayedOnDevice();
    const auto played = ToSamples(std::vector<std::uint8_t>(all.begin() + static_cast<long>(playedBefore), all.end()));
    std::vector<std::int16_t> slot1, slot2;
    for (std::size_t i = 0; i + 1 < played.size(); i += 2) {
        slot1.push_back(played[i]);
        slot2.push_back(played[i + 1]);
    }
    EXPECT_EQ(slot1, third);
    EXPECT_EQ(slot2, first);
    for (const char* name : {"LastRecorded_1.wav", "LastRecorded_3.wav"}) {
        const WavContent recorded = ReadWav(m_dir.File(name));
        ASSERT_TRUE(recorded.ok) << name;
        EXPECT_EQ(recorded.rate, 16000u) << name;
    }
    EXPECT_TRUE(temporary.Names().empty());
    onlyRecordings();
}

// When the file to play can be set aside neither beside it nor in the temporary folder, the run
// does not start: the file to play stays as it was, and no part of a copy is left anywhere.
TEST_F(AudioWizardTest, AFileToPlayThatCannotBeSetAsideIsNotRecordedOver) {
    const std::string record = m_wizard.m_strRecordFile;
    struct Case {
        const char* what;
        bool folderTakesNoFile;  // named through /proc/self/fd, where no file can be made
        bool temporaryFolder;    // else the temporary folder is missing
        bool full;               // neither file system takes the copy whole
    };
    const Case cases[] = {
        {"a folder that takes no file, no temporary folder", true, false, false},
        {"both full", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteWav(record, 1, 16000, Ramp(3000, 3, -4000));
        const auto before = ReadFile(record);
        const std::vector<std::string> namesBefore = FolderNames(m_dir.Path());
        const UniqueFd opened(::open(record.c_str(), O_RDONLY | O_CLOEXEC));
        const std::string play = c.folderTakesNoFile ? "/proc/self/fd/" + std::to_string(opened.Get()) : record;
        const TemporaryFolderOverride temporary;
        if (!c.temporaryFolder) std::filesystem::remove(temporary.Path());
        m_wizard.m_nMode = AUDIO_MODE_PLAY_RECORD;
        m_wizard.m_strPlayFile = play;
        m_prompts.QueueButton(IDOK);
        const std::size_t shown = m_prompts.Shown().size();
        {
            std::optional<FileSizeLimit> limit;
            if (c.full) limit.emplace(before.size() / 2);
            EXPECT_EQ(m_wizard.Start(Window()), 0);
        }
        ASSERT_EQ(m_prompts.Shown().size(), shown + 1);
        EXPECT_EQ(m_prompts.Shown().back().text, "Unable to open file for playback:  \n" + play);
        EXPECT_EQ(m_wizard.m_bMicRunning, 0);
        EXPECT_EQ(m_wizard.m_bSpeakerRunning, 0);
        EXPECT_TRUE(ReadFile(record) == before);
        EXPECT_EQ(FolderNames(m_dir.Path()), namesBefore);
        EXPECT_TRUE(temporary.Names().empty());
    }
}

TEST_F(AudioWizardTest, StopWaitsForAThreadStuckInTheDeviceBeforeClosingItsFiles) {
    WriteWav(m_dir.File("p.wav"), 1, 16000, Ramp(20000));
    m_wizard.m_strPlayFile = m_dir.File("p.wav");
    m_sound.SetBlockWrites(m_devOut, true);
    ASSERT_EQ(m_wizard.Start(Window()), 1);
    ASSERT_TRUE(Eventually([&] { return m_sound.BlockedWrites(m_devOut) == 1; }));
    const auto before = m_clock.TimedOutMs();
    auto stopped = std::async(std::launch::async, [&] { return m_wizard.Stop(); });
    // Stop's own wait for the speaker (1 s of engine time) runs out; Stop goes on waiting.
    ASSERT_TRUE(Eventually([&] { return m_clock.TimedOutMs() >= before + 1000; }));
    EXPECT_EQ(stopped.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
    EXPECT_TRUE(m_wizard.m_reader[0].IsOpen());
    m_sound.SetBlockWrites(m_devOut, false);
    EXPECT_EQ(stopped.get(), 1);
    EXPECT_FALSE(m_wizard.m_reader[0].IsOpen());
    EXPECT_EQ(m_sound.OpenStreams(), 0);
}

TEST_F(AudioWizardTest, StopEndsARunWhoseDevicesNeverComplete) {
    WriteWav(m_dir.File("p.wav"), 1, 16000, Ramp(20000));
    m_wizard.m_strPlayFile = m_dir.File("p.wav");
    m_wizard.m_nMode = AUDIO_MODE_PLAY_RECORD;
    m_sound.SetHoldBuffers(m_devOut, true);
    ASSERT_EQ(m_wizard.Start(Window()), 1);
    ASSERT_TRUE(Eventually([&] { return m_sound.WritesTo(m_devOut) == 6 * 2048; }));
    EXPECT_EQ(m_wizard.Stop(), 1);
    EXPECT_EQ(m_wizard.m_bSpeakerRunning, 0);
    EXPECT_EQ(m_wizard.SpeakerExitCode(), 100);
    EXPECT_EQ(m_wizard.MicExitCode(), 200);
    EXPECT_EQ(m_sound.OpenStreams(), 0);
    EXPECT_FALSE(m_wizard.m_reader[0].IsOpen());
    EXPECT_TRUE(ReadWav(m_wizard.m_strRecordFile).ok);
}

}  // namespace
}  // namespace kv::test
