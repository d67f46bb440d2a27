// The wizard's states through the echo-canceller panel on the simulated unit: every Tools command
// walked through its states by real clicks and file-dialog answers to the end of its run, with the
// panel showing at each step what the wizard's stand-in panel shows; Cancel, an empty Next, a
// failing wave device and a run that cannot start.
#include <gtest/gtest.h>

#include "panels/wizard/RunStates.h"
#include "panels/wizard/WizardCommands.h"
#include "platform/ui/DoubleClickTime.h"
#include "platform/ui/ModalRuntime.h"
#include "tests/panels/echo/AecWizardRig.h"
#include "tests/panels/WizardRunHelpers.h"

namespace kv::test {
namespace {

// The panel variant the model simulates, matching the Plug(514) each test starts with.
constexpr PanelVariant kPanel{PanelKind::EchoCanceller, 1, 514, 1};
// The route log a run's end sends: each point given back its own signal, in this order. Tests
// compare it whole when nothing else was logged since the last reading, or as the log's tail with
// EndsWith.
const std::string kResets = "9>9 10>10 3>3 4>4 5>5 6>6 11>11 12>12 13>13 14>14";

// The modes in which the engine runs a speaker; the tests expect m_bSpeakerRunning and a visible
// progress bar 1087 for exactly these.
bool Plays(int mode) { return mode == 0 || mode == 3 || mode == 4; }

// The size check comes first because text.size() - end.size() would wrap for a shorter text: "ab"
// against "abc" returns false without comparing.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

class AecWizardStatesTest : public AecWizardTest {
protected:
    // Drives command `c` from idle to its run, as the model does.
    void EnterRun(CDialog& d, CAECDlg& panel, const WizardCommandRow& c, WizardPanelModel& m) {
        // The shared walk clicks and answers dialogs as the command row says, and calls this check
        // so the panel is compared with the model along the way.
        test::EnterRun(driver, d, prompts_, voice, c, m, [&] { ExpectPanelAsModel(d, panel, m); });
    }

    // Counts file dialogs that were not open requests, that is save dialogs; prompts_ keeps every
    // dialog shown, so callers compare the count before and after a step.
    int SaveDialogs() const {
        int n = 0;
        for (const ShownPrompt& p : prompts_.Shown()) n += p.isFileDialog && !p.request.open ? 1 : 0;
        return n;
    }
};

// Each command runs twice, once stopped by a click on 1083 and once ended without a click, by its
// file's end or a posted end message; both ends must leave panel, model, unit and engine the same.
TEST_F(AecWizardStatesTest, EveryCommandWalksItsStatesToTheEndOfItsRun) {
    Plug(514);
    for (const WizardCommandRow& c : kWizardCommands) {
        for (bool byEndMessage : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "command " << c.menuId << (byEndMessage ? ", ended" : ", stopped"));
            const int playDevice = c.command == WizardCommand::PlayToAudioDevice ? pcSpeakers : deviceOut;
            sound.SetHoldBuffers(playDevice, true);  // the run plays on until the test lets it end
            const int opensBefore = sound.WaveOutOpens(playDevice);
            // A fresh model per pass, starting idle like the freshly opened panel; its file answer
            // is the same voice file the prompts give the panel.
            WizardPanelModel m(kPanel);
            m.fileAnswer = voice;
            Run([&](CAECDlg& panel, CDialog& d) {
                ExpectPanelAsModel(d, panel, m);
                UnitRoutes();
                EnterRun(d, panel, c, m);
                // The state the walk reached must be a run state of the table; its row says
                // whether stopping offers a copy.
                const RunStateRow row = *FindRunState(kPanel.kind, m.state);

                // The run: the routes of the rules, the engine as the state's mode says.
                EXPECT_EQ(UnitRoutes(false), ModelRoutes(m));
                const CAudioWizard& engine = panel.m_AudioWizard;
                EXPECT_EQ(engine.m_nMode.load(), m.mode);
                EXPECT_EQ(engine.m_strRecordFile, m.recordsToLast ? CPanelDlg::LastRecordingPath() : "");
                EXPECT_EQ(engine.m_strPlayFile, m.playFile);
                EXPECT_EQ(engine.m_strPlayDevice, m.playDevice);
                EXPECT_EQ(engine.m_bSpeakerRunning.load() != 0, Plays(m.mode));
                EXPECT_EQ(engine.m_bMicRunning.load() != 0, m.mode != 0);
                EXPECT_EQ(driver.Visible(d, 1087), Plays(m.mode));
                if (Plays(m.mode)) {
                    EXPECT_EQ(driver.ProgressRange(d, 1087), std::make_pair(0, 100));
                    // The engine opens the wave device asynchronously, so the panel's messages are
                    // pumped until the open count passes the one taken before this pass.
                    EXPECT_TRUE(PumpUntil([&] { return sound.WaveOutOpens(playDevice) > opensBefore; }));
                }
                // The menus are greyed: no Tools command gets through.
                EXPECT_FALSE(driver.MenuCommand(d, 32630));

                // A stop of such a run shows a save dialog for the copy; Cancel is queued before
                // it, so the dialog finds an answer and no copy is written.
                if (row.next == NextStep::StopAndCopy) prompts_.QueueCancel();
                const int dialogsBefore = SaveDialogs();
                if (!byEndMessage) {
                    ASSERT_TRUE(driver.Click(d, 1083));
                } else if (Plays(m.mode) && m.mode != 4) {
                    // The played file reaches its end: the engine says so itself.
                    sound.SetHoldBuffers(playDevice, false);
                    // Holding is turned off before the held buffers go, so the rest of the file is
                    // not held again and the engine reaches the end itself. Mode 4 plays but is
                    // ended by the posted message instead.
                    sound.ReleaseHeld(playDevice);
                    ASSERT_TRUE(PumpUntil([&] { return panel.m_nRunState == 0; }));
                } else {
                    PostEnd(panel, 0, engine.RunId());
                    ASSERT_TRUE(PumpUntil([&] { return panel.m_nRunState == 0; }));
                }
                // The model takes the run's end as the press of 1083 it models with RecordPlay,
                // whichever way the panel's run ended.
                m.RecordPlay();
                ExpectPanelAsModel(d, panel, m);
                // One save dialog for rows whose next step is StopAndCopy and none for the others,
                // whether the run was stopped or ended.
                EXPECT_EQ(SaveDialogs() - dialogsBefore, row.next == NextStep::StopAndCopy ? 1 : 0);
                EXPECT_TRUE(EndsWith(UnitRoutes(), kResets));
                EXPECT_FALSE(engine.m_bSpeakerRunning.load() || engine.m_bMicRunning.load());
                EXPECT_FALSE(driver.Visible(d, 1087));
            });
            sound.SetHoldBuffers(playDevice, false);
            sound.ReleaseHeld(playDevice);
        }
    }
}

// Cancel in each choosing state returns to idle; among these cases only those reached after a
// Next, where the playback is already routed, send the resets.
TEST_F(AecWizardStatesTest, CancelGoesIdleAndGivesBackAPlaybackAlreadyRouted) {
    struct Case {
        WizardCommand command;
        int nexts;      // presses of Next before Cancel
        int state;      // the choosing state Cancel is pressed in
        bool routesReset;
    } cases[] = {
        {WizardCommand::RecordInputs, 0, 1, false},
        {WizardCommand::Monitor, 0, 71, false},
        {WizardCommand::PlayToOutputs, 0, 21, false},
        {WizardCommand::PlayToInputsRecordOutputs, 1, 32, true},
        {WizardCommand::PlayToInputsMonitorOutputs, 1, 42, true},
    };
    Plug(514);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "cancel in " << c.state);
        WizardPanelModel m(kPanel);
        m.fileAnswer = voice;
        Run([&](CAECDlg& panel, CDialog& d) {
            if (CommandRow(c.command).choosesFile) prompts_.QueuePath(voice);
            ASSERT_TRUE(driver.MenuCommand(d, static_cast<UINT>(CommandRow(c.command).menuId)));
            m.Command(c.command);
            for (int i = 0; i < c.nexts; ++i) {
                ASSERT_TRUE(driver.Click(d, 1083));
                m.RecordPlay();
            }
            ASSERT_EQ(panel.m_nRunState, c.state);
            // The log is read here so the reading after Cancel holds only what Cancel sent.
            UnitRoutes();
            ASSERT_TRUE(driver.Click(d, 1101));
            m.Cancel();
            ExpectPanelAsModel(d, panel, m);
            EXPECT_EQ(UnitRoutes(), c.routesReset ? kResets : "");
            EXPECT_FALSE(panel.m_AudioWizard.m_bSpeakerRunning.load() || panel.m_AudioWizard.m_bMicRunning.load());
        });
    }
}

// Escape closes the panel while state 32 has the playback routed as 1>3 2>4; the close still sends
// the resets, and the program exits with code 0.
TEST_F(AecWizardStatesTest, ClosingTheWindowWhileChoosingGivesBackAPlaybackAlreadyRouted) {
    Plug(514);
    Run([&](CAECDlg& panel, CDialog& d) {
        prompts_.QueuePath(voice);
        ASSERT_TRUE(driver.MenuCommand(d, static_cast<UINT>(CommandRow(WizardCommand::PlayToInputsRecordOutputs).menuId)));
        ASSERT_TRUE(driver.Click(d, 1083));
        ASSERT_EQ(panel.m_nRunState, 32);
        ASSERT_EQ(UnitRoutes(false), "1>3 2>4");
        driver.PressKey(d, kv::testing::Key::Escape);
        EXPECT_EQ(UnitRoutes(), kResets);
    });
    EXPECT_EQ(driver.ExitCode(), std::optional<int>(0));
    ModalRuntime::Instance().Reset();
}

TEST_F(AecWizardStatesTest, NextWithNothingSelectedGoesIdleWithoutARun) {
    Plug(514);
    // Record inputs with both inputs de-selected; play to inputs with both outputs de-selected
    // after the playback was routed.
    Run([&](CAECDlg& panel, CDialog& d) {
        ASSERT_TRUE(driver.MenuCommand(d, 32630));
        // These two clicks take off both inputs, so Next finds nothing to record and must start no
        // run and send no route.
        ASSERT_TRUE(driver.Click(d, 1069));
        ASSERT_TRUE(driver.Click(d, 1073));
        UnitRoutes();
        ASSERT_TRUE(driver.Click(d, 1083));
        EXPECT_EQ(panel.m_nRunState, 0);
        EXPECT_EQ(driver.Text(d, 1083), "Exit");
        EXPECT_EQ(UnitRoutes(), "");
        EXPECT_FALSE(panel.m_AudioWizard.m_bMicRunning.load());

        prompts_.QueuePath(voice);
        ASSERT_TRUE(driver.MenuCommand(d, 32632));
        ASSERT_TRUE(driver.Click(d, 1083));
        // This command's first Next routes the playback before the outputs are chosen, so going
        // idle afterwards must give those routes back.
        EXPECT_EQ(UnitRoutes(), "1>3 2>4");
        ASSERT_TRUE(driver.Click(d, 1070));
        ASSERT_TRUE(driver.Click(d, 1072));
        ASSERT_TRUE(driver.Click(d, 1083));
        EXPECT_EQ(panel.m_nRunState, 0);
        EXPECT_EQ(UnitRoutes(), kResets);
        EXPECT_FALSE(panel.m_AudioWizard.m_bSpeakerRunning.load());
    });
}

// Each of these end codes, posted during run 62 of command 32656, ends it without any prompt,
// neither a copy dialog nor a box, and restores routes, menus and the Exit button.
TEST_F(AecWizardStatesTest, AFailingWaveDeviceEndsTheRunWithoutACopy) {
    Plug(514);
    for (WPARAM code : {WPARAM{102}, WPARAM{202}, WPARAM{203}}) {
        SCOPED_TRACE(code);
        Run([&](CAECDlg& panel, CDialog& d) {
            ASSERT_TRUE(driver.MenuCommand(d, 32656));
            ASSERT_TRUE(driver.Click(d, 1083));
            ASSERT_EQ(panel.m_nRunState, 62);
            UnitRoutes();
            prompts_.ClearShown();
            PostEnd(panel, code, panel.m_AudioWizard.RunId());
            ASSERT_TRUE(PumpUntil([&] { return panel.m_nRunState == 0; }));
            EXPECT_TRUE(prompts_.Shown().empty());
            EXPECT_EQ(UnitRoutes(), kResets);
            EXPECT_FALSE(panel.m_AudioWizard.m_bMicRunning.load());
            EXPECT_EQ(panel.m_Menu.GetMenuState(2, MF_BYPOSITION) & MF_GRAYED, 0u);
            EXPECT_EQ(driver.Text(d, 1083), "Exit");
            EXPECT_TRUE(driver.Visible(d, 1008));
        });
    }
}

// A playback file that cannot be opened: the engine shows its own box, and the panel goes idle
// with the routes of its Next given back.
TEST_F(AecWizardStatesTest, ARunThatCannotStartLeavesThePanelIdle) {
    Plug(514);
    const std::string missing = (root_ / "gone.wav").string();
    Run([&](CAECDlg& panel, CDialog& d) {
        prompts_.QueuePath(missing);
        ASSERT_TRUE(driver.MenuCommand(d, 32631));
        ASSERT_EQ(panel.m_nRunState, 21);
        UnitRoutes();
        prompts_.QueueButton(IDOK);  // the engine's own box
        ASSERT_TRUE(driver.Click(d, 1083));
        EXPECT_EQ(prompts_.Shown().back().text, "Unable to open file for playback:  \n" + missing);
        EXPECT_EQ(panel.m_nRunState, 0);
        EXPECT_EQ(driver.Text(d, 1083), "Exit");
        // The playback routes the Next set are given back.
        EXPECT_EQ(UnitRoutes(), "1>11 2>12 " + kResets);
        EXPECT_EQ(panel.m_Menu.GetMenuState(0, MF_BYPOSITION) & MF_GRAYED, 0u);
        EXPECT_FALSE(driver.Visible(d, 1087));
        EXPECT_FALSE(driver.Visible(d, 1144));
        EXPECT_TRUE(driver.Visible(d, 1082));
    });
}

// A double click on "Stop": the first click stops the playback and the button reads "Exit" under
// the pointer; the second click of the same double click must not end the program. A click once
// the double-click time has passed is Exit again.
TEST_F(AecWizardStatesTest, ADoubleClickOnStopStopsThePlaybackAndEndsNothing) {
    Plug(514);
    sound.SetHoldBuffers(deviceOut, true);  // the playback plays on until it is stopped
    const auto playOnOutputs = [&](CAECDlg& panel, CDialog& d) {
        prompts_.QueuePath(voice);
        ASSERT_TRUE(driver.MenuCommand(d, 32631));
        ASSERT_TRUE(driver.Click(d, 1083));
        ASSERT_EQ(panel.m_nRunState, 22);
        ASSERT_EQ(driver.Text(d, 1083), "Stop");
    };
    // A double click, or two plain clicks with the clock not moved between them, must only stop
    // the playback and leave the program running.
    for (bool doubleClick : {true, false}) {
        SCOPED_TRACE(doubleClick ? "a double click" : "two clicks");
        Run([&](CAECDlg& panel, CDialog& d) {
            playOnOutputs(panel, d);
            if (doubleClick) {
                ASSERT_TRUE(driver.DoubleClick(d, 1083));
            } else {
                ASSERT_TRUE(driver.Click(d, 1083));
                ASSERT_TRUE(driver.Click(d, 1083));
            }
            EXPECT_FALSE(driver.ExitCode());
            EXPECT_EQ(panel.m_nRunState, 0);
            EXPECT_EQ(driver.Text(d, 1083), "Exit");
            EXPECT_FALSE(panel.m_AudioWizard.m_bSpeakerRunning.load());
        });
        ASSERT_FALSE(driver.ExitCode());
    }
    Run([&](CAECDlg& panel, CDialog& d) {
        playOnOutputs(panel, d);
        ASSERT_TRUE(driver.Click(d, 1083));
        // Moving the test clock on by the double-click time makes the next click a new one, taken
        // as Exit, which ends the program with code 0.
        rig->clock.Advance(std::chrono::milliseconds(GetDoubleClickTime()));
        ASSERT_TRUE(driver.Click(d, 1083));
    });
    EXPECT_EQ(driver.ExitCode(), std::optional<int>(0));
    ModalRuntime::Instance().Reset();
    sound.SetHoldBuffers(deviceOut, false);
    sound.ReleaseHeld(deviceOut);
}

TEST_F(AecWizardStatesTest, PlayingToThePcOffersTheLastRecordingHidesThePinsAndSetsNoRoute) {
    Plug(514);
    sound.SetHoldBuffers(pcSpeakers, true);
    Run([&](CAECDlg& panel, CDialog& d) {
        UnitRoutes();
        // The pin lists give way to the run.
        ASSERT_TRUE(driver.MenuCommand(d, 32669));
        ASSERT_TRUE(driver.Visible(d, 1208));
        const int speakerOpens = sound.WaveOutOpens(pcSpeakers);
        const int deviceOpens = sound.WaveOutOpens(deviceOut);
        prompts_.QueuePath(voice);
        ASSERT_TRUE(driver.MenuCommand(d, 32635));
        EXPECT_EQ(prompts_.Shown().back().request.initialName, CPanelDlg::LastRecordingPath());
        EXPECT_TRUE(prompts_.Shown().back().request.open);
        EXPECT_EQ(panel.m_nRunState, 11);
        EXPECT_EQ(driver.Text(d, 1080), "Use Stop button to stop playback");
        EXPECT_EQ(UnitRoutes(), "");
        EXPECT_FALSE(driver.Visible(d, 1208));
        EXPECT_FALSE(driver.Visible(d, 1209));
        EXPECT_EQ(driver.MenuState(d, 32669) & MF_CHECKED, 0u);
        // One new open on the PC speakers and none on the unit's output: the file plays on the PC,
        // with no route on the unit.
        ASSERT_TRUE(PumpUntil([&] { return sound.WaveOutOpens(pcSpeakers) == speakerOpens + 1; }));
        EXPECT_EQ(sound.WaveOutOpens(deviceOut), deviceOpens);
        sound.SetHoldBuffers(pcSpeakers, false);
        sound.ReleaseHeld(pcSpeakers);
        ASSERT_TRUE(PumpUntil([&] { return panel.m_nRunState == 0; }));
        // The next playback offers the file played last.
        prompts_.QueueCancel();
        ASSERT_TRUE(driver.MenuCommand(d, 32635));
        EXPECT_EQ(prompts_.Shown().back().request.initialName, voice);
        EXPECT_EQ(driver.Text(d, 1080), "");
        EXPECT_EQ(panel.m_nRunState, 0);
    });
}

// The far-end delay run as its measurement starts it: its own routes, mode and state 82, started
// through the frame. Its end stops the run, evaluates the recording, and leaves the panel idle.
class DelayRunPanel : public CAECDlg {
public:
    using CAECDlg::CAECDlg;
    // Sets up the run as the delay measurement does: record points 1 and 2, routes 1>9, 1>11 and
    // 4>10, a two-channel recording in record mode, state 82; returns StartEngine's result.
    bool StartDelayRun(const std::string& recording) {
        m_Selection = {};
        m_Selection.m_bRecordPoint[1] = m_Selection.m_bRecordPoint[2] = true;
        m_Selection.m_nRecordPoints = 2;
        ConnectPoints(1, 9);
        ConnectPoints(1, 11);
        ConnectPoints(4, 10);
        m_AudioWizard.m_nMode = AUDIO_MODE_RECORD;
        m_AudioWizard.m_strRecordFile = recording;
        m_AudioWizard.m_nChannels = 2;
        m_nRunState = 82;
        return StartEngine();
    }
    int measured = 0;
    // Both start true so a MeasureDelay that never ran cannot pass the EXPECT_FALSE checks on
    // them.
    bool runningWhenMeasured = true;
    bool menusGreyedWhenMeasured = true;

protected:
    // Records instead of measuring the panel's state at the call: the test expects the microphone
    // stopped and the menus no longer greyed by then.
    void MeasureDelay() override {
        ++measured;
        runningWhenMeasured = m_AudioWizard.m_bMicRunning.load() != 0;
        menusGreyedWhenMeasured = (m_Menu.GetMenuState(2, MF_BYPOSITION) & MF_GRAYED) != 0;
    }
};

TEST_F(AecWizardStatesTest, TheFarEndDelayRunEndsInItsMeasurement) {
    Plug(514);
    for (bool byEndMessage : {false, true}) {
        SCOPED_TRACE(byEndMessage ? "ended" : "stopped");
        DelayRunPanel panel(nullptr);
        driver.OnNextModal([&](CDialog& d) {
            UnitRoutes();
            ASSERT_TRUE(panel.StartDelayRun((root_ / "delay.wav").string()));
            EXPECT_EQ(UnitRoutes(), "1>9 1>11 4>10");
            EXPECT_EQ(panel.m_Menu.GetMenuState(2, MF_BYPOSITION) & MF_GRAYED, MF_GRAYED);
            const int run = panel.m_AudioWizard.RunId();
            if (byEndMessage) {
                PostEnd(panel, 0, run);
                ASSERT_TRUE(PumpUntil([&] { return panel.m_nRunState == 0; }));
            } else {
                ASSERT_TRUE(driver.Click(d, 1083));
            }
            EXPECT_EQ(panel.measured, 1);
            EXPECT_FALSE(panel.runningWhenMeasured);
            EXPECT_FALSE(panel.menusGreyedWhenMeasured);
            EXPECT_EQ(UnitRoutes(), kResets);
            EXPECT_EQ(panel.m_nRunState, 0);
            EXPECT_EQ(driver.Text(d, 1083), "Exit");
            // Its end message once more, late: nothing is measured again.
            PostEnd(panel, 0, run);
            driver.ProcessEvents();
            EXPECT_EQ(panel.measured, 1);
            // Ends the modal loop so DoModal returns and the next pass builds its own panel.
            d.EndDialog(1);
        });
        panel.DoModal();
    }
}

}  // namespace
}  // namespace kv::test
