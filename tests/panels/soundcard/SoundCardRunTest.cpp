// The sound-card panel's runs on the simulated unit's USB audio: recordings of the marked inputs
// saved as copies, playbacks of the outputs' files looped back into the inputs, pause and loop,
// the end of a run, end messages that come late or tell of a failure, a double click on Stop, a
// playback through the unit of a simulated run that is unplugged while it goes on, and a Play and
// Record run that plays the last recording it records anew.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "app/AlgorithmTable.h"
#include "app/CKV210ControlDlg.h"
#include "app/ProgramLink.h"
#include "app/SimulatedRun.h"
#include "audio/AudioMessages.h"
#include "panels/soundcard/SoundCardControls.h"
#include "platform/sound/FakeSoundSystem.h"
#include "tests/audio/AudioTestFiles.h"
#include "tests/audio/SignalMatch.h"
#include "tests/panels/soundcard/SoundCardPanelRig.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;
namespace sc = soundcard;

constexpr std::uint32_t kChannelRate = 16000;  // each channel of 526 and 528
constexpr std::uint32_t kNoiseSeconds = 4;     // files played: long beside the threads' start

std::uintmax_t SizeOf(const std::string& path) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    return ec ? 0 : size;
}

// Whether a recording holds the tone of input `input` and no other input's.
::testing::AssertionResult HoldsToneOf(const std::vector<std::int16_t>& samples, int input, int inputs) {
    for (int tone = 1; tone <= inputs; ++tone) {
        const double a = ToneAmplitude(samples, SoundCardUnitAudio::ToneOf(tone), kChannelRate);
        const bool own = tone == input;
        if (own ? std::abs(a - SoundCardUnitAudio::kToneAmplitude) > 50 : a > 50) {
            return ::testing::AssertionFailure() << "the tone of input " << tone << " has amplitude " << a;
        }
    }
    return ::testing::AssertionSuccess();
}

// Whether a recording continues the played signal sample for sample from its first sound on,
// over much of the signal. The recording may start a little after the playback (its thread
// starts second), and its last buffer may be cut (the playback's end stops the recording).
::testing::AssertionResult HoldsPlayed(const std::vector<std::int16_t>& played, const std::vector<std::int16_t>& recorded) {
    const std::size_t start = FirstNonZero(recorded);
    const std::size_t from = FindContinuation(played, recorded, start);
    if (from >= played.size() / 4) {
        return ::testing::AssertionFailure() << "the recording from sample " << start << " is not the played signal";
    }
    std::size_t n = 0;
    for (; start + n < recorded.size() && from + n < played.size(); ++n) {
        if (recorded[start + n] != played[from + n]) {
            return ::testing::AssertionFailure() << "played sample " << from + n << " was recorded as " << recorded[start + n];
        }
    }
    if (n < played.size() / 2) return ::testing::AssertionFailure() << "only " << n << " samples were recorded";
    return ::testing::AssertionSuccess();
}

// The end message of run `runId` with `code`.
void PostEnd(CDialog& d, int runId, WPARAM code) {
    auto payload = std::make_unique<AudioRunPayload>();
    payload->runId = runId;
    d.PostMessage(WM_AUDIO_FINISHED, code, 0, std::move(payload));
}

class SoundCardRunTest : public SoundCardPanelTest {
protected:
    // Records the inputs still marked after clicking `unmark` until each of their files (the one
    // file with two inputs) holds `seconds`.
    void Record(CSoundCardDlg& panel, CDialog& d, std::initializer_list<int> unmark, double seconds) {
        for (int input : unmark) ASSERT_TRUE(driver.Click(d, sc::InputStrip(input - 1).point));
        ASSERT_TRUE(driver.Click(d, sc::kRecordButton));
        ASSERT_EQ(panel.m_nTransportMode, 2);
        ASSERT_TRUE(PumpUntil([&] { return RecordedSeconds(panel) >= seconds; }));
    }
    // What the run in progress has recorded, in seconds of its first marked input.
    double RecordedSeconds(CSoundCardDlg& panel) {
        if (panel.m_nInputChannels == 2) {
            return static_cast<double>(SizeOf(LastRecording())) / (4.0 * kChannelRate);
        }
        for (int i = 0; i < panel.m_nInputChannels; ++i) {
            if (panel.m_bInputSelected[static_cast<std::size_t>(i)]) {
                return static_cast<double>(SizeOf(LastRecording(i + 1))) / (2.0 * kChannelRate);
            }
        }
        return 0;
    }
    // A 526 unit with its USB audio, and a one-second tone file.
    void OpenLoopingTone() {
        Open(526);
        UseUnitAudio();
        tone = File("tone.wav");
        WriteWav(tone, 1, kChannelRate, std::vector<std::int16_t>(kChannelRate, 1000));
    }
    // Inside the panel: outputs 1 and 2 play the tone in a loop, so that no playback ends before
    // the test ends it, however slow the machine.
    void LoopTone(CDialog& d) {
        driver.TypeText(d, 1086, tone);
        driver.TypeText(d, 1091, tone);
        driver.Focus(d, 1043);
        ASSERT_TRUE(driver.Click(d, sc::kLoopButton));
    }
    std::string tone;

    // A recording of inputs 1, 3 and 5 of six saved as X.wav: X_1, X_3 and X_5 are the inputs'
    // last recordings, each half a second or more of its own tone; the other inputs have none.
    void ExpectCopiesOfOddInputs() {
        for (int k = 1; k <= 6; ++k) {
            SCOPED_TRACE(k);
            const std::string copy = File("X_" + std::to_string(k) + ".wav");
            if (k % 2 == 0) {
                EXPECT_FALSE(fs::exists(copy));
                continue;
            }
            EXPECT_TRUE(test::ReadFile(copy) == test::ReadFile(LastRecording(k)));
            const WavContent wav = ReadWav(copy);
            ASSERT_TRUE(wav.ok);
            EXPECT_EQ(wav.channels, 1);
            EXPECT_EQ(wav.rate, kChannelRate);
            EXPECT_GE(wav.samples.size(), kChannelRate / 2);
            EXPECT_TRUE(HoldsToneOf(wav.samples, k, 6));
        }
    }

    // A simulated run's unit (as --simulated-device starts) running `algorithm`, its USB audio
    // the machine's only sound devices; the program-wide link let go afterwards.
    void OnSimulatedUnit(std::uint16_t algorithm, const std::function<void(SimulatedRun&)>& body) {
        FakeSoundSystem machine;  // no sound devices of its own
        SetSoundSystem(&machine);
        {
            SimulatedRun run;
            run.Session().Device().ApplyProfile(FirmwareProfile{algorithm, 5, 3, 22, true});
            const AlgorithmInfo* info = FindAlgorithm(static_cast<std::int16_t>(algorithm));
            ASSERT_NE(info, nullptr);
            TheSetup().AlgorithmID = static_cast<std::int16_t>(algorithm);
            TheSetup().NumChannels = info->numChannels;
            TheSetup().SampleRate = info->sampleRate;
            body(run);
        }
        SetSoundSystem(&sound);
        TheProgramLink().CloseDevice();
        TheProgramLink().m_devices.clear();
    }

    std::string Noise(const std::string& name, int channels, std::uint32_t seed) {
        const std::string path = File(name);
        WriteWav(path, static_cast<std::uint16_t>(channels), kChannelRate,
                 NeverZero(test::Noise(static_cast<std::size_t>(kNoiseSeconds * kChannelRate * channels), seed)));
        return path;
    }
};

TEST_F(SoundCardRunTest, SixInputsRecordedAndSavedAsOneFilePerMarkedInput) {
    Open(528);
    UseUnitAudio();
    prompts_.QueuePath(File("X.wav"));
    Run([&](CSoundCardDlg& panel, CDialog& d) {
        Record(panel, d, {2, 4, 6}, 0.5);
        // The running look: Stop, no Back, the transport the other way round, menus locked.
        EXPECT_EQ(driver.Text(d, 1080), "Recording !    Use Stop button to stop recording");
        EXPECT_EQ(driver.Text(d, 1083), "Stop");
        EXPECT_FALSE(driver.Visible(d, 1008));
        for (int id : {1178, 1179, 1191}) EXPECT_FALSE(driver.Enabled(d, id)) << id;
        for (int id : {1180, 1181}) EXPECT_TRUE(driver.Enabled(d, id)) << id;
        EXPECT_FALSE(driver.MenuCommand(d, 32600));  // File
        EXPECT_FALSE(driver.MenuCommand(d, 32650));  // Playback file format
        EXPECT_FALSE(driver.MenuCommand(d, 32630));  // no second run on the busy engine
        EXPECT_FALSE(driver.Click(d, 1178));
        // The marked inputs' scopes show what they record; the inputs are locked.
        for (int scope : {1142, 1145, 1146}) {
            ASSERT_TRUE(driver.Visible(d, scope)) << scope;
            const COSCView* view = panel.Scope(scope);
            const int middle = COSCView::SampleRow(0, driver.ControlRect(d, scope).bottom - driver.ControlRect(d, scope).top);
            EXPECT_TRUE(std::any_of(view->Trace().begin(), view->Trace().end(), [&](const POINT& p) { return p.y != middle; }))
                << scope;
        }
        for (int scope : {1144, 1143, 1147, 1149}) EXPECT_FALSE(driver.Visible(d, scope)) << scope;
        EXPECT_EQ(driver.ToolTipLines(d, 1070), (std::vector<std::string>{"Channel selection can't be changed while recording."}));
        ASSERT_TRUE(driver.Click(d, 1070));
        EXPECT_FALSE(panel.m_bInputSelected[1]);
        // Outputs may change during a recording; they count for the next run.
        ASSERT_TRUE(driver.Click(d, 1078));
        EXPECT_FALSE(panel.m_bOutputSelected[3]);

        ASSERT_TRUE(driver.Click(d, sc::kStopButton));
        ASSERT_EQ(prompts_.Shown().size(), 1u);
        const ShownPrompt& save = prompts_.Shown()[0];
        EXPECT_FALSE(save.request.open);
        EXPECT_EQ(save.request.initialName.rfind(ThePathSettings().DataDirectory + "/WaveFiles/Record_", 0), 0u)
            << save.request.initialName;
        EXPECT_EQ(save.request.defaultExt, ".wav");
        EXPECT_EQ(save.request.flags, 0u);
        // Idle again.
        EXPECT_EQ(panel.m_nTransportMode, 0);
        EXPECT_EQ(driver.Text(d, 1083), "Exit");
        EXPECT_EQ(driver.Text(d, 1080), "");
        EXPECT_TRUE(driver.Visible(d, 1008));
        EXPECT_TRUE(driver.Enabled(d, 1178));
        EXPECT_FALSE(driver.Enabled(d, 1181));
        EXPECT_EQ(driver.BitmapId(d, 1181), 162);
        for (int scope : {1142, 1145, 1146}) EXPECT_FALSE(driver.Visible(d, scope)) << scope;
        EXPECT_EQ(driver.ToolTipLines(d, 1069), (std::vector<std::string>{"Channel is selected for recording.", "Click to cancel selection."}));
        EXPECT_TRUE(driver.MenuCommand(d, 32650));
    });
    ExpectCopiesOfOddInputs();
    EXPECT_FALSE(driver.ExitCode().has_value());
}

TEST_F(SoundCardRunTest, TwoInputsAreOneStereoRecordingAndPausingTwiceKeepsItOneFile) {
    Open(526);
    UseUnitAudio();
    prompts_.QueuePath(File("X.wav"));
    Run([&](CSoundCardDlg& panel, CDialog& d) {
        Record(panel, d, {}, 0.3);
        ASSERT_TRUE(driver.Click(d, sc::kPauseButton));
        EXPECT_EQ(panel.m_AudioWizard.m_nMode.load(), AUDIO_MODE_RECORD_PAUSED);
        EXPECT_EQ(panel.m_nTransportMode, 2);
        ASSERT_TRUE(driver.Click(d, sc::kPauseButton));
        EXPECT_EQ(panel.m_AudioWizard.m_nMode.load(), AUDIO_MODE_RECORD);
        const double before = RecordedSeconds(panel);
        ASSERT_TRUE(PumpUntil([&] { return RecordedSeconds(panel) >= before + 0.3; }));
        ASSERT_TRUE(driver.Click(d, 1083));
    });
    EXPECT_FALSE(fs::exists(LastRecording(1)));
    const WavContent wav = ReadWav(File("X.wav"));
    ASSERT_TRUE(wav.ok);
    EXPECT_EQ(wav.channels, 2);
    EXPECT_EQ(wav.rate, kChannelRate);
    // One tone each side, whole across the pause.
    EXPECT_TRUE(HoldsToneOf(Side(wav.samples, 0), 1, 2));
    EXPECT_TRUE(HoldsToneOf(Side(wav.samples, 1), 2, 2));
}

// A pause takes effect at once: what the inputs hear while it lasts is left out of the files,
// however short it is. At the real pace, so that the unit goes on sending while the panel pauses.
TEST_F(SoundCardRunTest, APauseLeavesOutWhatTheInputsHeardWhileItLasted) {
    Open(528);
    AtRealPace();
    UseUnitAudio();
    // A recorded buffer: 6 channels × 6144 bytes of the 48 kHz stereo stream, in frames. Each
    // channel's file takes one sample of every three frames.
    constexpr std::uint64_t kBuffer = 9216;
    prompts_.QueueCancel();
    std::uint64_t unpaused = 0;
    Run([&](CSoundCardDlg& panel, CDialog& d) {
        // Each click falls in the middle of a buffer: the buffer a pause, a resume or the stop
        // cuts in two counts half a buffer at most either way.
        const auto clickAt = [&](std::uint64_t frame, int id) -> std::uint64_t {
            if (!PumpUntil([&] { return CapturedFrames() >= frame; })) return 0;
            const std::uint64_t at = CapturedFrames();
            return driver.Click(d, id) ? at : 0;
        };
        ASSERT_TRUE(driver.Click(d, sc::kRecordButton));
        ASSERT_EQ(panel.m_nTransportMode, 2);
        // Under a second each: shorter than the six buffers the unit fills meanwhile.
        const std::uint64_t paused = clickAt(4 * kBuffer + kBuffer / 2, sc::kPauseButton);
        ASSERT_GT(paused, 0u);
        ASSERT_EQ(panel.m_AudioWizard.m_nMode.load(), AUDIO_MODE_RECORD_PAUSED);
        const std::uint64_t resumed = clickAt(paused + 4 * kBuffer, sc::kPauseButton);
        ASSERT_GT(resumed, 0u);
        ASSERT_EQ(panel.m_AudioWizard.m_nMode.load(), AUDIO_MODE_RECORD);
        const std::uint64_t stopped = clickAt(resumed + 4 * kBuffer, sc::kStopButton);
        ASSERT_GT(stopped, 0u);
        unpaused = paused + (stopped - resumed);
    });
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        const WavContent wav = ReadWav(LastRecording(k));
        ASSERT_TRUE(wav.ok);
        EXPECT_NEAR(static_cast<double>(wav.samples.size()), static_cast<double>(unpaused) / 3, kBuffer / 3.0);
        EXPECT_TRUE(HoldsToneOf(wav.samples, k, 6));
    }
}

TEST_F(SoundCardRunTest, EachOutputPlaysItsFileIntoTheInputItIsLoopedBackTo) {
    Open(528);
    UseUnitAudio().SetLoopback(true);
    const std::string one = Noise("one.wav", 1, 11);
    const std::string two = Noise("two.take.wav", 2, 12);
    prompts_.QueuePath(File("X.wav"));
    Run([&](CSoundCardDlg& panel, CDialog& d) {
        driver.TypeText(d, 1086, one);
        driver.TypeText(d, 1091, two);
        driver.Focus(d, 1092);  // output 2's stereo file offers its sides
        ASSERT_TRUE(driver.Click(d, 1185));
        ASSERT_TRUE(driver.Click(d, 1078));                                        // output 4 off
        for (int id : {1073, 1072, 1075, 1076}) ASSERT_TRUE(driver.Click(d, id));  // inputs 3 to 6 off
        // Output 3 is marked without a file: it is left out, the others play.
        ASSERT_TRUE(driver.Click(d, sc::kPlayAndRecordButton));
        EXPECT_FALSE(panel.m_bOutputSelected[2]);
        EXPECT_EQ(panel.m_nOutputsSelected, 2);
        EXPECT_FALSE(driver.Visible(d, sc::kFileNames[2]));
        EXPECT_FALSE(panel.m_AudioWizard.m_bPlayChannel[2]);
        EXPECT_EQ(driver.Text(d, 1080), "Playback and Recording!    Use Stop button to stop recording");
        EXPECT_EQ(panel.m_strOutputLabel[0], "one");
        EXPECT_EQ(panel.m_strOutputLabel[1], "two.take - Right");
        EXPECT_TRUE(driver.Visible(d, 1087));
        EXPECT_EQ(driver.ToolTipLines(d, 1071), (std::vector<std::string>{"Channel selection can't be changed while playback."}));
        // The playback's end asks for the copy's name by itself.
        ASSERT_TRUE(PumpUntil([&] { return panel.m_nTransportMode == 0; }));
    });
    ASSERT_EQ(prompts_.Shown().size(), 1u);
    const WavContent played1 = ReadWav(one);
    const WavContent played2 = ReadWav(two);
    const WavContent got1 = ReadWav(File("X_1.wav"));
    const WavContent got2 = ReadWav(File("X_2.wav"));
    ASSERT_TRUE(got1.ok && got2.ok);
    EXPECT_TRUE(HoldsPlayed(played1.samples, got1.samples));
    EXPECT_TRUE(HoldsPlayed(Side(played2.samples, 1), got2.samples));
    EXPECT_FALSE(fs::exists(File("X_3.wav")));
}

// "Play a single stereo file" plays its left side on output 1 and its right side on output 2,
// which the unit loops back into inputs 1 and 2. With two inputs the stream is the file's own;
// with six it carries the outputs one sample each in turn, at the program's rate. At the real
// pace, as the unit keeps it.
class SoundCardStereoFileTest : public SoundCardRunTest, public ::testing::WithParamInterface<std::uint16_t> {};

TEST_P(SoundCardStereoFileTest, PlaysItsSidesOnOutputsOneAndTwo) {
    const bool sixInputs = GetParam() == 528;
    Open(GetParam());
    AtRealPace();
    UseUnitAudio().SetLoopback(true);
    const std::string stereo = Noise("both.wav", 2, 21);
    prompts_.QueuePath(File("X.wav"));
    Run([&](CSoundCardDlg& panel, CDialog& d) {
        ASSERT_TRUE(driver.MenuCommand(d, 32650));
        driver.TypeText(d, 1086, stereo);
        if (sixInputs) {
            for (int id : {1073, 1072, 1075, 1076}) ASSERT_TRUE(driver.Click(d, id));  // inputs 3 to 6 off
        }
        ASSERT_TRUE(driver.MenuCommand(d, 32652));
        EXPECT_EQ(driver.Text(d, 1091), stereo);
        EXPECT_EQ(panel.m_strOutputLabel[0], "both - Left");
        EXPECT_EQ(panel.m_strOutputLabel[1], "both - Right");
        EXPECT_EQ(driver.Checked(d, 1182), BST_CHECKED);
        EXPECT_EQ(driver.Checked(d, 1185), BST_CHECKED);
        ASSERT_TRUE(PumpUntil([&] { return panel.m_nTransportMode == 0; }));
    });
    const WavContent played = ReadWav(stereo);
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        // Six inputs: one file per input; two: the two sides of one file.
        const WavContent got = ReadWav(File(sixInputs ? "X_" + std::to_string(side + 1) + ".wav" : "X.wav"));
        ASSERT_TRUE(got.ok);
        EXPECT_EQ(got.channels, sixInputs ? 1 : 2);
        EXPECT_EQ(got.rate, kChannelRate);
        EXPECT_TRUE(HoldsPlayed(Side(played.samples, side), sixInputs ? got.samples : Side(got.samples, side)));
    }
    EXPECT_FALSE(fs::exists(File("X_3.wav")));
}

INSTANTIATE_TEST_SUITE_P(TwoAndSixInputs, SoundCardStereoFileTest, ::testing::Values(526, 528));

// Play and Record with the last recording as the files to play: the run records into them. Each
// output is looped back into its input, so the new recording shows what was played: the files as
// they were when the run began. Six inputs: output 1 plays input 2's file and output 2 input 1's
// (a channel file may be any input's); two inputs: the one stereo file. Afterwards the last
// recording is the new one, the copies hold it, and nothing else of the run is left. The session
// has no temporary folder: what the run plays is set aside beside it.
class SoundCardOwnFileTest : public SoundCardRunTest, public ::testing::WithParamInterface<std::uint16_t> {};

TEST_P(SoundCardOwnFileTest, PlayAndRecordPlaysTheLastRecordingAsItWasAndKeepsTheNewOne) {
    const bool sixInputs = GetParam() == 528;
    Open(GetParam());
    AtRealPace();
    UseUnitAudio().SetLoopback(true);
    const TemporaryFolderOverride temporary;
    fs::remove(temporary.Path());
    fs::create_directories(fs::path(LastRecording()).parent_path());
    // What outputs 1 and 2 play.
    const std::vector<std::int16_t> played[2] = {NeverZero(test::Noise(kNoiseSeconds * kChannelRate, 41)),
                                                 NeverZero(test::Noise(kNoiseSeconds * kChannelRate, 42))};
    if (sixInputs) {
        WriteWav(LastRecording(2), 1, kChannelRate, played[0]);
        WriteWav(LastRecording(1), 1, kChannelRate, played[1]);
    } else {
        std::vector<std::int16_t> stereo;
        for (std::size_t i = 0; i < played[0].size(); ++i) {
            stereo.push_back(played[0][i]);
            stereo.push_back(played[1][i]);
        }
        WriteWav(LastRecording(), 2, kChannelRate, stereo);
    }
    prompts_.QueuePath(File("X.wav"));
    Run([&](CSoundCardDlg& panel, CDialog& d) {
        if (sixInputs) {
            driver.TypeText(d, 1086, LastRecording(2));
            driver.TypeText(d, 1091, LastRecording(1));
            driver.Focus(d, 1043);
            for (int id : {1073, 1072, 1075, 1076}) ASSERT_TRUE(driver.Click(d, id));  // inputs 3 to 6 off
        } else {
            ASSERT_TRUE(driver.MenuCommand(d, 32650));
            driver.TypeText(d, 1086, LastRecording());
        }
        ASSERT_TRUE(driver.Click(d, sc::kPlayAndRecordButton));
        ASSERT_EQ(panel.m_nTransportMode, 4);
        ASSERT_TRUE(PumpUntil([&] { return panel.m_nTransportMode == 0; }));
    });
    ASSERT_EQ(prompts_.Shown().size(), 1u);
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        const std::string copy = File(sixInputs ? "X_" + std::to_string(side + 1) + ".wav" : "X.wav");
        const WavContent got = ReadWav(copy);
        ASSERT_TRUE(got.ok);
        EXPECT_TRUE(HoldsPlayed(played[side], sixInputs ? got.samples : Side(got.samples, static_cast<std::size_t>(side))));
        EXPECT_TRUE(test::ReadFile(copy) == test::ReadFile(sixInputs ? LastRecording(side + 1) : LastRecording()));
    }
    const std::vector<std::string> recordings =
        sixInputs ? std::vector<std::string>{"LastRecorded_1.wav", "LastRecorded_2.wav"}
                  : std::vector<std::string>{"LastRecorded.wav"};
    EXPECT_EQ(FolderNames(fs::path(LastRecording()).parent_path()), recordings);
    EXPECT_FALSE(fs::exists(temporary.Path()));
}

INSTANTIATE_TEST_SUITE_P(TwoAndSixInputs, SoundCardOwnFileTest, ::testing::Values(526, 528));

TEST_F(SoundCardRunTest, APlaybackEndsByItselfUnlessItLoops) {
    Open(526);
    UseUnitAudio();
    const std::string short1 = File("short.wav");
    WriteWav(short1, 1, kChannelRate, std::vector<std::int16_t>(kChannelRate / 10, 1000));
    Run([&](CSoundCardDlg& panel, CDialog& d) {
        driver.TypeText(d, 1086, short1);
        driver.TypeText(d, 1091, short1);
        driver.Focus(d, 1043);
        // A playback alone goes back to idle at its end, without a dialog.
        ASSERT_TRUE(driver.Click(d, sc::kPlayButton));
        EXPECT_EQ(driver.Text(d, 1080), "Playback !    Use Stop button to stop recording");
        ASSERT_TRUE(PumpUntil([&] { return panel.m_nTransportMode == 0; }));
        EXPECT_FALSE(driver.Visible(d, 1087));
        EXPECT_TRUE(prompts_.Shown().empty());

        // Looping, a playback with recording goes on until Stop.
        ASSERT_TRUE(driver.Click(d, sc::kLoopButton));
        EXPECT_TRUE(panel.m_AudioWizard.m_bLoop.load());
        EXPECT_EQ(driver.BitmapId(d, sc::kLoopButton), 171);
        EXPECT_EQ(driver.ToolTipLines(d, sc::kLoopButton), (std::vector<std::string>{"Loop Play ", "    Click to exit Loop Play mode"}));
        ASSERT_TRUE(driver.Click(d, sc::kPlayAndRecordButton));
        ASSERT_TRUE(PumpUntil([&] { return RecordedSeconds(panel) >= 1.0; }));  // ten times the file
        EXPECT_EQ(panel.m_nTransportMode, 4);
        EXPECT_TRUE(panel.m_AudioWizard.m_bSpeakerRunning.load());
        EXPECT_TRUE(prompts_.Shown().empty());
        prompts_.QueueCancel();
        ASSERT_TRUE(driver.Click(d, sc::kStopButton));
        EXPECT_EQ(prompts_.Shown().size(), 1u);
        EXPECT_EQ(panel.m_nTransportMode, 0);

        // While it plays the outputs keep their marks; the inputs may change for the next run.
        ASSERT_TRUE(driver.Click(d, sc::kPlayButton));
        ASSERT_EQ(panel.m_nTransportMode, 3);
        ASSERT_TRUE(driver.Click(d, 1071));
        EXPECT_TRUE(panel.m_bOutputSelected[0]);
        ASSERT_TRUE(driver.Click(d, 1070));
        EXPECT_FALSE(panel.m_bInputSelected[1]);
        ASSERT_TRUE(driver.Click(d, sc::kStopButton));
        EXPECT_EQ(panel.m_nTransportMode, 0);
        EXPECT_EQ(prompts_.Shown().size(), 1u);
        ASSERT_TRUE(driver.Click(d, sc::kLoopButton));
        EXPECT_EQ(driver.BitmapId(d, sc::kLoopButton), 174);
    });
}

TEST_F(SoundCardRunTest, OnlyTheRunGoingOnIsEndedByItsMessages) {
    OpenLoopingTone();
    Run([&](CSoundCardDlg& panel, CDialog& d) {
        LoopTone(d);
        // A playback stopped by hand, then its end message: idle stays idle (Exit is not run).
        ASSERT_TRUE(driver.Click(d, sc::kPlayButton));
        const int played = panel.m_AudioWizard.RunId();
        ASSERT_TRUE(driver.Click(d, sc::kStopButton));
        PostEnd(d, played, 0);
        driver.ProcessEvents();
        EXPECT_FALSE(driver.ExitCode().has_value());
        EXPECT_EQ(panel.m_nTransportMode, 0);

        // An end message queued behind Stop opens no second copy dialog.
        ASSERT_TRUE(driver.Click(d, sc::kPlayAndRecordButton));
        PostEnd(d, panel.m_AudioWizard.RunId(), 0);
        prompts_.QueueCancel();
        ASSERT_TRUE(driver.Click(d, 1083));
        driver.ProcessEvents();
        EXPECT_EQ(prompts_.Shown().size(), 1u);
        EXPECT_EQ(panel.m_nTransportMode, 0);

        // A device that fails ends the run without a copy dialog.
        ASSERT_TRUE(driver.Click(d, sc::kPlayAndRecordButton));
        PostEnd(d, panel.m_AudioWizard.RunId(), 202);
        driver.ProcessEvents();
        EXPECT_EQ(panel.m_nTransportMode, 0);
        EXPECT_FALSE(panel.m_AudioWizard.m_bMicRunning.load());
        EXPECT_TRUE(driver.MenuCommand(d, 32650));
        EXPECT_EQ(prompts_.Shown().size(), 1u);
    });
    EXPECT_FALSE(driver.ExitCode().has_value());
}

TEST_F(SoundCardRunTest, ADoubleClickOnStopStopsThePlaybackAndEndsNothing) {
    OpenLoopingTone();
    Run([&](CSoundCardDlg& panel, CDialog& d) {
        LoopTone(d);
        ASSERT_TRUE(driver.Click(d, sc::kPlayButton));
        ASSERT_EQ(driver.Text(d, 1083), "Stop");
        // The second click of the double click finds "Exit" under the pointer.
        ASSERT_TRUE(driver.DoubleClick(d, 1083));
        EXPECT_FALSE(driver.ExitCode().has_value());
        EXPECT_EQ(panel.m_nTransportMode, 0);
        EXPECT_EQ(driver.Text(d, 1083), "Exit");
        EXPECT_FALSE(panel.m_AudioWizard.m_bSpeakerRunning.load());
    });
    EXPECT_FALSE(driver.ExitCode().has_value());
}

// The unit of a simulated run is unplugged while the panel plays through it: its playback device
// leaves with it, the playback ends as one whose device failed (the engine's box, the panel
// idle), and once the unit is back a playback works again.
TEST_F(SoundCardRunTest, AUnitUnpluggedDuringAPlaybackEndsTheRunAsAFailedDevice) {
    OnSimulatedUnit(526, [&](SimulatedRun& run) {
        const std::string tone = File("tone.wav");
        WriteWav(tone, 1, kChannelRate, std::vector<std::int16_t>(kNoiseSeconds * kChannelRate, 1000));
        Run([&](CSoundCardDlg& panel, CDialog& d) {
            ASSERT_TRUE(panel.m_Protocol.IsConnected());
            driver.TypeText(d, 1086, tone);
            driver.TypeText(d, 1091, tone);
            driver.Focus(d, 1043);
            ASSERT_TRUE(driver.Click(d, sc::kLoopButton));  // it would never end by itself
            ASSERT_TRUE(driver.Click(d, sc::kPlayButton));
            ASSERT_EQ(panel.m_nTransportMode, 3);
            ASSERT_TRUE(PumpUntil([&] { return driver.ProgressPos(d, 1087) >= 10; }));

            prompts_.QueueButton(IDOK);
            ASSERT_FALSE(run.Session().TogglePlug());
            EXPECT_EQ(CAudioWizard::FindWaveOutDevice("Orvl KV210"), -1);
            EXPECT_EQ(CAudioWizard::FindWaveInDevice("Orvl KV210"), -1);
            ASSERT_TRUE(PumpUntil([&] { return panel.m_nTransportMode == 0 && !prompts_.Shown().empty(); }));
            ASSERT_EQ(prompts_.Shown().size(), 1u);
            EXPECT_EQ(prompts_.Shown()[0].text, "Unable to open audio device for playback.  ");
            EXPECT_EQ(prompts_.Shown()[0].title, "SpeakerThread");
            EXPECT_EQ(panel.m_AudioWizard.SpeakerExitCode(), 102);
            EXPECT_EQ(driver.Text(d, 1083), "Exit");
            EXPECT_TRUE(driver.Enabled(d, sc::kPlayButton));
            EXPECT_FALSE(driver.Enabled(d, sc::kStopButton));
            d.PostMessage(WM_DEVICE_EVENT, 0, DEVICE_EVENT_DEVICE_CHANGED);  // as the start dialog does
            driver.ProcessEvents();
            EXPECT_EQ(driver.BitmapId(d, 1148), 158);

            ASSERT_TRUE(run.Session().TogglePlug());
            EXPECT_GE(CAudioWizard::FindWaveOutDevice("Orvl KV210"), 0);
            d.PostMessage(WM_DEVICE_EVENT, 0, DEVICE_EVENT_DEVICE_CHANGED);
            driver.ProcessEvents();
            EXPECT_EQ(driver.BitmapId(d, 1148), 156);
            ASSERT_TRUE(driver.Click(d, sc::kPlayButton));
            ASSERT_EQ(panel.m_nTransportMode, 3);
            ASSERT_TRUE(PumpUntil([&] { return driver.ProgressPos(d, 1087) >= 10; }));
            ASSERT_TRUE(driver.Click(d, sc::kStopButton));
            EXPECT_EQ(panel.m_nTransportMode, 0);
            EXPECT_EQ(prompts_.Shown().size(), 1u);
        });
    });
}

// The unit of a simulated run is unplugged while the panel records through it: the recording
// ends as at Stop, its device gone: the engine's box, and once the user has read and answered
// it, the save dialog with the usual name; each marked input's copy holds what it recorded up to
// then.
TEST_F(SoundCardRunTest, AUnitUnpluggedDuringARecordingEndsTheRunWithTheSaveOffered) {
    OnSimulatedUnit(528, [&](SimulatedRun& run) {
        Run([&](CSoundCardDlg& panel, CDialog& d) {
            ASSERT_TRUE(panel.m_Protocol.IsConnected());
            Record(panel, d, {2, 4, 6}, 0.5);

            prompts_.QueueButton(IDOK);
            prompts_.QueuePath(File("X.wav"));
            ASSERT_FALSE(run.Session().TogglePlug());
            ASSERT_TRUE(PumpUntil([&] { return panel.m_nTransportMode == 0 && !prompts_.Shown().empty(); }));
            ASSERT_EQ(prompts_.Shown().size(), 2u);
            EXPECT_EQ(prompts_.Shown()[0].text, "Unable to open the microphone");
            EXPECT_EQ(prompts_.Shown()[0].title, "Audio Wizard");
            EXPECT_EQ(panel.m_AudioWizard.MicExitCode(), 204);
            const ShownPrompt& save = prompts_.Shown()[1];
            ASSERT_TRUE(save.isFileDialog);
            EXPECT_EQ(save.boxesUp, 0) << "the save dialog came up over the engine's box";
            EXPECT_FALSE(save.request.open);
            EXPECT_EQ(save.request.initialName.rfind(ThePathSettings().DataDirectory + "/WaveFiles/Record_", 0), 0u)
                << save.request.initialName;
            EXPECT_EQ(driver.Text(d, 1083), "Exit");
            EXPECT_EQ(driver.Text(d, 1080), "");
            EXPECT_TRUE(driver.Enabled(d, sc::kRecordButton));
            EXPECT_FALSE(driver.Enabled(d, sc::kStopButton));

            ASSERT_TRUE(run.Session().TogglePlug());
            d.PostMessage(WM_DEVICE_EVENT, 0, DEVICE_EVENT_DEVICE_CHANGED);  // as the start dialog does
            driver.ProcessEvents();
            EXPECT_EQ(driver.BitmapId(d, 1148), 156);
            EXPECT_EQ(prompts_.Shown().size(), 2u);
        });
        ExpectCopiesOfOddInputs();
    });
}

TEST_F(SoundCardRunTest, AStartThatFailsLeavesThePanelIdle) {
    Open(528);
    UseUnitAudio();
    const std::string gone = File("gone.wav");
    prompts_.QueueButton(IDOK);
    Run([&](CSoundCardDlg& panel, CDialog& d) {
        panel.SetDlgItemText(1086, gone);  // no file behind it any more
        for (int id : {1074, 1077, 1078}) ASSERT_TRUE(driver.Click(d, id));
        ASSERT_TRUE(driver.Click(d, sc::kPlayButton));
        ASSERT_EQ(prompts_.Shown().size(), 1u);
        EXPECT_EQ(prompts_.Shown()[0].text, "Unable to open file for playback channel 1:  \n" + gone);
        EXPECT_EQ(panel.m_nTransportMode, 0);
        EXPECT_EQ(driver.Text(d, 1083), "Exit");
        EXPECT_EQ(driver.Text(d, 1080), "");
        EXPECT_TRUE(driver.Visible(d, 1008));
        EXPECT_TRUE(driver.Enabled(d, sc::kPlayButton));
        EXPECT_FALSE(driver.Visible(d, 1149));
        EXPECT_TRUE(driver.MenuCommand(d, 32650));  // the menus were never locked
    });
}

TEST_F(SoundCardRunTest, ACopyThatFailsIsToldAndTheOtherChannelsAreStillCopied) {
    Open(528);
    UseUnitAudio();
    fs::create_directories(File("X_3.wav"));  // a folder where channel 3's copy would go
    prompts_.QueuePath(File("X.wav"));
    prompts_.QueueButton(IDOK);
    Run([&](CSoundCardDlg& panel, CDialog& d) {
        Record(panel, d, {2, 4, 6}, 0.2);
        ASSERT_TRUE(driver.Click(d, sc::kStopButton));
    });
    ASSERT_EQ(prompts_.Shown().size(), 2u);
    EXPECT_EQ(prompts_.Shown()[1].text, "Failed to save audio to file \n" + File("X_3.wav"));
    EXPECT_EQ(prompts_.Shown()[1].title, "Failed saving file");
    EXPECT_EQ(prompts_.Shown()[1].style, MB_ICONEXCLAMATION);
    EXPECT_TRUE(ReadWav(File("X_1.wav")).ok);
    EXPECT_TRUE(ReadWav(File("X_5.wav")).ok);

    // The recording itself as the copy's name: refused, and the recording stays whole.
    prompts_.ClearShown();
    prompts_.QueuePath(LastRecording());
    for (int i = 0; i < 3; ++i) prompts_.QueueButton(IDOK);
    std::uintmax_t recorded = 0;
    Run([&](CSoundCardDlg& panel, CDialog& d) {
        Record(panel, d, {2, 4, 6}, 0.2);
        ASSERT_TRUE(driver.Click(d, sc::kStopButton));
        recorded = SizeOf(LastRecording(1));
    });
    ASSERT_EQ(prompts_.Shown().size(), 4u);
    EXPECT_EQ(prompts_.Shown()[2].text, "Failed to save audio to file \n" + LastRecording(3));
    EXPECT_GT(recorded, 44u);
    EXPECT_EQ(SizeOf(LastRecording(1)), recorded);
    EXPECT_TRUE(HoldsToneOf(ReadWav(LastRecording(1)).samples, 1, 6));
}

}  // namespace
}  // namespace kv::test
