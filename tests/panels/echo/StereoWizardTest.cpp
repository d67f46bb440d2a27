// The record and play wizard through the stereo echo-canceller panel on the simulated unit, for
// 517 and the car variant 531: every command walked through its states against the wizard's
// stand-in panel, the two-point limit with its boxes, the car's left microphone, and the scope
// feed of a recording and of monitoring.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "audio/AudioMessages.h"
#include "panels/wizard/RunStates.h"
#include "panels/echo/StereoControls.h"
#include "panels/wizard/WizardCommands.h"
#include "tests/panels/DiagramChecks.h"
#include "tests/panels/echo/StereoDrawingStacks.h"
#include "tests/panels/echo/StereoPanelRig.h"
#include "tests/panels/WizardRunHelpers.h"
#include "tests/panels/WizardTestOf.h"

namespace kv::test {
namespace {

using namespace stereo;

class StereoWizardTest : public WizardTestOf<StereoPanelTest> {
protected:
    // The panel shows what the wizard's stand-in panel shows: its seven points and scopes, Back,
    // Save, Cancel, "Use USB Audio" and the speakers' connection.
    void ExpectPanelAsModel(CDialog& d, CStereoAECDlg& panel, const WizardPanelModel& m) {
        static constexpr int kShown[] = {1069, 1070, 1073, 1072, 1075, 1076, 1077, 1142, 1144, 1145, 1143, 1146, 1147,
                                         1149, 1008, 1082, 1101, 1095, 1193, 1191, 1192};
        static constexpr int kTipped[] = {1069, 1070, 1073, 1072, 1075, 1076, 1077,
                                          1142, 1144, 1145, 1143, 1146, 1147, 1149};
        static constexpr int kPictured[] = {1069, 1070, 1073, 1072, 1075, 1076, 1077};
        test::ExpectPanelAsModel(driver, d, panel, m, {kShown, kTipped, kPictured});
    }
    // Command `c` from idle to its run, as the model does.
    void EnterRun(CDialog& d, CStereoAECDlg& panel, const WizardCommandRow& c, WizardPanelModel& m) {
        test::EnterRun(driver, d, prompts_, voice, c, m, [&] { ExpectPanelAsModel(d, panel, m); });
    }
    static std::vector<std::int16_t> Constant(std::int16_t value) { return std::vector<std::int16_t>(8192, value); }
    // A buffer of a tone at `hertz` for 16 kHz.
    static std::vector<std::int16_t> Tone(double hertz) {
        std::vector<std::int16_t> samples(8192);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            samples[i] = static_cast<std::int16_t>(12000 * std::sin(2 * 3.14159265358979 * hertz * static_cast<double>(i) / 16000));
        }
        return samples;
    }
};

TEST_F(StereoWizardTest, EveryCommandWalksItsStatesToTheEndOfItsRun) {
    for (std::uint16_t algorithm : {517, 531}) {
        Plug(algorithm);
        const PanelVariant variant{PanelKind::StereoEchoCanceller, 1, algorithm, TheSetup().NumChannels};
        for (const WizardCommandRow& c : kWizardCommands) {
            SCOPED_TRACE(::testing::Message() << algorithm << ", command " << c.menuId);
            const int playDevice = c.command == WizardCommand::PlayToAudioDevice ? pcSpeakers : deviceOut;
            sound.SetHoldBuffers(playDevice, true);  // the run plays on until it is stopped
            WizardPanelModel m(variant);
            m.fileAnswer = voice;
            Run([&](CStereoAECDlg& panel, CDialog& d) {
                ExpectPanelAsModel(d, panel, m);
                UnitRoutes();
                EnterRun(d, panel, c, m);
                // The routes of the rules, the engine as the state's mode says, and "Stop" once
                // the run goes.
                EXPECT_EQ(UnitRoutes(false), ModelRoutesWithoutResets(m));
                EXPECT_EQ(panel.m_AudioWizard.m_nMode.load(), m.mode);
                EXPECT_EQ(panel.m_AudioWizard.m_strPlayDevice, m.playDevice);
                EXPECT_EQ(driver.Text(d, 1083), "Stop");
                if (FindRunState(variant.kind, m.state)->next == NextStep::StopAndCopy) prompts_.QueueCancel();
                ASSERT_TRUE(driver.Click(d, 1083));
                m.RecordPlay();
                ExpectPanelAsModel(d, panel, m);
                EXPECT_FALSE(panel.m_AudioWizard.m_bSpeakerRunning.load() || panel.m_AudioWizard.m_bMicRunning.load());
            });
            sound.SetHoldBuffers(playDevice, false);
            sound.ReleaseHeld(playDevice);
        }
    }
}

TEST_F(StereoWizardTest, AThirdPointIsRefusedWithTheBoxOfItsSide) {
    struct Row {
        WizardCommand command;
        int third;  // a point not selected when the choice opens
        const char* caption;
        const char* text;
    };
    const Row rows[] = {
        {WizardCommand::RecordInputs, kAudioInRightPoint, "Record Inputs",
         "You can record up to two channels at a time.\nYou can de-select a selected test point, and then select "
         "this point instead.   "},
        {WizardCommand::RecordOutputs, kSpeaker2Point, "Record Inputs",
         "You can record up to two channels at a time.\nYou can de-select a selected test point, and then select "
         "this point instead.   "},
        {WizardCommand::PlayToOutputs, kSpeaker2Point, "Play Outputs",
         "You can play up to two channels at a time.\nYou can de-select a selected play point, and then select this "
         "point instead.   "},
    };
    Plug(517);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.caption);
        Run([&](CStereoAECDlg& panel, CDialog& d) {
            const WizardCommandRow& c = CommandRow(row.command);
            if (c.choosesFile) prompts_.QueuePath(voice);
            ASSERT_TRUE(driver.MenuCommand(d, static_cast<UINT>(c.menuId)));
            const WizardSelection before = panel.m_Selection;
            const HICON look = driver.Icon(d, row.third);
            prompts_.QueueButton(IDOK);
            ASSERT_TRUE(driver.Click(d, row.third));
            ASSERT_FALSE(prompts_.Shown().empty());
            EXPECT_EQ(prompts_.Shown().back().title, row.caption);
            EXPECT_EQ(prompts_.Shown().back().text, row.text);
            EXPECT_EQ(panel.m_Selection, before);
            EXPECT_EQ(driver.Icon(d, row.third), look);
            ASSERT_TRUE(driver.Click(d, 1101));
        });
    }
}

TEST_F(StereoWizardTest, TheCarsLeftMicrophoneIsAnInputToRecordAndTheStereosIsNone) {
    for (std::uint16_t algorithm : {517, 531}) {
        SCOPED_TRACE(algorithm);
        Plug(algorithm);
        Run([&](CStereoAECDlg& panel, CDialog& d) {
            ASSERT_TRUE(driver.MenuCommand(d, 32630));
            EXPECT_EQ(driver.Visible(d, kSecondMicrophonePoint), algorithm == 531);
            if (algorithm == 517) return;
            // Record the left microphone (test point 3) instead of Audio In - Left.
            ASSERT_TRUE(driver.Click(d, kAudioInLeftPoint));
            ASSERT_TRUE(driver.Click(d, kSecondMicrophonePoint));
            UnitRoutes();
            ASSERT_TRUE(driver.Click(d, 1083));
            EXPECT_EQ(UnitRoutes(false), "4>9 3>10");
            EXPECT_EQ(panel.m_nRunState, 2);
            EXPECT_TRUE(driver.Visible(d, kSecondMicrophoneScope));
            prompts_.QueueCancel();
            ASSERT_TRUE(driver.Click(d, 1083));
        });
    }
}

TEST_F(StereoWizardTest, RecordedBuffersGoToTheScopesOfTheirPointsAndMonitoringToTheOneMonitored) {
    Plug(517);
    // The unit's own recording comes slowly, so that it cannot scroll the test's buffers out of
    // the scopes however slow the machine; the engine waits for it at the real pace, so that it
    // never takes the slow microphone for a silent one.
    FastSoundClock realPace(1000);
    sound.SetCapturePeriodUs(100000);
    Run([&](CStereoAECDlg& panel, CDialog& d) {
        // Audio In - Left and the microphone: left channel and right channel.
        ASSERT_TRUE(driver.MenuCommand(d, 32630));
        ASSERT_TRUE(driver.Click(d, 1083));
        int run = panel.m_AudioWizard.RunId();
        PostBuffers(panel, WM_AUDIO_UPDATE, run, {Constant(12000), Constant(-12000)});
        driver.ProcessEvents();
        EXPECT_TRUE(ScopeShows(panel, kAudioInLeftScope, 12000));
        EXPECT_TRUE(ScopeShows(panel, kMicrophoneScope, -12000));
        EXPECT_FALSE(ScopeShows(panel, kAudioInLeftScope, -12000));
        prompts_.QueueCancel();
        ASSERT_TRUE(driver.Click(d, 1083));

        // Monitoring the right speaker: its scope shows, and takes the buffers.
        ASSERT_TRUE(driver.MenuCommand(d, 32657));
        ASSERT_TRUE(driver.Click(d, kSpeaker2Point));
        UnitRoutes();
        ASSERT_TRUE(driver.Click(d, 1083));
        ASSERT_EQ(panel.m_nRunState, 72);
        EXPECT_EQ(UnitRoutes(false), "13>9 13>10");
        EXPECT_TRUE(driver.Visible(d, kSpeaker2Scope));
        run = panel.m_AudioWizard.RunId();
        PostBuffers(panel, WM_AUDIO_UPDATE, run, {Constant(8000)});
        driver.ProcessEvents();
        EXPECT_TRUE(ScopeShows(panel, kSpeaker2Scope, 8000));
        ASSERT_TRUE(driver.Click(d, 1083));
    });
}

// The points and scopes lie on their wires in every state, and nothing else gets in the way.
TEST_F(StereoWizardTest, EveryStateOfEveryCommandIsOnTheGridUnclippedAndConnected) {
    const std::filesystem::path dir(KV_SCREENSHOT_DIR);
    std::filesystem::create_directories(dir);
    for (std::uint16_t algorithm : {517, 531}) {
        Plug(algorithm);
        const PanelVariant variant{PanelKind::StereoEchoCanceller, 1, algorithm, TheSetup().NumChannels};
        for (const WizardCommandRow& c : kWizardCommands) {
            SCOPED_TRACE(::testing::Message() << algorithm << ", command " << c.menuId);
            sound.SetHoldBuffers(deviceOut, true);
            sound.SetHoldBuffers(pcSpeakers, true);
            Run([&](CStereoAECDlg& panel, CDialog& d) {
                const DiagramChecks checks(driver, d, CStereoAECDlg::IDD);
                const auto shoot = [&](const std::string& state) {
                    for (const std::string& fault : checks.All(StereoDrawingStacks())) ADD_FAILURE() << state << ": " << fault;
                    if (c.command == WizardCommand::RecordInputs || c.command == WizardCommand::PlayToInputsMonitorOutputs) {
                        const std::string name = "163-stereo-" + std::to_string(algorithm) + "-wizard-" + state + ".png";
                        EXPECT_TRUE(driver.SaveScreenshot(d, (dir / name).string()));
                    }
                };
                if (c.choosesFile) prompts_.QueuePath(voice);
                ASSERT_TRUE(driver.MenuCommand(d, static_cast<UINT>(c.menuId)));
                WizardPanelModel m(variant);
                m.fileAnswer = voice;
                m.Command(c.command);
                while (FindRunState(variant.kind, m.state)->phase == RunPhase::Choosing) {
                    shoot(std::to_string(m.state));
                    ASSERT_TRUE(driver.Click(d, 1083));
                    m.RecordPlay();
                }
                // What the running scopes show once the engine's first buffers are in.
                for (UINT message : {WM_AUDIO_UPDATE, WM_AUDIO_PLAYED}) {
                    PostBuffers(panel, message, panel.m_AudioWizard.RunId(), {Tone(300), Tone(700)});
                }
                driver.ProcessEvents();
                shoot(std::to_string(m.state));
                if (FindRunState(variant.kind, m.state)->next == NextStep::StopAndCopy) prompts_.QueueCancel();
                ASSERT_TRUE(driver.Click(d, 1083));
            });
            sound.SetHoldBuffers(deviceOut, false);
            sound.ReleaseHeld(deviceOut);
            sound.SetHoldBuffers(pcSpeakers, false);
            sound.ReleaseHeld(pcSpeakers);
        }
    }
}

}  // namespace
}  // namespace kv::test
