// A run's looks on the routing panels: the labels and tips of a playback, the scopes and icons a
// run start shows, which scope shows which buffer under which label, the noise-reduction level,
// and the idle look after the run.

#include <gtest/gtest.h>

#include "panels/wizard/PlaybackLabels.h"
#include "panels/wizard/ResetRunViewRules.h"
#include "panels/wizard/RunStartRules.h"
#include "panels/wizard/ScopeFeedRules.h"
#include "tests/panels/wizard/WizardRuleText.h"
#include "tests/panels/wizard/WizardVariants.h"

namespace kv::test {
namespace {

// Checks the planners behind a run's looks. PlaybackLabel and PlaybackLabels build scope titles
// from the played file's path, and PlanRunStart gives the looks and settings for starting a run.
// RecordedFeed and PlayedFeed say which scope draws which buffer under which label,
// NoiseReductionLevel turns samples into a bar level, ClassifyFeed sorts incoming messages, and
// PlanResetRunView gives the idle look. Results are compared as text from LooksOf, PlanText or
// Frames, which writes each frame as scope<buffer "label", joined by "; ". The playLabels that
// PlanRunStart returns are passed on to PlayedFeed.
std::string Frames(const ScopeFeed& feed) {
    std::string text;
    for (const ScopeFrame& f : feed.frames) {
        if (!text.empty()) text += "; ";
        // 1144<0 reads as scope 1144 drawing buffer 0; frames keep the feed's own order.
        text += std::to_string(f.scope) + "<" + std::to_string(f.buffer) + " \"" + f.label + "\"";
    }
    return text;
}

// The folder is dropped before the last dot is looked for. So the dot in /data.d/take is never
// cut, voice.test keeps its inner dot, and a bare .wav leaves an empty name after "Playing ".
TEST(PlaybackLabels, TheNameWithoutFolderCutAtItsLastDot) {
    const std::pair<const char*, const char*> rows[] = {
        {"/x/voice.test.wav", "Playing voice.test"},
        {"voice.wav", "Playing voice"},
        {"/data.d/take", "Playing take"},
        {"/x/.wav", "Playing "},
    };
    for (const auto& [file, label] : rows) EXPECT_EQ(PlaybackLabel(file), label) << file;
    // With one channel the second label is empty; with two, each label gets a " - Left" or " -
    // Right" suffix.
    EXPECT_EQ(PlaybackLabels("/x/voice.test.wav", 1), (std::array<std::string, 2>{"Playing voice.test", ""}));
    EXPECT_EQ(PlaybackLabels("/x/voice.test.wav", 2),
              (std::array<std::string, 2>{"Playing voice.test - Left", "Playing voice.test - Right"}));
}

// Playing to kAec1's points 1 and 3 with 0 as the third argument puts the left label on scope 1144
// and the right label on 1143. PlayedFeed, given the labels the start returned, puts buffer 0 on
// 1144 and buffer 1 on 1143, so each scope's tip and frame agree.
TEST(RunStart, EchoCancellerPlayingToBothOutputsLabelsLeftAndRight) {
    const WizardContext context{kAec1, 22, "voice.test.wav"};
    const WizardSelection s = Selected({}, {1, 3});
    const RunStart start = PlanRunStart(context, s, 0, "/x/voice.test.wav");
    EXPECT_EQ(LooksOf(start.looks),
              "1143 reset tip=\"Playing voice.test - Right\"; 1144 reset tip=\"Playing voice.test - Left\"");
    EXPECT_TRUE(start.showProgress);
    EXPECT_EQ(start.channels, 0);
    EXPECT_TRUE(start.unsplit && start.sampleRateFromSetup);
    // This start turns on progress but does not set the Stop button itself.
    EXPECT_FALSE(start.stopButton);
    EXPECT_EQ(Frames(PlayedFeed(context, s, 0, start.playLabels)),
              "1144<0 \"Playing voice.test - Left\"; 1143<1 \"Playing voice.test - Right\"");
}

// In state 72 the echo canceller gives look 145 to all four point icons and resets only scope
// 1145. The start reports one channel and no progress.
TEST(RunStart, MonitoringShowsEveryOtherPointAsTheNextToMonitor) {
    const RunStart aec = PlanRunStart({kAec1, 72, ""}, Selected({2}), 2, "");
    EXPECT_EQ(LooksOf(aec.looks), "1069 145; 1070 145; 1072 145; 1073 145; 1145 reset");
    EXPECT_EQ(aec.channels, 1);
    EXPECT_FALSE(aec.showProgress);
    // The mixer's scopes stand beside its diagram: its icons stay as they are.
    const RunStart mixer = PlanRunStart({kMixer, 72, ""}, Selected({3}), 2, "");
    EXPECT_EQ(LooksOf(mixer.looks), "1145 reset");
    // Unlike kAec1, the mixer's start does not take its sample rate from the setup.
    EXPECT_FALSE(mixer.sampleRateFromSetup);
}

// Recording resets scope 1142 and shows bar 1139. Playing while recording shows bar 1141 and also
// resets 1144. Playing to point 5 alone resets only 1144 and reports no channels.
TEST(RunStart, NoiseReductionUsesOneScopeAndShowsTheLevelBar) {
    const RunStart recording = PlanRunStart({kNr4, 2, ""}, Selected({1}), 1, "");
    EXPECT_EQ(LooksOf(recording.looks), "1139 shown; 1142 reset");
    EXPECT_EQ(recording.channels, 2);
    const RunStart playing = PlanRunStart({kNr4, 32, "v.wav"}, Selected({4}, {0}), 3, "/v.wav");
    EXPECT_EQ(LooksOf(playing.looks), "1141 shown; 1142 reset; 1144 reset");
    const RunStart toOutputs = PlanRunStart({kNr4, 22, "v.wav"}, Selected({}, {5}), 0, "/v.wav");
    EXPECT_EQ(LooksOf(toOutputs.looks), "1144 reset");
    EXPECT_FALSE(toOutputs.channels);
}

// Recording kStereo517's points 3 and 5 resets scopes 1143 and 1147 (1147 is point 5's scope in
// the point table), each with its channel tip. Unlike the echo canceller's playback start above,
// this start sets Stop.
TEST(RunStart, StereoRecordScopesTellTheChannelsAndTheRunSetsStop) {
    const RunStart start = PlanRunStart({kStereo517, 62, ""}, Selected({3, 5}), 1, "");
    EXPECT_EQ(LooksOf(start.looks),
              "1143 reset tip=\"Signal is recorded to the left channel of the wav file.\"; "
              "1147 reset tip=\"Signal is recorded to the right channel of the wav file.\"");
    EXPECT_TRUE(start.stopButton);
    EXPECT_EQ(start.channels, 2);
}

// For two recorded points, buffer 0 is the left channel and buffer 1 the right. A single monitored
// point gets one frame on buffer 0, labelled Monitored Signal, even in state 43, where points 0
// and 2 also play.
TEST(ScopeFeed, WhichScopeShowsWhichBuffer) {
    const std::array<std::string, 2> one{"Playing voice", ""};
    // These calls pass no samples (nullptr, 0); only the noise-reduction test below passes any.
    EXPECT_EQ(Frames(RecordedFeed({kAec1, 2, ""}, Selected({0, 2}), 1, nullptr, 0)),
              "1142<0 \"Recorded Signal - Left\"; 1145<1 \"Recorded Signal - Right\"");
    EXPECT_EQ(Frames(RecordedFeed({kAec1, 72, ""}, Selected({3}), 2, nullptr, 0)), "1143<0 \"Monitored Signal\"");
    EXPECT_EQ(Frames(RecordedFeed({kAec1, 43, ""}, Selected({1}, {0, 2}, 1, 2), 4, nullptr, 0)),
              "1144<0 \"Monitored Signal\"");
    // The mixer: one group scope for the four microphones.
    EXPECT_EQ(Frames(PlayedFeed({kMixer, 33, ""}, Selected({}, {3}), 3, one)), "1145<0 \"Playing voice\"");
    EXPECT_EQ(Frames(RecordedFeed({kMixer, 2, ""}, Selected({0, 4}), 1, nullptr, 0)),
              "1142<0 \"Recorded Signal - Left\"; 1145<1 \"Recorded Signal - Right\"");
    // Point 1's scope is 1144 in the mixer's point table, so 1144 takes the left buffer and 1143
    // the right.
    EXPECT_EQ(Frames(RecordedFeed({kMixer, 62, ""}, Selected({1, 6}), 3, nullptr, 0)),
              "1144<0 \"Recorded Signal - Left\"; 1143<1 \"Recorded Signal - Right\"");
    // The stereo panel: table order decides left and right.
    EXPECT_EQ(Frames(RecordedFeed({kStereo517, 2, ""}, Selected({0, 2}), 1, nullptr, 0)),
              "1142<0 \"Recorded Signal - Left\"; 1145<1 \"Recorded Signal - Right\"");
}

// Points below 4 are named input channels and points 4 to 7 output channels, counting from 1:
// point 1 is input channel 2 and point 6 is output channel 3. The word before the name follows the
// state: Recorded in states 2 and 32, Monitored in 72 and 42.
TEST(ScopeFeed, NoiseReductionLabelsTheChannelAndSetsItsBar) {
    const std::int16_t loud[] = {5, -32768, 100};
    const ScopeFeed recorded = RecordedFeed({kNr4, 2, ""}, Selected({1}), 1, loud, 3);
    EXPECT_EQ(Frames(recorded), "1142<0 \"Recorded input channel 2\"");
    EXPECT_EQ(recorded.levelBar, 1139);
    // The peak of loud is -32768, full scale, which gives level 90 on bar 1139.
    EXPECT_EQ(recorded.level, 90);
    EXPECT_EQ(Frames(RecordedFeed({kNr4, 72, ""}, Selected({6}), 2, loud, 3)),
              "1144<0 \"Monitored output channel 3\"");
    EXPECT_EQ(Frames(RecordedFeed({kNr4, 42, ""}, Selected({4}, {0}), 4, loud, 3)),
              "1144<0 \"Monitored output channel 1\"");
    EXPECT_EQ(Frames(RecordedFeed({kNr4, 72, ""}, Selected({1}), 2, loud, 3)),
              "1144<0 \"Monitored input channel 2\"");
    EXPECT_EQ(Frames(RecordedFeed({kNr4, 32, ""}, Selected({7}, {3}), 3, loud, 3)),
              "1144<0 \"Recorded output channel 4\"");
    // With no record point the frame has an empty label and no bar is named, so levelBar is 0.
    const ScopeFeed none = RecordedFeed({kNr4, 62, ""}, Selected({}), 1, loud, 3);
    EXPECT_EQ(Frames(none), "1144<0 \"\"");
    EXPECT_EQ(none.levelBar, 0);
    // The labels passed in are empty, yet the frames name the channel played to. Point 5 and point
    // 1 both come out as "Playing to channel 2". With no playback point the label is empty.
    const std::array<std::string, 2> labels{};
    EXPECT_EQ(Frames(PlayedFeed({kNr4, 22, ""}, Selected({}, {5}), 0, labels)), "1144<0 \"Playing to channel 2\"");
    EXPECT_EQ(Frames(PlayedFeed({kNr4, 32, ""}, Selected({5}, {1}), 3, labels)), "1142<0 \"Playing to channel 2\"");
    EXPECT_EQ(Frames(PlayedFeed({kNr4, 42, ""}, Selected({}), 4, labels)), "1142<0 \"\"");
}

// The sign is ignored and small peaks come out as 0. For example, -10 with 3 gives 20, a lone 1
// gives 0, both full-scale extremes give the same 90, and no samples give 0.
TEST(ScopeFeed, NoiseReductionLevelOfAPeak) {
    const std::pair<std::vector<std::int16_t>, int> rows[] = {
        {{0, 0, 0}, 0}, {{1}, 0}, {{-10, 3}, 20}, {{32767}, 90}, {{-32768}, 90}, {{}, 0},
    };
    for (const auto& [samples, level] : rows) {
        EXPECT_EQ(NoiseReductionLevel(samples.data(), samples.size()), level) << samples.size();
    }
}

// An update with lParam 4096 becomes Buffers in mode 1 with only the mic running. It is ignored in
// modes 0 and 5 with both running, and in mode 3 with only the speaker. A non-update with 2048
// becomes Buffers in mode 4 with only the speaker running, and is ignored in its other three rows.
// lParam 2 with only the speaker in mode 0 is Progress, and both negative rows are ignored.
TEST(ScopeFeed, MessagesAreTakenOnlyWhileTheirThreadRunsInAModeThatFits) {
    struct Row {
        bool update;
        std::intptr_t lParam;
        bool mic, speaker;
        int mode;
        FeedKind kind;
    };
    const Row rows[] = {
        {true, -4096, true, true, 3, FeedKind::Ignore},
        {false, -1, true, true, 0, FeedKind::Ignore},
        {true, 2, false, true, 0, FeedKind::Progress},
        {true, 2, true, false, 3, FeedKind::Ignore},
        {true, 4096, true, false, 1, FeedKind::Buffers},
        {true, 4096, false, true, 3, FeedKind::Ignore},
        {true, 4096, true, true, 0, FeedKind::Ignore},
        {true, 4096, true, true, 5, FeedKind::Ignore},
        {false, 2048, false, true, 4, FeedKind::Buffers},
        {false, 2048, true, true, 1, FeedKind::Ignore},
        {false, 2048, true, false, 3, FeedKind::Ignore},
        {false, 2048, true, true, 6, FeedKind::Ignore},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(ClassifyFeed(r.update, r.lParam, r.mic, r.speaker, r.mode), r.kind)
            << r.update << " " << r.lParam << " " << r.mode;
    }
}

// Every panel is reset from state 33 with the same selection. The first line of the plan text, its
// looks, must name each listed id with the expected word and never with the opposite one.
TEST(ResetRunView, EachPanelsIdleLook) {
    struct Row {
        const char* name;
        PanelVariant variant;
        const char* shown;   // controls that end shown
        const char* hidden;  // controls that end hidden
    };
    const Row rows[] = {
        {"echo canceller 514 two channels", {PanelKind::EchoCanceller, 2, 514, 2},
         "1008 1082 1095 1097 1141 1191 1192 1193", "1069 1070 1072 1073 1087 1101 1142 1143 1144 1145"},
        {"echo canceller 516 one channel", {PanelKind::EchoCanceller, 1, 516, 1}, "1095 1191", "1101"},
        {"mixer", kMixer, "1095 1097 1193", "1086 1164 1101 1142 1145"},
        {"noise reduction", kNr4, "1008 1120", "1086 1117 1146 1137 1142 1144"},
        {"stereo 517", kStereo517, "1095 1193", "1077 1149 1147 1101"},
        {"stereo 531", {PanelKind::StereoEchoCanceller, 1, 531}, "1095", "1077"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        WizardSelection s = Selected({0, 3}, {1}, 2, 1);
        const WizardPlan plan = PlanResetRunView({r.variant, 33, ""}, s);
        const std::string text = PlanText(plan);
        const std::string looks = text.substr(0, text.find('\n'));
        const auto expect = [&looks](const char* ids, const char* how) {
            std::string list = ids;
            // find gives npos for the last id, so min clamps end to the list size, and at then
            // steps past the end to stop.
            for (std::size_t at = 0; at < list.size();) {
                const std::size_t end = std::min(list.find(' ', at), list.size());
                const std::string id = list.substr(at, end - at);
                EXPECT_NE(looks.find(id + " " + how), std::string::npos) << id << " " << how << "\n" << looks;
                EXPECT_EQ(looks.find(id + (std::string(how) == "shown" ? " hidden" : " shown")), std::string::npos) << id;
                at = end + 1;
            }
        };
        expect(r.shown, "shown");
        expect(r.hidden, "hidden");
        const bool nr = r.variant.kind == PanelKind::NoiseReduction;
        // The reset empties the point lists. The counts stay 2/1 except on the noise-reduction
        // panel, where they drop to 0/0.
        EXPECT_NE(text.find(std::string("select: r p #") + (nr ? "0/0" : "2/1")), std::string::npos) << text;
        // On every panel the status text is emptied, the button reads Exit and the state returns
        // to 0.
        EXPECT_NE(text.find("status: \nbutton: Exit\n"), std::string::npos);
        EXPECT_NE(text.find("state: 0"), std::string::npos);
    }
    // The three that stay hidden where the setup says so.
    const std::string aec516 = PlanText(PlanResetRunView({{PanelKind::EchoCanceller, 1, 516, 1}, 2, ""}, {}));
    // The one-channel 516 setup leaves 1097 and 1141 out of the plan altogether, neither shown nor
    // hidden.
    EXPECT_EQ(aec516.find("1097"), std::string::npos);
    EXPECT_EQ(aec516.find("1141"), std::string::npos);
    EXPECT_EQ(PlanText(PlanResetRunView({{PanelKind::StereoEchoCanceller, 1, 531}, 2, ""}, {})).find("1193"),
              std::string::npos);
    // The mixer's reset also repaints 1068.
    EXPECT_NE(PlanText(PlanResetRunView({kMixer, 2, ""}, {})).find("1068 repainted"), std::string::npos);
}

}  // namespace
}  // namespace kv::test
