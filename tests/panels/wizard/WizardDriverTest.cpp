// The wizard's states driven through a stand-in panel: every command of every routing panel
// walked through its states by the table, the plans of the echo canceller's steps, the
// differences of the other panels, late end messages and the mends of the stop and cancel paths.

#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "panels/frame/AudioRunGuard.h"
#include "panels/wizard/RecordingCopyName.h"
#include "panels/wizard/RunStates.h"
#include "panels/wizard/WizardTexts.h"
#include "tests/panels/WizardPanelModel.h"
#include "tests/panels/wizard/WizardRuleText.h"
#include "tests/panels/wizard/WizardVariants.h"
#include "tests/support/LocalTime.h"

namespace kv::test {
namespace {

// Drives the wizard end to end through WizardPanelModel, which applies the plans of PlanCommand,
// PlanRecordPlay, PlanCancelRun and PlanAudioFinished and keeps the state, looks, routes and an
// events text. The parameterized tests walk every command of kWizardCommands on six panel variants
// and check each state reached against its kRunStates row. The checks cover phase, button, next
// state, whether playback was routed and whether a copy follows. The fixed tests pin exact plan
// texts, per-panel differences, failure codes, the run guard and the copy name. ClearEvents before
// the step under test keeps earlier events out of each comparison.
const char* kFile = "/x/voice.test.wav";

// What a phase shows: Back and Save only while idle, Cancel only while choosing, the File and
// Tools menus greyed while a run goes on (a run being stopped has them back before any dialog).
struct PhaseLooks {
    RunPhase phase;
    bool backAndSaveShown;
    bool cancelShown;
    bool menusGreyed;
};

// clang-format off
constexpr PhaseLooks kPhaseLooks[] = {
    {RunPhase::Idle,     true,  false, false},
    {RunPhase::Choosing, false, true,  false},
    {RunPhase::Running,  false, false, true},
    {RunPhase::Ending,   false, false, false},
};
// clang-format on

const PhaseLooks& LooksOfPhase(RunPhase phase) {
    for (const PhaseLooks& looks : kPhaseLooks) {
        if (looks.phase == phase) return looks;
    }
    // A phase missing from kPhaseLooks falls back to the Idle row, so such a phase would be
    // checked against idle looks.
    return kPhaseLooks[0];
}

// Asserts that the model's state has a row for its panel, then checks the looks of that row's
// phase.
void ExpectLooksOfRow(const WizardPanelModel& m) {
    const auto row = FindRunState(m.variant.kind, m.state);
    ASSERT_TRUE(row) << "state " << m.state;
    const PhaseLooks& looks = LooksOfPhase(row->phase);
    // A row with no button leaves the button unchecked, since that state keeps whatever button it
    // had.
    if (row->button) {
        EXPECT_EQ(m.button, row->button) << "state " << m.state;
    }
    EXPECT_EQ(m.Shown(1008), looks.backAndSaveShown) << "state " << m.state;
    EXPECT_EQ(m.Shown(1082), looks.backAndSaveShown) << "state " << m.state;
    // Each panel kind has its own Cancel control, taken from TextsOf.
    EXPECT_EQ(m.Shown(TextsOf(m.variant.kind).cancelButton), looks.cancelShown) << "state " << m.state;
    EXPECT_EQ(m.menusGreyed, looks.menusGreyed) << "state " << m.state;
}

class EveryPanel : public ::testing::TestWithParam<PanelVariant> {};

// Each command is run three times, once per way of ending. A run can go through up to four
// Choosing states, checking at each one that Next leads to the row's nextState, until it reaches
// Running.
TEST_P(EveryPanel, EveryCommandWalksItsStatesByTheTable) {
    const PanelVariant variant = GetParam();
    std::set<int> visited;
    int run = 0;
    // How each run ends: Stop, the end of the played file, or a recording device that stopped
    // delivering (the engine has completed the recording, so a recording is offered for a copy
    // as at Stop).
    struct End {
        const char* name;
        std::optional<std::uintptr_t> code;  // none: Stop
    };
    constexpr End kEnds[] = {{"stopped", std::nullopt}, {"played to the end", 0}, {"recording device stopped", 204}};
    // 21 runs are expected below, so kWizardCommands must hold seven commands for every variant:
    // seven commands times three ends.
    for (const WizardCommandRow& c : kWizardCommands) {
        for (const End& end : kEnds) {
            SCOPED_TRACE(testing::Message() << "command to " << c.state << ", " << end.name);
            WizardPanelModel m(variant);
            m.fileAnswer = kFile;
            m.Command(c.command);
            ASSERT_EQ(m.state, c.state);
            for (int step = 0; step < 4; ++step) {
                visited.insert(m.state);
                ExpectLooksOfRow(m);
                const auto row = FindRunState(variant.kind, m.state);
                ASSERT_TRUE(row);
                // Looks are checked in every state, but only a Choosing state takes another Next;
                // the first other phase ends the walk.
                if (row->phase != RunPhase::Choosing) break;
                m.RecordPlay();
                EXPECT_EQ(m.state, row->nextState);
            }
            const auto row = FindRunState(variant.kind, m.state);
            // Reaching anything but Running here means the chain was longer than four steps or
            // fell back to idle.
            ASSERT_EQ(row->phase, RunPhase::Running);
            EXPECT_NE(m.Events().find("start"), std::string::npos);
            m.ClearEvents();
            // While a run goes on, RecordPlay acts as Stop; a code ends the run as an end message
            // from the engine would.
            if (end.code) {
                m.AudioFinished(*end.code);
            } else {
                m.RecordPlay();
            }
            // A copy event must appear exactly when the row's next step is StopAndCopy. The copy
            // must be offered with the state at kRunStateEnding, which dialogState keeps.
            const bool copies = row->next == NextStep::StopAndCopy;
            EXPECT_EQ(m.Events().find("copy") != std::string::npos, copies) << m.Events();
            if (copies) {
                EXPECT_EQ(m.dialogState, kRunStateEnding);
            }
            EXPECT_EQ(m.state, 0);
            ExpectLooksOfRow(m);
            ++run;
        }
    }
    // Every state of the panel's rows was walked, but the delay run, which is not the wizard's.
    std::set<int> rows;
    // The expected set holds the panel's own rows except the delay run 82, the ending state and
    // idle. 0 is also dropped from visited, so idle never counts on either side.
    for (const RunStateRow& r : kRunStates) {
        if ((r.panels & PanelBit(variant.kind)) != 0 && r.state != 82 && r.state != kRunStateEnding &&
            r.state != 0) {
            rows.insert(r.state);
        }
    }
    visited.erase(0);
    EXPECT_EQ(visited, rows);
    // The number of commands times the three ends.
    EXPECT_EQ(run, 21);
}

// Cancel is tried after zero and after one Next from each command, whenever the model is still
// choosing. Only rows marked playbackRouted expect the routes to be reset before the view.
TEST_P(EveryPanel, CancelInEveryChoosingStateGoesIdleAndResetsPlaybackRoutesOnlyWhereSet) {
    const PanelVariant variant = GetParam();
    for (const WizardCommandRow& c : kWizardCommands) {
        for (int nexts = 0; nexts < 2; ++nexts) {
            WizardPanelModel m(variant);
            m.fileAnswer = kFile;
            m.Command(c.command);
            // Stops early once a Next leaves the Choosing phase; that case is then skipped below.
            for (int i = 0; i < nexts && FindRunState(variant.kind, m.state)->phase == RunPhase::Choosing; ++i) {
                m.RecordPlay();
            }
            const auto row = FindRunState(variant.kind, m.state);
            if (row->phase != RunPhase::Choosing) continue;
            SCOPED_TRACE(testing::Message() << "cancel in " << m.state);
            m.ClearEvents();
            m.Cancel();
            EXPECT_EQ(m.state, 0);
            EXPECT_EQ(m.Events(), row->playbackRouted ? "reset routes, reset view" : "reset view");
            ExpectLooksOfRow(m);
        }
    }
}

TEST_P(EveryPanel, NothingHappensWhereNoRowSaysSo) {
    WizardPanelModel m(GetParam());
    // Idle: no Cancel, no end message; a late end message must not end the program.
    EXPECT_TRUE(PlanCancelRun(m.Context()).Empty());
    EXPECT_TRUE(PlanAudioFinished(m.Context(), m.selection, 0).Empty());
    EXPECT_EQ(PlanText(PlanRecordPlay(m.Context(), m.selection)), "exit\n");
    // Choosing: an end message neither starts nor ends anything.
    m.Command(WizardCommand::RecordOutputs);
    EXPECT_TRUE(PlanAudioFinished(m.Context(), m.selection, 0).Empty());
    EXPECT_TRUE(PlanAudioFinished(m.Context(), m.selection, 202).Empty());
    // While a run is being stopped (a copy dialog open), neither 1083 nor an end message acts.
    WizardContext ending = m.Context();
    // The state is forced to kRunStateEnding, so Next, an end message, Cancel and a new command
    // must all plan nothing until the copy dialog closes.
    ending.runState = kRunStateEnding;
    EXPECT_TRUE(PlanRecordPlay(ending, m.selection).Empty());
    EXPECT_TRUE(PlanAudioFinished(ending, m.selection, 0).Empty());
    EXPECT_TRUE(PlanCancelRun(ending).Empty());
    EXPECT_TRUE(PlanCommand(ending, m.selection, WizardCommand::Monitor).Empty());
    // A state the panel does not have.
    WizardContext unknown = m.Context();
    // 5 has no row for any of these panels, so Next there must plan nothing.
    unknown.runState = 5;
    EXPECT_TRUE(PlanRecordPlay(unknown, m.selection).Empty());
}

// The names must be unique, so the two noise-reduction variants must differ in channels and the
// two stereo variants in algorithm.
INSTANTIATE_TEST_SUITE_P(Panels, EveryPanel,
                         ::testing::Values(kAec1, kMixer, kNr4, kNr2, kStereo517, kStereo531),
                         [](const auto& info) {
                             const PanelVariant& v = info.param;
                             switch (v.kind) {
                             case PanelKind::EchoCanceller: return std::string("EchoCanceller");
                             case PanelKind::Mixer: return std::string("Mixer");
                             case PanelKind::NoiseReduction: return "NoiseReduction" + std::to_string(v.channels);
                             case PanelKind::StereoEchoCanceller: return "Stereo" + std::to_string(v.algorithm);
                             }
                             return std::string();
                         });

// The plan text lists steps in the order they are applied. Routes 5>9 6>10 for points 0 and 2
// match the AecInputsChannel2 row of the route table.
TEST(EchoCancellerWizard, RecordInputsNextStopSaysWhatTheSpecifiedStepsSay) {
    WizardPanelModel m({PanelKind::EchoCanceller, 2});
    WizardPlan enter = PlanCommand(m.Context(), m.selection, WizardCommand::RecordInputs);
    EXPECT_EQ(PlanText(enter),
              "looks: 1069 143 shown; 1070 hidden; 1072 hidden; 1073 143 shown; 1087 hidden; 1095 hidden; "
              "1097 hidden; 1141 hidden; 1191 hidden; 1192 hidden; 1193 hidden\n"
              "status: You can de-select inputs you don't want to record. Click the Next--> button to start recording\n"
              "select: r0,2 p #2/0\n"
              "state: 1\n"
              "looks: 1008 hidden; 1082 hidden; 1101 shown\n"
              "button: Next-->\n");
    // Run applies the plan to the model, so the next plan starts from state 1 with the selection
    // it set.
    m.Run(enter);
    EXPECT_EQ(PlanText(PlanRecordPlay(m.Context(), m.selection)),
              "status: Use Stop button to stop recording\n"
              "button: Stop\n"
              "state: 2\n"
              "looks: 1069 hidden tip=\"\"; 1073 hidden tip=\"\"; "
              "1142 tip=\"Signal is recorded to the left channel of the wav file.\"; "
              "1145 tip=\"Signal is recorded to the right channel of the wav file.\"\n"
              "mode: 1\n"
              "record to last\n"
              "routes: 5>9 6>10\n"
              "start run\n");
    m.RecordPlay();
    // Stop from state 2 sets the state to -1 before stopping, so the copy and the view reset
    // follow in that state.
    EXPECT_EQ(PlanText(PlanRecordPlay(m.Context(), m.selection)),
              "state: -1\n"
              "stop run\n"
              "status: Select File to save the recording\n"
              "copy\n"
              "reset run view\n");
}

// Copies the model's accumulated routes into an effects value to print them with RoutesOf. Routes
// add up across steps, as PlayToInputsAndRecordOutputs shows.
std::string Sent(const WizardPanelModel& m) {
    WizardEffects fx;
    fx.routes = m.routes;
    return RoutesOf(fx);
}

// Click(0) unselects point 0 and leaves point 2, which kAec1 routes as 4, so a one-point recording
// sends only 4>9.
TEST(EchoCancellerWizard, OneInputRecordedIntoAMonoFile) {
    WizardPanelModel m(kAec1);
    m.Command(WizardCommand::RecordInputs);
    m.Click(0);
    m.RecordPlay();
    EXPECT_EQ(m.Tip(1145), "Recording into a mono wav file.");
    EXPECT_EQ(m.Tip(1142), "");
    EXPECT_EQ(Sent(m), "4>9");
    EXPECT_EQ(m.selection.m_nRecordPoints, 1);
}

// Playback routes 1>3 2>4 go out at the first Next (state 32). The record routes 11>9 12>10, as in
// AecOutputsChannel1, are added at the second Next, which starts the run in mode 3.
TEST(EchoCancellerWizard, PlayToInputsAndRecordOutputs) {
    WizardPanelModel m(kAec1);
    m.fileAnswer = kFile;
    m.Command(WizardCommand::PlayToInputsRecordOutputs);
    // Entering the command produces a single uncheck event.
    EXPECT_EQ(m.Events(), "uncheck");
    EXPECT_EQ(m.state, 31);
    EXPECT_EQ(m.Icon(1069), kIconPlaySelected);
    EXPECT_EQ(m.Icon(1073), kIconPlaySelected);
    EXPECT_TRUE(m.Shown(1069) && m.Shown(1073) && !m.Shown(1070) && !m.Shown(1072));
    EXPECT_EQ(m.playFile, kFile);
    EXPECT_EQ(m.playDevice, "Orvl KV210");
    EXPECT_EQ(m.status, "You can de-select playback point(s).  Click the Next--> button");

    m.RecordPlay();
    EXPECT_EQ(m.state, 32);
    EXPECT_EQ(Sent(m), "1>3 2>4");
    EXPECT_EQ(m.Icon(1070), kIconRecordSelected);
    EXPECT_EQ(m.Icon(1072), kIconRecordSelected);
    EXPECT_EQ(m.Tip(1070), "Recording Point 1");
    EXPECT_EQ(m.Tip(1072), "Recording Point 2");
    // The first Next turns the record selection to the other two points, 1 and 3, and keeps
    // playback points 0 and 2.
    EXPECT_EQ(Describe(m.selection), "r1,3 p0,2 #2/2");

    m.RecordPlay();
    EXPECT_EQ(m.state, 33);
    EXPECT_EQ(m.mode, 3);
    EXPECT_TRUE(m.recordsToLast);
    EXPECT_EQ(Sent(m), "1>3 2>4 11>9 12>10");
    EXPECT_EQ(m.button, "Stop");
    EXPECT_EQ(m.status, "Use Stop button to stop playback and recording.");
}

// From state 1, the command skips choosing and runs at once in state 11 with mode 0, no play
// device and no route.
TEST(EchoCancellerWizard, PlayToTheComputersDeviceSendsNoRouteAndShowsNoPoint) {
    WizardPanelModel m(kAec1);
    m.Command(WizardCommand::RecordInputs);
    m.fileAnswer = kFile;
    // Routes from the record command are cleared, so the empty check below sees only this
    // command's routes.
    m.routes.clear();
    m.Command(WizardCommand::PlayToAudioDevice);
    EXPECT_EQ(m.state, 11);
    EXPECT_EQ(m.mode, 0);
    EXPECT_EQ(m.playFile, kFile);
    EXPECT_EQ(m.playDevice, "");
    EXPECT_EQ(m.button, "Stop");
    EXPECT_EQ(m.status, "Use Stop button to stop playback");
    EXPECT_TRUE(m.routes.empty());
    EXPECT_FALSE(m.Shown(1069) || m.Shown(1073));
    EXPECT_FALSE(m.Shown(1101));
    // The first time, with no file played before, the dialog proposes the last recording.
    WizardPanelModel fresh(kAec1);
    EXPECT_EQ(PlanText(PlanCommand(fresh.Context(), fresh.selection, WizardCommand::PlayToAudioDevice)),
              "status: Select file to play\nchoose file 1\n");
}

// No fileAnswer is set, so the file dialog counts as cancelled. The state stays at 61, the status
// is emptied, and the selection and routes are left as they were.
TEST(EchoCancellerWizard, ACancelledFileDialogOnlyEmptiesTheStatus) {
    WizardPanelModel m(kAec1);
    m.Command(WizardCommand::RecordOutputs);
    const WizardSelection before = m.selection;
    m.Command(WizardCommand::PlayToOutputs);
    EXPECT_EQ(m.state, 61);
    EXPECT_EQ(m.status, "");
    EXPECT_EQ(m.selection, before);
    EXPECT_TRUE(m.routes.empty());
}

// Every marked point is clicked off. For Monitor the count is also set to 0 directly, and Next
// then goes idle with only a view reset.
TEST(EchoCancellerWizard, NextWithNothingSelectedGoesIdleWithoutARun) {
    for (WizardCommand c : {WizardCommand::RecordInputs, WizardCommand::RecordOutputs, WizardCommand::Monitor}) {
        WizardPanelModel m(kAec1);
        m.Command(c);
        for (int x = 0; x < 4; ++x) {
            if (m.selection.Record(x)) m.Click(x);
        }
        if (c == WizardCommand::Monitor) m.selection.m_nRecordPoints = 0;
        m.RecordPlay();
        EXPECT_EQ(m.state, 0);
        EXPECT_EQ(m.Events(), "reset view");
    }
}

TEST(WizardMends, LeavingAChoiceWithRoutedPlaybackGivesThePointsBack) {
    // Next with nothing to record in 32: the playback set at the previous Next is taken back.
    WizardPanelModel m(kAec1);
    m.fileAnswer = kFile;
    m.Command(WizardCommand::PlayToInputsRecordOutputs);
    m.RecordPlay();
    // These clicks unselect points 1 and 3, the two record points that the first Next selected.
    m.Click(1);
    m.Click(3);
    m.ClearEvents();
    m.RecordPlay();
    EXPECT_EQ(m.state, 0);
    EXPECT_EQ(m.Events(), "reset routes, reset view");

    // Another Tools command from 42 does the same, before its own choice.
    WizardPanelModel mixer(kMixer);
    mixer.fileAnswer = kFile;
    mixer.Command(WizardCommand::PlayToInputsMonitorOutputs);
    mixer.RecordPlay();
    ASSERT_EQ(mixer.state, 42);
    mixer.ClearEvents();
    mixer.Command(WizardCommand::RecordInputs);
    EXPECT_EQ(mixer.state, 1);
    // Leaving 42 for another command resets the routes first; the new choice then starts in state
    // 1.
    EXPECT_EQ(mixer.Events(), "reset routes");
    // A cancelled file dialog leaves the choice, and its routes, as they were.
    mixer.Command(WizardCommand::PlayToInputsMonitorOutputs);
    mixer.RecordPlay();
    mixer.ClearEvents();
    // An empty fileAnswer stands for a cancelled dialog: state 42, its routes and the events stay
    // untouched.
    mixer.fileAnswer.reset();
    mixer.Command(WizardCommand::PlayToOutputs);
    EXPECT_EQ(mixer.state, 42);
    EXPECT_EQ(mixer.Events(), "");
}

// Codes 102, 202 and 203 end a recording without a copy. 204 offers the copy only in state 2;
// monitoring (72) and the delay run (82) end without one.
TEST(WizardMends, AFailureCodeEndsTheRunWithTheCopyDialogOnlyForAKeptRecording) {
    // A recording device that stopped delivering ends a recording as Stop does (copy offered);
    // a run that records nothing to keep (monitoring, the delay run, whose cut recording has no
    // delay to offer) ends as after any failure.
    struct Case {
        int state;  // 82: the delay run, entered directly
        std::uintptr_t code;
        const char* events;
    } cases[] = {
        {2, 102, "reset routes, stop, reset view"},
        {2, 202, "reset routes, stop, reset view"},
        {2, 203, "reset routes, stop, reset view"},
        {2, 204, "reset routes, stop, copy, reset view"},
        {72, 204, "reset routes, stop, reset view"},
        {82, 204, "reset routes, stop, reset view"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << ", code " << c.code);
        WizardPanelModel m(kAec1);
        // No command leads to 82, so the state is set directly.
        if (c.state == 82) {
            m.state = 82;
        } else {
            m.Command(c.state == 2 ? WizardCommand::RecordInputs : WizardCommand::Monitor);
            m.RecordPlay();
        }
        ASSERT_EQ(m.state, c.state);
        m.ClearEvents();
        m.AudioFinished(c.code);
        EXPECT_EQ(m.state, 0);
        EXPECT_EQ(m.Events(), c.events);
        // After any of these ends, the File and Tools menus are no longer greyed.
        EXPECT_FALSE(m.menusGreyed);
    }
}

// startSucceeds false makes the run start fail: the wizard returns to idle with Exit and the menus
// back.
TEST(WizardMends, ARunThatDoesNotStartEndsIdle) {
    WizardPanelModel m(kStereo517);
    m.fileAnswer = kFile;
    m.startSucceeds = false;
    m.Command(WizardCommand::PlayToOutputs);
    m.RecordPlay();
    EXPECT_EQ(m.state, 0);
    EXPECT_EQ(m.button, "Exit");
    EXPECT_FALSE(m.menusGreyed);
}

TEST(WizardMends, OnlyTheRunGoingOnIsTakenFromItsEndMessages) {
    // The guard takes only the number passed to Started, and only until Stopped.
    AudioRunGuard guard;
    EXPECT_FALSE(guard.Takes(0));
    guard.Starting();
    EXPECT_FALSE(guard.Takes(1));  // the engine's boxes pump while it starts
    guard.Started(4);
    EXPECT_TRUE(guard.Takes(4));
    EXPECT_FALSE(guard.Takes(3));  // a late message of the run before
    EXPECT_FALSE(guard.Takes(0));  // a message with no run number
    guard.Stopped();
    EXPECT_FALSE(guard.Takes(4));  // the run was stopped by hand; its end message comes late
}

// Before Next, microphone points carry recording tips. Once recording, 1069 is hidden but the four
// microphone icons stay shown, and the channel tips move to scopes 1142 and 1145.
TEST(MixerWizard, RecordingKeepsTheMicrophonePointsShownToMoveThemLive) {
    WizardPanelModel m(kMixer);
    m.Command(WizardCommand::RecordInputs);
    EXPECT_EQ(m.Tip(1069), "Recording Point 1");
    EXPECT_EQ(m.Tip(1166), "Recording Point 2");
    EXPECT_EQ(m.Icon(1164), kIconRecordSelected);
    EXPECT_EQ(m.Icon(1165), kIconRecord);
    m.RecordPlay();
    EXPECT_EQ(m.status, "Use the Stop button to stop recording");
    EXPECT_FALSE(m.Shown(1069));
    EXPECT_TRUE(m.Shown(1164) && m.Shown(1165) && m.Shown(1166) && m.Shown(1086));
    EXPECT_EQ(m.Tip(1164), "");
    EXPECT_EQ(m.Tip(1142), "Signal is recorded to the left channel of the wav file.");
    EXPECT_EQ(m.Tip(1145), "Signal is recorded to the right channel of the wav file.");
    EXPECT_EQ(Sent(m), "7>9 3>10");
    // Point 3 has test point 4, as in MixerPlayToAudioInAndMicrophone2, so the click at once adds
    // 4>10 while 7>9 and 3>10 stay.
    m.Click(3);  // microphone 2, while recording
    EXPECT_EQ(Sent(m), "7>9 3>10 4>10");
}

// Entering the command selects input point 0 to play and output point 4 to record. Click(2) moves
// both to channel 3: point 2 plays and point 6 is recorded.
TEST(NoiseReductionWizard, PlayToInputsStartsAtOnceRecordingThePlayedChannel) {
    WizardPanelModel m(kNr4);
    m.fileAnswer = kFile;
    m.Command(WizardCommand::PlayToInputsRecordOutputs);
    EXPECT_EQ(Describe(m.selection), "r4 p0 #1/1");
    EXPECT_EQ(m.status, "You can change the selected channel. Click the Next--> button to start playback and recording");
    m.Click(2);  // input 3 plays; output 3 is recorded
    // Earlier routes are cleared, so Sent shows only what this Next sends.
    m.routes.clear();
    m.RecordPlay();
    EXPECT_EQ(m.state, 32);
    EXPECT_EQ(m.mode, 3);
    EXPECT_EQ(m.button, "Stop");
    // Point 2 routes as 5, as in NrPlaysTheFirstPoint, and point 6 has test point 13 in the point
    // table. The run starts at once in state 32, mode 3.
    EXPECT_EQ(Sent(m), "1>5 13>9");
    EXPECT_EQ(Describe(m.selection), "r6 p2 #1/1");
    EXPECT_EQ(m.Tip(1073), "The \"voice.test.wav\" file is played to this point");
    m.ClearEvents();
    // Stop resets the routes before stopping and offers the recording for a copy.
    m.RecordPlay();
    EXPECT_EQ(m.Events(), "reset routes, stop, copy, reset view");
}

TEST(StereoWizard, MonitorStartsWhateverTheCountAndTheRunSetsStop) {
    WizardPanelModel m(kStereo531);
    m.Command(WizardCommand::Monitor);
    // The count is zeroed to show that Monitor on this panel starts whatever the count.
    m.selection.m_nRecordPoints = 0;
    const WizardPlan next = PlanRecordPlay(m.Context(), m.selection);
    // The Next plan sets no button; Stop comes from the run start's stopButton.
    EXPECT_EQ(PlanText(next).find("button: "), std::string::npos);
    m.Run(next);
    EXPECT_EQ(m.state, 72);
    EXPECT_EQ(m.button, "Stop");  // set by the run start
}

// Icon 1077 is point 6, which only kStereo531's seven-point table has. It is shown there as a
// record choice and stays hidden on kStereo517 in both commands.
TEST(StereoWizard, TheLeftMicrophoneIsAChoiceOf531Only) {
    WizardPanelModel car(kStereo531);
    car.Command(WizardCommand::RecordInputs);
    EXPECT_TRUE(car.Shown(1077));
    EXPECT_EQ(car.Icon(1077), kIconRecord);
    WizardPanelModel plain(kStereo517);
    plain.Command(WizardCommand::RecordInputs);
    EXPECT_FALSE(plain.Shown(1077));
    plain.Command(WizardCommand::Monitor);
    EXPECT_FALSE(plain.Shown(1077));
}

// The same menu id can mean a command on one panel and nothing on another: 32657 is Monitor on the
// echo canceller, while the noise-reduction panel uses 32661 for it. An id with no command gives
// an empty result.
TEST(WizardCommands, MenuIdsPerPanel) {
    EXPECT_EQ(CommandOfMenu(PanelKind::EchoCanceller, 32657), WizardCommand::Monitor);
    EXPECT_EQ(CommandOfMenu(PanelKind::NoiseReduction, 32661), WizardCommand::Monitor);
    EXPECT_FALSE(CommandOfMenu(PanelKind::NoiseReduction, 32657));
    EXPECT_EQ(CommandOfMenu(PanelKind::Mixer, 32635), WizardCommand::PlayToAudioDevice);
    EXPECT_FALSE(CommandOfMenu(PanelKind::Mixer, 32634));
}

TEST(RecordingCopyName, CLocaleDateAndTime) {
    // The folder is joined with "/" only when it lacks one. The date and time are written in the C
    // locale, with dashes between the time fields, after "Record_" and before ".wav".
    EXPECT_EQ(RecordingCopyName(".", LocalTime(2012, 3, 5, 14, 30, 7)), "./Record_Mar 05 2012 14-30-07.wav");
    EXPECT_EQ(RecordingCopyName("/data/WaveFiles/", LocalTime(2012, 12, 31, 0, 0, 59)),
              "/data/WaveFiles/Record_Dec 31 2012 00-00-59.wav");
    // The failing path is put on its own line after the message.
    EXPECT_EQ(CopyFailedText("/ro/x.wav"), "Failed to save audio to file \n/ro/x.wav");
}

}  // namespace
}  // namespace kv::test
