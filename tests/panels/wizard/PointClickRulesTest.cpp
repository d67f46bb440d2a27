// What a click on a point icon does, one table per panel: from a state and a selection, the
// selection after the click, the routes sent at once and the looks left on the controls.

#include <gtest/gtest.h>

#include <ostream>

#include "panels/wizard/PointClickRules.h"
#include "panels/wizard/RouteRules.h"
#include "tests/panels/wizard/WizardRuleText.h"
#include "tests/panels/wizard/WizardVariants.h"

namespace kv::test {
namespace {

// A click the rules do not take: the selection stays and nothing is sent or shown.
constexpr const char* kIgnored = "ignored";

// One row of a click table; `name` doubles as the gtest case name, so it must be unique within its
// table and hold only letters and digits. `after`, `routes` and `looks` are compared as whole
// strings with Describe, RoutesOf and LooksOf, so spacing and the "; " separators must match
// exactly.
struct ClickCase {
    const char* name;
    PanelVariant variant;
    int state;
    WizardSelection before;
    int point;
    const char* after;  // Describe() of the selection after, or kIgnored
    // RoutesOf text of the routes sent at once; an empty string means no route, and the text is
    // not read for ignored rows.
    const char* routes;
    const char* looks;
};

// gtest finds this PrintTo by argument-dependent lookup, so a failing row is printed by its name
// rather than as raw bytes of the struct.
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

// The fixture holds no state: each row of every table below runs ChangeSelectionRoutesAndLooks
// once on its own copy of the selection.
class PointClicks : public ::testing::TestWithParam<ClickCase> {};

// The context always names "voice.wav", which is why some noise-reduction looks quote that file in
// their tips; the selection is copied so that ClickPoint can change `s` while `c.before` stays for
// comparison.
TEST_P(PointClicks, ChangeSelectionRoutesAndLooks) {
    const ClickCase& c = GetParam();
    WizardSelection s = c.before;
    const WizardEffects fx = ClickPoint(WizardContext{c.variant, c.state, "voice.wav"}, s, c.point);
    // `after` is a const char*, so it is wrapped in std::string to compare text; comparing the
    // pointers would depend on how the compiler pools equal literals.
    if (std::string(c.after) == kIgnored) {
        // An ignored click must leave everything as it was: no taken flag, the same selection, and
        // no routes or looks, whatever the row's own route and look texts say.
        EXPECT_FALSE(fx.taken);
        EXPECT_EQ(s, c.before);
        EXPECT_TRUE(fx.routes.empty());
        EXPECT_TRUE(fx.looks.empty());
        return;
    }
    EXPECT_TRUE(fx.taken);
    EXPECT_EQ(Describe(s), c.after);
    EXPECT_EQ(RoutesOf(fx), c.routes);
    EXPECT_EQ(LooksOf(fx), c.looks);
    // None of the taken clicks in these tables may raise the limit box; that case is covered
    // separately by StereoLimit.
    EXPECT_FALSE(fx.box);
}

// Read a row as a trace, for example RecordInputsToggle: in state 1 with inputs 0 and 2 selected,
// clicking point 2 drops it, leaving "r0 p #1/0". Across the rows, the numbers after # match the
// counts of record and play points. Points 4 and -1 lie outside this table and are ignored.
const ClickCase kAecCases[] = {
    {"RecordInputsToggle", kAec1, 1, Selected({0, 2}), 2, "r0 p #1/0", "", "1073 145"},
    {"RecordInputsToggleBack", kAec1, 1, Selected({0}), 2, "r0,2 p #2/0", "", "1073 143"},
    {"RecordInputsOutputIgnored", kAec1, 1, Selected({0, 2}), 1, kIgnored, "", ""},
    {"RecordOutputsToggle", kAec1, 61, Selected({1, 3}), 1, "r3 p #1/0", "", "1070 145"},
    {"ChoosingRecordAfterPlayToggle", kAec1, 32, Selected({1, 3}, {0}), 3, "r1 p0 #1/1", "", "1072 145"},
    {"PlayToOutputsToggle", kAec1, 21, Selected({}, {1, 3}), 3, "r p1 #0/1", "", "1072 146"},
    {"PlayToInputsToggle", kAec1, 31, Selected({}, {0, 2}), 0, "r p2 #0/1", "", "1069 146"},
    {"PlayToInputsOutputIgnored", kAec1, 41, Selected({}, {0, 2}), 3, kIgnored, "", ""},
    {"MonitorChooseMovesTheSelection", kAec1, 71, Selected({0}), 2, "r2 p #1/0", "4>9 4>10",
     "1069 145; 1073 143"},
    {"MonitorChooseAgainRoutesAgain", kAec2, 71, Selected({3}), 3, "r3 p #1/0", "14>9 14>10", "1072 143"},
    {"MonitorOutputsAfterPlay", kAec1, 42, Selected({1}, {0, 2}), 3, "r3 p0,2 #1/2", "12>9 12>10",
     "1070 145; 1072 143"},
    {"MonitorOutputsInputIgnored", kAec1, 42, Selected({1}, {0, 2}), 0, kIgnored, "", ""},
    {"MonitorRunMovesTheScope", kAec1, 72, Selected({0}), 3, "r3 p #1/0", "12>9 12>10",
     "1069 shown; 1072 hidden; 1142 hidden; 1143 reset"},
    {"MonitorRunSelectedIgnored", kAec1, 72, Selected({0}), 0, kIgnored, "", ""},
    {"PlayAndMonitorRunMovesBetweenOutputs", kAec2, 43, Selected({1}, {0, 2}), 3, "r3 p0,2 #1/2",
     "14>9 14>10", "1070 shown; 1072 hidden; 1143 reset; 1144 hidden"},
    {"PlayAndMonitorRunInputIgnored", kAec1, 43, Selected({1}, {0, 2}), 2, kIgnored, "", ""},
    {"IdleIgnored", kAec1, 0, Selected({}), 0, kIgnored, "", ""},
    {"RecordingIgnored", kAec1, 2, Selected({0, 2}), 0, kIgnored, "", ""},
    {"PointOutsideTheTable", kAec1, 71, Selected({0}), 4, kIgnored, "", ""},
    {"NegativePoint", kAec1, 71, Selected({0}), -1, kIgnored, "", ""},
};
// Each case is named after its row; the suite prefix (EchoCanceller, Mixer, and so on) keeps
// repeated names such as PointOutsideTheTable apart across tables.
INSTANTIATE_TEST_SUITE_P(EchoCanceller, PointClicks, ::testing::ValuesIn(kAecCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Mixer points: 0 Audio In, 1 speaker, 2 to 5 microphones 1 to 4, 6 Audio Out.
const ClickCase kMixerCases[] = {
    {"RecordAudioInToggle", kMixer, 1, Selected({0, 2}), 0, "r2 p #1/0", "", "1069 145"},
    {"RecordingMicrophone2MovesTheMicrophone", kMixer, 2, Selected({0, 2}), 3, "r0,3 p #2/0", "4>10",
     "1164 145; 1165 143"},
    {"RecordingMicrophone2AgainClears", kMixer, 2, Selected({0, 3}), 3, "r0 p #1/0", "10>10",
     "1165 145"},
    {"ChoosingMicrophoneWithoutAudioInGoesLeft", kMixer, 1, Selected({}), 4, "r4 p #1/0", "5>9",
     "1166 143"},
    {"RecordOutputsToggle", kMixer, 61, Selected({1, 6}), 6, "r1 p #1/0", "", "1072 145"},
    {"RecordInputsOutputIgnored", kMixer, 1, Selected({0, 2}), 6, kIgnored, "", ""},
    {"PlayToOutputsToggle", kMixer, 21, Selected({}, {1, 6}), 1, "r p6 #0/1", "", "1070 146"},
    {"PlayToInputsAudioInToggle", kMixer, 31, Selected({}, {0, 2}), 0, "r p2 #0/1", "", "1069 146"},
    {"PlayToMicrophone3BesideAudioInGoesRight", kMixer, 41, Selected({}, {0, 2}), 4, "r p0,4 #0/2",
     "3>3 2>5", "1164 146; 1166 144"},
    {"PlayingMicrophoneAgainClears", kMixer, 33, Selected({1}, {0, 4}), 4, "r1 p0 #1/1", "5>5",
     "1166 146"},
    {"PlayingMicrophoneAloneGoesLeft", kMixer, 43, Selected({1}, {5}), 2, "r1 p2 #1/1", "6>6 1>3",
     "1086 146; 1164 144"},
    {"MonitorChooseSpeakerOnBothChannels", kMixer, 71, Selected({0}), 1, "r1 p #1/0", "11>9 13>10",
     "1069 145; 1070 143"},
    {"MonitorChooseAfterPlayAudioOut", kMixer, 42, Selected({1}, {0}), 6, "r6 p0 #1/1", "14>9 14>10",
     "1070 145; 1072 143"},
    {"MonitorRunAudioIn", kMixer, 72, Selected({4}), 0, "r0 p #1/0", "7>9 7>10",
     "1069 143; 1070 145; 1072 145; 1086 145; 1142 reset; 1143 hidden; 1144 hidden; 1145 hidden; "
     "1164 145; 1165 145; 1166 145"},
    {"MonitorRunSpeaker", kMixer, 72, Selected({3}), 1, "r1 p #1/0", "11>9 13>10",
     "1069 145; 1070 143; 1072 145; 1086 145; 1142 hidden; 1143 hidden; 1144 reset; 1145 hidden; "
     "1164 145; 1165 145; 1166 145"},
    {"PlayAndMonitorRunAudioOutLeavesTheInputs", kMixer, 43, Selected({1}, {0}), 6, "r6 p0 #1/1",
     "14>9 14>10", "1070 145; 1072 143; 1143 reset; 1144 hidden"},
    {"MonitorRunMicrophone2AgainResetsTheOthers", kMixer, 72, Selected({3}), 3, "r3 p #1/0",
     "3>3 4>9 4>10 5>5 6>6",
     "1069 145; 1070 145; 1072 145; 1086 145; 1142 hidden; 1143 hidden; 1144 hidden; 1145 reset; "
     "1164 145; 1165 143; 1166 145"},
    {"MonitorRunSelectedSpeakerIgnored", kMixer, 72, Selected({1}), 1, kIgnored, "", ""},
    {"PointOutsideTheTable", kMixer, 71, Selected({0}), 7, kIgnored, "", ""},
};
// Point 7 is one past Audio Out, the last of the seven mixer points, so its click is ignored. The
// monitor-run rows expect the full list of looks over every scope and microphone control, not only
// the two points that change.
INSTANTIATE_TEST_SUITE_P(Mixer, PointClicks, ::testing::ValuesIn(kMixerCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Noise-reduction points: 0 to 3 the inputs of channels 1 to 4, 4 to 7 their outputs.
const ClickCase kNrCases[] = {
    {"ChooseRecordPointReplacesThePrevious", kNr4, 1, Selected({0}), 2, "r2 p #1/0", "3>3",
     "1069 145; 1073 143; 1137 hidden"},
    {"ChooseMonitorOutput", kNr4, 71, Selected({0}), 5, "r5 p #1/0", "3>3",
     "1069 145; 1076 143; 1137 hidden"},
    {"MonitorRunMovesToOutput2", kNr4, 72, Selected({0}), 5, "r5 p #1/0", "3>3 12>9",
     "1069 145; 1076 143; 1137 hidden; 1145 shown"},
    {"RecordingMovesToInput4", kNr4, 2, Selected({1}), 3, "r3 p #1/0", "4>4 6>9",
     "1070 145; 1072 143; 1139 hidden; 1140 shown"},
    {"PlayToOutputsMoves", kNr4, 21, Selected({}, {4}), 6, "r p6 #0/1", "11>11",
     "1075 146 tip=\"\"; 1116 144"},
    {"PlayToInputsRecordFollowsTheChannel", kNr4, 31, Selected({4}, {0}), 2, "r6 p2 #1/1",
     "3>3 11>11", "1069 146 tip=\"\"; 1073 144; 1075 145 hidden; 1116 143 shown; 1141 hidden"},
    {"PlayToInputsOutputIgnored", kNr4, 41, Selected({4}, {0}), 6, kIgnored, "", ""},
    {"PlayingToOutputsMovesLive", kNr4, 22, Selected({}, {5}), 7, "r p7 #0/1", "12>12 1>14",
     "1076 146 tip=\"\"; 1117 144 tip=\"The \"voice.wav\" file is played to this point\""},
    {"PlayingAndRecordingFollowsLive", kNr4, 32, Selected({4}, {0}), 1, "r5 p1 #1/1",
     "3>3 1>4 11>11 12>9",
     "1069 146 tip=\"\"; 1070 144 tip=\"The \"voice.wav\" file is played to this point\"; "
     "1075 145 hidden; 1076 143 shown; 1141 hidden; 1145 shown"},
    {"PlayingAndMonitoringOutputIgnored", kNr4, 42, Selected({4}, {0}), 5, kIgnored, "", ""},
    {"TwoChannelsHaveNoThirdChannel", kNr2, 1, Selected({0}), 2, kIgnored, "", ""},
    {"TwoChannelsHaveNoThirdOutput", kNr2, 71, Selected({0}), 6, kIgnored, "", ""},
    {"TwoChannelsSecondOutput", kNr2, 61, Selected({4}), 5, "r5 p #1/0", "11>11",
     "1075 145; 1076 143; 1141 hidden"},
    {"PointOutsideTheTable", kNr4, 1, Selected({0}), 8, kIgnored, "", ""},
};
// kNr2 has only channels 1 and 2, so input point 2 and output point 6 are ignored there while kNr4
// accepts them. The tip text in the play rows quotes the context's "voice.wav".
INSTANTIATE_TEST_SUITE_P(NoiseReduction, PointClicks, ::testing::ValuesIn(kNrCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Stereo points: 0 Audio In - Left, 1 Audio In - Right, 2 microphone, 3 left speaker, 4 right
// speaker, 5 Audio Out, 6 left microphone (531 only).
const ClickCase kStereoCases[] = {
    {"RecordToggleOff", kStereo517, 1, Selected({0, 2}), 0, "r2 p #1/0", "", "1069 145"},
    {"RecordSecondPoint", kStereo517, 61, Selected({5}), 3, "r3,5 p #2/0", "", "1072 143"},
    {"PlayToggle", kStereo531, 31, Selected({}, {0}), 6, "r p0,6 #0/2", "", "1077 144"},
    {"MonitorChooseMoves", kStereo517, 71, Selected({0}), 4, "r4 p #1/0", "", "1069 145; 1075 143"},
    {"MonitorChooseSelectedIgnored", kStereo517, 42, Selected({5}), 5, kIgnored, "", ""},
    {"MonitorRunMovesTheScope", kStereo531, 72, Selected({0}), 6, "r6 p #1/0", "3>9 3>10",
     "1069 145 shown; 1077 143 hidden; 1142 hidden; 1149 reset"},
    {"PlayAndMonitorRunMoves", kStereo517, 43, Selected({5}, {0}), 3, "r3 p0 #1/1", "11>9 11>10",
     "1072 143 hidden; 1076 145 shown; 1143 reset; 1147 hidden"},
    {"LeftMicrophoneIsNoPointFor517", kStereo517, 1, Selected({0}), 6, kIgnored, "", ""},
    {"LeftMicrophoneIsNoPointFor517WhileMonitoring", kStereo517, 72, Selected({0}), 6, kIgnored, "", ""},
};
// Point 6, the left microphone, exists only for kStereo531, so kStereo517 ignores it both while
// recording inputs (state 1) and while monitoring (state 72).
INSTANTIATE_TEST_SUITE_P(Stereo, PointClicks, ::testing::ValuesIn(kStereoCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With two points already in the record or the play list, a click on a third, unselected point
// must return the limit box and change nothing else. For example, in state 32 the record list {3,
// 4} is full, so clicking point 5 gives the record box even though one play point is set.
TEST(StereoLimit, AThirdSelectionShowsTheBoxAndChangesNothing) {
    struct Row {
        int state;
        WizardSelection before;
        int point;
        WizardBox box;
    };
    // Both strings are compared whole against the box, trailing spaces and embedded newline
    // included.
    const WizardBox record{"You can record up to two channels at a time.\nYou can de-select a selected "
                           "test point, and then select this point instead.   ",
                           "Record Inputs"};
    const WizardBox play{"You can play up to two channels at a time.\nYou can de-select a selected "
                         "play point, and then select this point instead.   ",
                         "Play Outputs"};
    const Row rows[] = {
        {1, Selected({0, 2}), 1, record},
        {32, Selected({3, 4}, {0}), 5, record},
        {21, Selected({}, {3, 5}), 4, play},
        {41, Selected({}, {0, 1}), 2, play},
    };
    for (const Row& r : rows) {
        WizardSelection s = r.before;
        // The file name is empty because no look, and so no tip, is expected from a refused click.
        const WizardEffects fx = ClickPoint({kStereo517, r.state, ""}, s, r.point);
        ASSERT_TRUE(fx.box) << r.state;
        EXPECT_EQ(*fx.box, r.box);
        EXPECT_EQ(s, r.before);
        EXPECT_TRUE(fx.routes.empty());
        EXPECT_TRUE(fx.looks.empty());
    }
    // A selected point still toggles off with two selected.
    WizardSelection s = Selected({0, 2});
    // The limit applies only to adding a point: clicking 2 in {0, 2} removes it without a box,
    // leaving the selection "r0 p #1/0".
    EXPECT_FALSE(ClickPoint({kStereo517, 1, ""}, s, 2).box);
    EXPECT_EQ(Describe(s), "r0 p #1/0");
}

// The record routes follow the table order of the selected points, not the order in which they
// were clicked.
TEST(StereoRecordRoutes, TheFirstInTableOrderGoesLeftWhateverTheClickOrder) {
    // The user clicks Audio Out first, then the left speaker.
    WizardSelection s = Selected({});
    const WizardContext context{kStereo517, 61, ""};
    // The effects of each click are dropped here; only the change to the selection matters for
    // this test.
    ClickPoint(context, s, 5);
    ClickPoint(context, s, 3);
    // Although point 5 was clicked first, Describe lists 3 before 5, so the selection keeps table
    // order.
    EXPECT_EQ(Describe(s), "r3,5 p #2/0");
    // SetRecordRoutes rebuilds the routes from the whole selection, so point 3 gets the first
    // route in the text even though it was clicked last.
    EXPECT_EQ(RoutesOf(SetRecordRoutes(context, s)), "11>9 12>10");
}

// Only the routes are checked: with input 1 selected on kAec2 in state 71, clicking point 0 must
// send the monitor route "5>9 5>10", which differs from kAec1's route for a similar move.
TEST(EchoCancellerChannel, PicksTheTestPointsOfTheMonitorRoute) {
    WizardSelection s = Selected({1});
    EXPECT_EQ(RoutesOf(ClickPoint({kAec2, 71, ""}, s, 0)), "5>9 5>10");
}

}  // namespace
}  // namespace kv::test
