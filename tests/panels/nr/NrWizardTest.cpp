// The record and play wizard through the noise-reduction panel on the simulated unit: every Tools
// command walked through its states as the wizard's stand-in panel walks them, on four channels
// and on two; the one record point following the played or clicked channel with its level bar;
// the level of a recorded buffer; Cancel; where the copy of a recording is proposed; and a run
// that plays the last recording, which it records anew, through the unit's routes.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/PathSettings.h"
#include "audio/AudioMessages.h"
#include "panels/wizard/RunStates.h"
#include "panels/wizard/WizardCommands.h"
#include "sim/RoutedUnitAudio.h"
#include "sim/SimulatedAudioDevice.h"
#include "tests/audio/AudioTestFiles.h"
#include "tests/audio/FastSoundClock.h"
#include "tests/audio/SignalMatch.h"
#include "tests/panels/nr/NrWizardRig.h"
#include "tests/panels/WizardRunHelpers.h"

namespace kv::test {
namespace {

using Samples = std::vector<std::int16_t>;

constexpr PanelVariant kFourChannels{PanelKind::NoiseReduction, 1, 513, 4};
constexpr PanelVariant kTwoChannels{PanelKind::NoiseReduction, 1, 512, 2};
const std::string kResets = "1>1 2>2 3>3 4>4 5>5 6>6 7>7 8>8 9>9 10>10 11>11 12>12 13>13 14>14";

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

class NrWizardStatesTest : public NrWizardTest {
protected:
    int SaveDialogs() const {
        int n = 0;
        for (const ShownPrompt& p : prompts_.Shown()) n += p.isFileDialog && !p.request.open ? 1 : 0;
        return n;
    }
    const ShownPrompt& LastSaveDialog() const {
        for (auto it = prompts_.Shown().rbegin(); it != prompts_.Shown().rend(); ++it) {
            if (it->isFileDialog && !it->request.open) return *it;
        }
        static const ShownPrompt none;
        return none;
    }
};

TEST_F(NrWizardStatesTest, EveryCommandWalksItsStatesAsTheStandInPanel) {
    for (const PanelVariant& variant : {kFourChannels, kTwoChannels}) {
        PlugWith(static_cast<std::uint16_t>(variant.algorithm));
        for (const WizardCommandRow& c : kWizardCommands) {
            SCOPED_TRACE(::testing::Message() << variant.channels << " channels, command " << c.noiseReductionMenuId);
            const int playDevice = c.command == WizardCommand::PlayToAudioDevice ? pcSpeakers : deviceOut;
            sound.SetHoldBuffers(playDevice, true);  // the run plays on until it is stopped
            WizardPanelModel m(variant);
            m.fileAnswer = voice;
            Run([&](CNRDlg& panel, CDialog& d) {
                ExpectPanelAsModel(d, panel, m);
                UnitRoutes();
                if (c.choosesFile) prompts_.QueuePath(voice);
                ASSERT_TRUE(driver.MenuCommand(d, static_cast<UINT>(c.noiseReductionMenuId)));
                m.Command(c.command);
                ExpectPanelAsModel(d, panel, m);
                // Playing to the inputs starts at the first Next.
                while (FindRunState(variant.kind, m.state)->phase == RunPhase::Choosing) {
                    ASSERT_TRUE(driver.Click(d, 1083));
                    m.RecordPlay();
                    ExpectPanelAsModel(d, panel, m);
                }
                const RunStateRow row = *FindRunState(variant.kind, m.state);
                ASSERT_EQ(row.phase, RunPhase::Running);
                EXPECT_EQ(UnitRoutes(false), ModelRoutesWithoutResets(m));
                EXPECT_EQ(panel.m_AudioWizard.m_nMode.load(), m.mode);
                EXPECT_EQ(panel.m_AudioWizard.m_strPlayFile, m.playFile);

                if (row.next == NextStep::StopAndCopy) prompts_.QueueCancel();
                const int dialogsBefore = SaveDialogs();
                ASSERT_TRUE(driver.Click(d, 1083));
                m.RecordPlay();
                ExpectPanelAsModel(d, panel, m);
                EXPECT_EQ(SaveDialogs() - dialogsBefore, row.next == NextStep::StopAndCopy ? 1 : 0);
                EXPECT_TRUE(EndsWith(UnitRoutes(), kResets));
            });
            sound.SetHoldBuffers(playDevice, false);
            sound.ReleaseHeld(playDevice);
        }
    }
}

TEST_F(NrWizardStatesTest, AMonitoredPointMovesToTheClickedOutputWithItsLevelBar) {
    PlugWith(513);
    // The unit's own recording comes slowly, so that the test's buffers are mostly the last
    // handled however slow the machine; the engine waits for it at the real pace, so that it
    // never takes the slow microphone for a silent one.
    FastSoundClock realPace(1000);
    sound.SetCapturePeriodUs(100000);
    Run([&](CNRDlg& panel, CDialog& d) {
        ASSERT_TRUE(driver.MenuCommand(d, 32661));
        ASSERT_TRUE(driver.Click(d, 1083));
        ASSERT_EQ(panel.m_nRunState, 72);
        EXPECT_EQ(UnitRoutes(false), "3>9");
        EXPECT_TRUE(driver.Visible(d, 1137));

        // Output 2: input 1 gets its own signal back, output 2 goes to USB record left.
        ASSERT_TRUE(driver.Click(d, 1076));
        EXPECT_EQ(UnitRoutes(), "3>3 12>9");
        EXPECT_FALSE(driver.Visible(d, 1137));
        EXPECT_TRUE(driver.Visible(d, 1145));
        EXPECT_EQ(driver.Icon(d, 1069), panel.m_hPointIcon[0]);
        EXPECT_EQ(driver.Icon(d, 1076), panel.m_hPointIcon[2]);

        // A buffer whose peak is -32768 reads 90, the top of the bar; the label names the point.
        // The unit's own buffers (silence) come in between now and then: the last one handled
        // is the one the bar shows.
        auto barAfter = [&](const Samples& samples) {
            PostBuffers(panel, WM_AUDIO_UPDATE, panel.m_AudioWizard.RunId(), {samples});
            driver.ProcessEvents();
            return driver.ProgressPos(d, 1145);
        };
        Samples peak(4096, 100);
        peak[17] = -32768;
        ASSERT_TRUE(PumpUntil(driver, [&] { return barAfter(peak) == 90; }));
        EXPECT_EQ(panel.Scope(1144)->Label(), "Monitored output channel 2");
        // 20 log10(5000) is 73.98: truncated, 73.
        ASSERT_TRUE(PumpUntil(driver, [&] { return barAfter(Samples(4096, -5000)) == 73; }));
        EXPECT_EQ(driver.ProgressRange(d, 1145), std::make_pair(56, 90));

        ASSERT_TRUE(driver.Click(d, 1083));
        EXPECT_EQ(panel.m_nRunState, 0);
        EXPECT_FALSE(driver.Visible(d, 1145));
    });
}

TEST_F(NrWizardStatesTest, PlayingToAnInputRecordsItsOutputAndStartsAtTheFirstNext) {
    PlugWith(513);
    Run([&](CNRDlg& panel, CDialog& d) {
        prompts_.QueuePath(voice);
        ASSERT_TRUE(driver.MenuCommand(d, 32632));
        ASSERT_EQ(panel.m_nRunState, 31);
        EXPECT_FALSE(driver.Visible(d, 1120));
        // Input 2 played: output 2 is the one recorded, output 1 no longer shown.
        ASSERT_TRUE(driver.Click(d, 1070));
        EXPECT_EQ(driver.Icon(d, 1070), panel.m_hPointIcon[3]);
        EXPECT_EQ(driver.Icon(d, 1069), panel.m_hPointIcon[1]);
        EXPECT_EQ(driver.Icon(d, 1076), panel.m_hPointIcon[2]);
        EXPECT_FALSE(driver.Visible(d, 1075));
        // An output takes no click here.
        ASSERT_TRUE(driver.Click(d, 1076));
        EXPECT_TRUE(panel.m_Selection.Record(5));
        UnitRoutes();
        ASSERT_TRUE(driver.Click(d, 1083));
        EXPECT_EQ(panel.m_nRunState, 32);
        EXPECT_EQ(driver.Text(d, 1083), "Stop");
        EXPECT_EQ(UnitRoutes(false), "1>4 12>9");
        EXPECT_TRUE(driver.Visible(d, 1145));
        EXPECT_EQ(panel.m_AudioWizard.m_nMode.load(), 3);

        // Running: input 1 played instead, its output recorded.
        ASSERT_TRUE(driver.Click(d, 1069));
        EXPECT_EQ(UnitRoutes(), "4>4 1>3 12>12 11>9");
        EXPECT_TRUE(driver.Visible(d, 1141));
        EXPECT_FALSE(driver.Visible(d, 1076));

        // Stop: the copy is proposed where the tool keeps its recordings.
        prompts_.QueueCancel();
        ASSERT_TRUE(driver.Click(d, 1083));
        EXPECT_EQ(panel.m_nRunState, 0);
        const std::string proposed = LastSaveDialog().request.initialName;
        EXPECT_EQ(proposed.rfind(ThePathSettings().DataDirectory + "/WaveFiles/Record_", 0), 0u) << proposed;
    });
}

TEST_F(NrWizardStatesTest, RecordingInputsProposesItsCopyInTheDataFoldersWaveFiles) {
    PlugWith(512);
    Run([&](CNRDlg& panel, CDialog& d) {
        ASSERT_TRUE(driver.MenuCommand(d, 32630));
        // Two channels: inputs 1 and 2 only.
        for (int id : {1069, 1070}) EXPECT_TRUE(driver.Visible(d, id));
        for (int id : {1073, 1072, 1075, 1076, 1116, 1117}) EXPECT_FALSE(driver.Visible(d, id));
        ASSERT_TRUE(driver.Click(d, 1083));
        ASSERT_EQ(panel.m_nRunState, 2);
        prompts_.QueueCancel();
        ASSERT_TRUE(driver.Click(d, 1083));
        const std::string proposed = LastSaveDialog().request.initialName;
        const std::string folder = ThePathSettings().DataDirectory + "/WaveFiles/Record_";
        EXPECT_EQ(proposed.rfind(folder, 0), 0u) << proposed;
    });
}

// "Play what I just recorded into the unit": the last recording is the file to play, and the run
// records into it. The unit carries what is played from input 1 to output 1 and back to the PC,
// so the new recording shows what was played: the last recording as it was when the run began.
// Once the run is over the last recording is the new one, the copy holds it, and nothing else of
// the run is left. The session has no temporary folder: what the run plays is set aside beside it.
TEST_F(NrWizardStatesTest, PlayingTheLastRecordingPlaysItAsItWasAndKeepsTheNewOne) {
    PlugWith(513);
    FastSoundClock clock(200);
    SimulatedAudioDevice unitAudio(std::make_shared<RoutedUnitAudio>(
        [routes = rig->device->SharedRoutes()](int p) { return routes->SourceOf(p); }));
    unitAudio.SetPatience(60000);
    SetSoundSystem(&unitAudio);
    const TemporaryFolderOverride temporary;
    std::filesystem::remove(temporary.Path());

    // An earlier recording: noise on the left, silence on the right, ending in silence longer
    // than the engine's record buffers, so that the new recording holds the noise's end.
    const std::string last = CPanelDlg::LastRecordingPath();
    std::filesystem::create_directories(std::filesystem::path(last).parent_path());
    const auto left = NeverZero(Noise(3 * 16000, 31));
    std::vector<std::int16_t> earlier(2 * (left.size() + 12000), 0);
    for (std::size_t i = 0; i < left.size(); ++i) earlier[2 * i] = left[i];
    WriteWav(last, 2, 16000, earlier);
    const std::string copy = (root_ / "copy.wav").string();

    Run([&](CNRDlg& panel, CDialog& d) {
        prompts_.QueuePath(last);
        ASSERT_TRUE(driver.MenuCommand(d, 32632));  // play to inputs and record outputs
        ASSERT_TRUE(driver.Click(d, 1069));         // input 1, its output recorded
        ASSERT_TRUE(driver.Click(d, 1083));
        ASSERT_EQ(panel.m_nRunState, 32);
        EXPECT_EQ(UnitRoutes(false), "1>3 11>9");
        // The file's end stops the run and offers the copy.
        prompts_.QueuePath(copy);
        ASSERT_TRUE(PumpUntil(driver, [&] { return panel.m_nRunState == 0; }));
    });
    SetSoundSystem(&sound);

    const WavContent recorded = ReadWav(copy);
    ASSERT_TRUE(recorded.ok);
    EXPECT_EQ(recorded.channels, 2);
    Continuation at;
    EXPECT_TRUE(HoldsTheRest(left, Side(recorded.samples, 0), at));
    EXPECT_TRUE(test::ReadFile(copy) == test::ReadFile(last));
    EXPECT_EQ(FolderNames(std::filesystem::path(last).parent_path()), std::vector<std::string>{"LastRecorded.wav"});
    EXPECT_FALSE(std::filesystem::exists(temporary.Path()));
}

TEST_F(NrWizardStatesTest, CancelOnItsOwnButtonGoesIdle) {
    PlugWith(513);
    Run([&](CNRDlg& panel, CDialog& d) {
        for (const WizardCommandRow& c : kWizardCommands) {
            if (c.command == WizardCommand::PlayToAudioDevice) continue;  // runs at once
            SCOPED_TRACE(c.noiseReductionMenuId);
            if (c.choosesFile) prompts_.QueuePath(voice);
            ASSERT_TRUE(driver.MenuCommand(d, static_cast<UINT>(c.noiseReductionMenuId)));
            EXPECT_TRUE(driver.Visible(d, 1086));
            EXPECT_FALSE(driver.Visible(d, 1008));
            ASSERT_TRUE(driver.Click(d, 1086));
            EXPECT_EQ(panel.m_nRunState, 0);
            EXPECT_FALSE(driver.Visible(d, 1086));
            EXPECT_TRUE(driver.Visible(d, 1008));
            EXPECT_TRUE(driver.Visible(d, 1120));
            for (int id : {1069, 1070, 1073, 1072, 1075, 1076, 1116, 1117}) EXPECT_FALSE(driver.Visible(d, id));
        }
    });
}

TEST_F(NrWizardStatesTest, WizardStatesDrawCleanly) {
    struct Shot {
        const char* name;
        std::uint16_t algorithm;
        std::vector<UINT> commands;  // with the file dialog answered
        std::vector<int> clicks;
    } shots[] = {
        {"record-inputs-choosing", 513, {32630}, {}},
        {"monitor-output-2", 513, {32661}, {1083, 1076}},
        {"play-input-2-record-output-2", 512, {32632}, {1070, 1083}},
    };
    const std::filesystem::path dir(KV_SCREENSHOT_DIR);
    std::filesystem::create_directories(dir);
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.name);
        PlugWith(shot.algorithm);
        sound.SetHoldBuffers(deviceOut, true);
        Run([&](CNRDlg& panel, CDialog& d) {
            for (UINT command : shot.commands) {
                if (command == 32632) prompts_.QueuePath(voice);
                ASSERT_TRUE(driver.MenuCommand(d, command));
            }
            for (int id : shot.clicks) ASSERT_TRUE(driver.Click(d, id));
            if (panel.m_nRunState != 1) {
                // A stretch of signal, so the scopes show what a run looks like.
                Samples tone(8192);
                for (std::size_t i = 0; i < tone.size(); ++i) {
                    tone[i] = static_cast<std::int16_t>((i / 40) % 2 != 0 ? 12000 : -12000);
                }
                PostBuffers(panel, WM_AUDIO_UPDATE, panel.m_AudioWizard.RunId(), {tone, tone});
                PostBuffers(panel, WM_AUDIO_PLAYED, panel.m_AudioWizard.RunId(), {tone, tone});
                driver.ProcessEvents();
            }
            const DiagramChecks checks(driver, d, CNRDlg::IDD);
            for (const std::string& fault : checks.All(NrDrawingStacks())) ADD_FAILURE() << fault;
            const std::string file = "149-nr-wizard-" + std::string(shot.name) + ".png";
            EXPECT_TRUE(driver.SaveScreenshot(d, (dir / file).string()));
            // A running state stops; the recording is not kept.
            if (panel.m_nRunState == 32) prompts_.QueueCancel();
            if (panel.m_nRunState == 72 || panel.m_nRunState == 32) {
                ASSERT_TRUE(driver.Click(d, 1083));
            }
        });
        sound.SetHoldBuffers(deviceOut, false);
        sound.ReleaseHeld(deviceOut);
    }
}

}  // namespace
}  // namespace kv::test
