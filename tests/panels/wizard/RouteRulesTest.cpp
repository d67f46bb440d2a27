// The route operations of the four routing panels, row by row: for a panel, its channel or
// algorithm, a state and a selection, the routes SetRecordRoutes and SetPlaybackRoutes send and
// the looks they leave.

#include <gtest/gtest.h>

#include "panels/wizard/RouteRules.h"
#include "tests/panels/wizard/WizardRuleText.h"
#include "tests/panels/wizard/WizardVariants.h"

namespace kv::test {
namespace {

// Checks the route rules of the four routing panels against one table. Each row picks a panel
// variant, a run state, a selection and whether SetRecordRoutes or SetPlaybackRoutes is called.
// The routes and looks that call produces are turned into text by RoutesOf and LooksOf and
// compared with the row. Op picks the function, RouteCase holds one row, and the parameterized
// suite makes each row a test named after it. Two plain tests then check the noise-reduction clear
// helpers, which write into the effects and selection they are given, and the per-variant point
// tables.
enum class Op { Record, Playback };

// One table row; routes is the expected RoutesOf text, with pairs such as 5>9 separated by single
// spaces, and looks is the expected LooksOf text, with entries separated by "; ". An empty string
// expects no route or no look at all.
struct RouteCase {
    const char* name;
    PanelVariant variant;
    int state;
    // The third argument to Selected matters: AecCountNoneRoutesNothing lists points 0 and 2, yet
    // with 0 there it expects no route.
    WizardSelection selection;
    Op op;
    const char* routes;
    const char* looks;
};

// gtest uses this overload to print a parameter, so a failing row is shown by its name rather than
// as raw bytes.
void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }

// Plain fixture: every row of kRouteCases becomes one instance of SendAndShow.
class RouteRules : public ::testing::TestWithParam<RouteCase> {};

TEST_P(RouteRules, SendAndShow) {
    const RouteCase& c = GetParam();
    // The file name in the context reaches the tips, which is why several expected looks quote
    // "voice.wav".
    const WizardContext context{c.variant, c.state, "voice.wav"};
    // Op::Record calls SetRecordRoutes and Op::Playback calls SetPlaybackRoutes, each on the same
    // context and selection.
    const WizardEffects fx = c.op == Op::Record ? SetRecordRoutes(context, c.selection)
                                                : SetPlaybackRoutes(context, c.selection);
    EXPECT_EQ(RoutesOf(fx), c.routes);
    EXPECT_EQ(LooksOf(fx), c.looks);
    // No row expects either route function to set box.
    EXPECT_FALSE(fx.box);
}

// Rows differ by one input at a time, so the cause of a route stays visible. AecInputsChannel2 and
// AecInputsChannel1 share selection {0, 2} and state 1, yet kAec2 sends 5>9 6>10 and kAec1 sends
// 3>9 4>10. The order of the list does not decide the channels: StereoPlaysTwoAndHidesEveryIcon
// lists {5, 3} and still expects point 3 on 1>11 and point 5, test point 12 in the point table, on
// 2>12.
const RouteCase kRouteCases[] = {
    // Echo canceller: the channel shown picks the test points.
    {"AecInputsChannel2", kAec2, 1, Selected({0, 2}), Op::Record, "5>9 6>10", ""},
    {"AecInputsChannel1", kAec1, 1, Selected({0, 2}), Op::Record, "3>9 4>10", ""},
    {"AecOutputsChannel1", kAec1, 61, Selected({1, 3}), Op::Record, "11>9 12>10", ""},
    {"AecOneMicrophone", kAec2, 1, Selected({2}), Op::Record, "6>9", ""},
    {"AecMonitorSpeaker", kAec1, 71, Selected({1}), Op::Record, "11>9", ""},
    {"AecCountNoneRoutesNothing", kAec1, 1, Selected({0, 2}, {}, 0), Op::Record, "", ""},
    {"AecSpeakerAlonePlaysLeftAndHidesAudioOut", kAec1, 21, Selected({}, {1}), Op::Playback,
     "1>11", "1072 hidden"},
    {"AecSpeakerAloneChannel2", kAec2, 21, Selected({}, {1}), Op::Playback, "1>13", "1072 hidden"},
    {"AecMicrophoneAloneHidesAudioIn", kAec1, 31, Selected({}, {2}), Op::Playback, "1>4",
     "1069 hidden"},
    {"AecBothOutputsLeftAndRight", kAec1, 21, Selected({}, {1, 3}), Op::Playback, "1>11 2>12", ""},
    {"AecBothInputsLeftAndRight", kAec2, 41, Selected({}, {0, 2}), Op::Playback, "1>5 2>6", ""},
    {"AecNoPlaybackPoint", kAec1, 21, Selected({}), Op::Playback, "", ""},

    // Mixer: Audio In with one microphone, or speaker with Audio Out.
    {"MixerAudioInAndMicrophone3", kMixer, 1, Selected({0, 4}), Op::Record, "7>9 5>10", ""},
    {"MixerSpeakerAndAudioOut", kMixer, 61, Selected({1, 6}), Op::Record, "11>9 14>10", ""},
    {"MixerSpeakerAloneOnBothChannels", kMixer, 71, Selected({1}), Op::Record, "11>9 13>10", ""},
    {"MixerAudioOutAlone", kMixer, 71, Selected({6}), Op::Record, "14>9", ""},
    {"MixerMicrophone4Alone", kMixer, 1, Selected({5}), Op::Record, "6>9", ""},
    {"MixerPlayToMicrophone4Alone", kMixer, 31, Selected({}, {5}), Op::Playback, "1>6",
     "1069 hidden tip=\"\"; 1086 tip=\"The \"voice.wav\" wav file is played to this point\"; "
     "1164 tip=\"\"; 1165 tip=\"\"; 1166 tip=\"\""},
    {"MixerPlayToAudioInAlone", kMixer, 31, Selected({}, {0}), Op::Playback, "1>7",
     "1069 tip=\"The \"voice.wav\" wav file is played to this point\"; 1086 hidden tip=\"\"; "
     "1164 hidden tip=\"\"; 1165 hidden tip=\"\"; 1166 hidden tip=\"\""},
    {"MixerPlayToSpeakerAlone", kMixer, 21, Selected({}, {1}), Op::Playback, "1>11 2>13",
     "1070 tip=\"The \"voice.wav\" wav file is played to this point\"; 1072 hidden tip=\"\""},
    {"MixerPlayToAudioOutAlone", kMixer, 21, Selected({}, {6}), Op::Playback, "1>14",
     "1070 hidden tip=\"\"; 1072 tip=\"The \"voice.wav\" wav file is played to this point\""},
    {"MixerPlayToAudioInAndMicrophone2", kMixer, 41, Selected({}, {0, 3}), Op::Playback,
     "1>7 2>4",
     "1069 tip=\"The left channel of the \"voice.wav\" wav file is played to this point\"; "
     "1165 tip=\"The right channel of the \"voice.wav\" wav file is played to this point\""},
    {"MixerPlayToBothOutputs", kMixer, 21, Selected({}, {1, 6}), Op::Playback, "1>11 1>13 2>14",
     "1070 tip=\"The left channel of the \"voice.wav\" wav file is played to this point\"; "
     "1072 tip=\"The right channel of the \"voice.wav\" wav file is played to this point\""},

    // Noise reduction: one point each way, the first selected.
    {"NrRecordsTheFirstPointOnly", kNr4, 2, Selected({1, 6}, {}, 2), Op::Record, "4>9", ""},
    {"NrRecordsOutput3", kNr4, 62, Selected({6}), Op::Record, "13>9", ""},
    {"NrNothingSelected", kNr4, 2, Selected({}), Op::Record, "", ""},
    {"NrPlaysTheFirstPoint", kNr4, 31, Selected({}, {2}), Op::Playback, "1>5",
     "1073 tip=\"The \"voice.wav\" file is played to this point\""},
    {"NrNoPlaybackPoint", kNr4, 31, Selected({}), Op::Playback, "", ""},

    // Stereo: icons hidden outside the monitor states, scope tips by the count.
    {"StereoTwoInTableOrder", kStereo517, 1, Selected({0, 2}), Op::Record, "3>9 4>10",
     "1069 hidden; 1070 hidden tip=\"\"; 1072 hidden tip=\"\"; 1073 hidden; 1075 hidden tip=\"\"; "
     "1076 hidden tip=\"\"; 1142 tip=\"Signal is recorded to the left channel of the wav file.\"; "
     "1145 tip=\"Signal is recorded to the right channel of the wav file.\""},
    {"StereoOnePointOnBothChannels", kStereo531, 61, Selected({4}), Op::Record, "14>9 14>10",
     "1069 hidden tip=\"\"; 1070 hidden tip=\"\"; 1072 hidden tip=\"\"; 1073 hidden tip=\"\"; "
     "1075 hidden; 1076 hidden tip=\"\"; 1077 hidden tip=\"\"; "
     "1146 tip=\"Recording into a mono wav file.\""},
    {"StereoMonitorKeepsTheIcons", kStereo531, 71, Selected({6}), Op::Record, "3>9 3>10",
     "1069 tip=\"\"; 1070 tip=\"\"; 1072 tip=\"\"; 1073 tip=\"\"; 1075 tip=\"\"; 1076 tip=\"\"; "
     "1149 tip=\"Recording into a mono wav file.\""},
    {"StereoPlaysTwoAndHidesEveryIcon", kStereo517, 21, Selected({}, {5, 3}), Op::Playback,
     "1>11 2>12",
     "1069 hidden; 1070 hidden; 1072 hidden; 1073 hidden; 1075 hidden; 1076 hidden"},
    {"StereoPlaysOne531", kStereo531, 31, Selected({}, {0}), Op::Playback, "1>5",
     "1069 hidden; 1070 hidden; 1072 hidden; 1073 hidden; 1075 hidden; 1076 hidden; 1077 hidden"},
};

// The generator names each test after its row, so row names must stay unique and made only of
// letters, digits and underscores, as gtest requires of parameter names.
INSTANTIATE_TEST_SUITE_P(Panels, RouteRules, ::testing::ValuesIn(kRouteCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ClearRecordPoint returns the first listed record point, here 5, and ClearPlaybackPoint acts on
// playback point 1. Both add to the same fx, so the routes read in call order: 12>12 from the
// record clear, then 4>4 for point 1, whose test point is 4 in the kNr4 point table.
TEST(NoiseReductionClears, TheFirstSelectedPointOrNothing) {
    const WizardContext context{kNr4, 2, "voice.wav"};
    WizardSelection s = Selected({5, 7}, {1, 3});
    WizardEffects fx;
    EXPECT_EQ(ClearRecordPoint(context, s, fx), 5);
    ClearPlaybackPoint(context, s, fx);
    EXPECT_EQ(RoutesOf(fx), "12>12 4>4");
    EXPECT_EQ(LooksOf(fx), "1070 146 tip=\"\"; 1076 145; 1145 hidden");
    // Each clear drops the first point from its own list, leaving record point 7 and playback
    // point 3 with one point counted on each side.
    EXPECT_EQ(Describe(s), "r7 p3 #1/1");

    // With nothing selected, the record clear returns -1 and neither call adds a route or a look.
    WizardSelection none = Selected({});
    WizardEffects nothing;
    EXPECT_EQ(ClearRecordPoint(context, none, nothing), -1);
    ClearPlaybackPoint(context, none, nothing);
    EXPECT_TRUE(nothing.routes.empty());
    EXPECT_TRUE(nothing.looks.empty());
    EXPECT_EQ(Describe(none), "r p #0/0");
}

// The same point index maps to a different icon, test point and scope for each variant: point 5
// has test point 12 on kStereo517 but 11 on kStereo531.
TEST(PointTables, IconsTestPointsAndScopesByVariant) {
    struct Row {
        PanelVariant variant;
        int point;
        int icon;
        int testPoint;
        int scope;
    };
    const Row rows[] = {
        {kAec1, 0, 1069, 3, 1142}, {kAec1, 3, 1072, 12, 1143}, {kAec2, 1, 1070, 13, 1144},
        {kAec2, 2, 1073, 6, 1145}, {kMixer, 5, 1086, 6, 1145}, {kMixer, 1, 1070, 11, 1144},
        {kNr4, 6, 1116, 13, 1144},  {kNr4, 1, 1070, 4, 1142},    {kStereo517, 5, 1076, 12, 1147},
        {kStereo531, 5, 1076, 11, 1147}, {kStereo531, 6, 1077, 3, 1149},
    };
    for (const Row& r : rows) {
        const AudioPointTable t = AudioPointsOf(r.variant);
        // ASSERT ends the test before t[r.point] is read for a point the table lacks.
        ASSERT_TRUE(t.Has(r.point));
        EXPECT_EQ(t[r.point].icon, r.icon);
        // The icon is streamed so that a failure names the row it came from.
        EXPECT_EQ(t[r.point].testPoint, r.testPoint) << r.icon;
        EXPECT_EQ(t[r.point].scope, r.scope) << r.icon;
    }
    // The two stereo algorithms differ by one point: only kStereo531 has point 6, icon 1077.
    EXPECT_EQ(AudioPointsOf(kStereo517).count, 6);
    EXPECT_EQ(AudioPointsOf(kStereo531).count, 7);
    // Only this check reads levelBar, the 1146 carried by kNr4's point 7.
    EXPECT_EQ(AudioPointsOf(kNr4)[7].levelBar, 1146);
}

}  // namespace
}  // namespace kv::test
