// The record and play wizard through the mixer panel on the simulated unit: every Tools command
// walked through its states to the end of its run as the wizard's stand-in panel walks it, the
// routes of the mixer's point choices (one microphone at a time, moved live while a run goes on),
// and the drawing in the wizard's states with the group scopes beside their points.
#include <gtest/gtest.h>

#include <filesystem>

#include "panels/mixer/MixerControls.h"
#include "panels/wizard/RunStates.h"
#include "panels/wizard/WizardCommands.h"
#include "tests/audio/AudioTestFiles.h"
#include "tests/audio/SignalMatch.h"
#include "tests/panels/mixer/MixerPanelRig.h"
#include "tests/panels/WizardRunHelpers.h"
#include "tests/panels/WizardTestOf.h"

namespace kv::test {
namespace {

using namespace mixer;

constexpr PanelVariant kPanel{PanelKind::Mixer, 1, 518, 4};
const std::string kResets = "9>9 10>10 3>3 4>4 5>5 6>6 7>7 8>8 11>11 12>12 13>13 14>14";
constexpr std::array<std::uint8_t, 8> kUnmuted{12, 12, 12, 12, 12, 12, 12, 12};
constexpr std::array<std::uint8_t, 4> kAllSelected{24, 24, 24, 24};

// The controls the wizard shows, hides and tips on the mixer panel.
constexpr int kTouched[] = {kAudioInPoint, kSpeakerPoint, kMicrophonePoint[0], kMicrophonePoint[1], kMicrophonePoint[2],
                            kMicrophonePoint[3], kAudioOutPoint, kAudioInScope, kSpeakerScope, kMicrophoneScope,
                            kAudioOutScope, 1008, kSaveButton, 1101, kUseUsbAudio, kUseThreeWay, kConnectionGroup,
                            kThroughUnit, kDirectlyToFarEnd};
constexpr int kPoints[] = {kAudioInPoint,       kSpeakerPoint,       kMicrophonePoint[0], kMicrophonePoint[1],
                           kMicrophonePoint[2], kMicrophonePoint[3], kAudioOutPoint};
constexpr int kTipped[] = {kAudioInPoint,       kSpeakerPoint,       kMicrophonePoint[0], kMicrophonePoint[1],
                           kMicrophonePoint[2], kMicrophonePoint[3], kAudioOutPoint,      kAudioInScope,
                           kSpeakerScope,       kMicrophoneScope,    kAudioOutScope};

bool Plays(int mode) { return mode == 0 || mode == 3 || mode == 4; }

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

class MixerWizardTest : public WizardTestOf<MixerPanelTest> {
protected:
    void ExpectAsModel(CDialog& d, CMixerDlg& panel, const WizardPanelModel& m) {
        ExpectPanelAsModel(driver, d, panel, m, {kTouched, kTipped, kPoints});
    }
    // Drives command `c` from idle to its run, as the model does.
    void EnterRun(CDialog& d, CMixerDlg& panel, const WizardCommandRow& c, WizardPanelModel& m) {
        test::EnterRun(driver, d, prompts_, voice, c, m, [&] { ExpectAsModel(d, panel, m); });
    }
};

TEST_F(MixerWizardTest, EveryCommandWalksItsStatesToTheEndOfItsRun) {
    PlugMixer(518, kUnmuted, kAllSelected);
    for (const WizardCommandRow& c : kWizardCommands) {
        SCOPED_TRACE(::testing::Message() << "command " << c.menuId);
        const int playDevice = c.command == WizardCommand::PlayToAudioDevice ? pcSpeakers : deviceOut;
        sound.SetHoldBuffers(playDevice, true);  // the run plays on until the test stops it
        WizardPanelModel m(kPanel);
        m.fileAnswer = voice;
        Run([&](CMixerDlg& panel, CDialog& d) {
            ExpectAsModel(d, panel, m);
            UnitRoutes();
            EnterRun(d, panel, c, m);
            const RunStateRow row = *FindRunState(kPanel.kind, m.state);
            EXPECT_EQ(UnitRoutes(false), ModelRoutesWithoutResets(m));
            const CAudioWizard& engine = panel.m_AudioWizard;
            EXPECT_EQ(engine.m_nMode.load(), m.mode);
            EXPECT_EQ(engine.m_strPlayFile, m.playFile);
            EXPECT_EQ(engine.m_bMicRunning.load() != 0, m.mode != 0);
            EXPECT_EQ(driver.Visible(d, 1087), Plays(m.mode));
            // A refresh during the run hides the diagram and shows it again: the controls the
            // wizard shows and hides stay as it set them.
            d.PostMessage(WM_DEVICE_EVENT, 0, 9);
            driver.ProcessEvents();
            for (int id : kTouched) EXPECT_EQ(driver.Visible(d, id), m.Shown(id)) << "control " << id;

            if (row.next == NextStep::StopAndCopy) prompts_.QueueCancel();
            ASSERT_TRUE(driver.Click(d, 1083));
            m.RecordPlay();
            ExpectAsModel(d, panel, m);
            EXPECT_TRUE(EndsWith(UnitRoutes(), kResets));
            EXPECT_FALSE(engine.m_bSpeakerRunning.load() || engine.m_bMicRunning.load());
            // Back idle, the diagram's layout switches are there again.
            for (int id : {kUseUsbAudio, kUseThreeWay, kConnectionGroup, kSaveButton}) EXPECT_TRUE(driver.Visible(d, id));
        });
        sound.SetHoldBuffers(playDevice, false);
        sound.ReleaseHeld(playDevice);
    }
}

// A choice made with clicks and Next (1083): the routes the unit receives after the command and
// after each step.
TEST_F(MixerWizardTest, TheMixersPointChoicesSendTheirRoutes) {
    struct Case {
        const char* name;
        int command;
        std::vector<int> steps;
        std::vector<std::string> routes;
        std::vector<int> hidden;  // point icons hidden at the end
    } cases[] = {
        {"record Audio In with microphone 3", 32630, {kMicrophonePoint[2], 1083}, {"", "5>10", "7>9 5>10"}, {kAudioInPoint}},
        {"record microphone 2 alone", 32630, {kAudioInPoint, kMicrophonePoint[1], 1083}, {"", "", "4>9", "4>9"}, {}},
        {"record Audio In, then move to microphone 2 and off again",
         32630,
         {1083, kMicrophonePoint[1], kMicrophonePoint[1]},
         {"", "7>9 3>10", "4>10", "10>10"},
         {kAudioInPoint}},
        {"record the outputs", 32656, {1083}, {"", "11>9 14>10"}, {kSpeakerPoint, kAudioOutPoint}},
        {"play to microphone 4 alone",
         32632,
         {kAudioInPoint, kMicrophonePoint[3], 1083},
         {"", "", "3>3 1>6", "1>6"},
         {kAudioInPoint}},
        {"play to Audio In and microphone 2", 32632, {kMicrophonePoint[1], 1083}, {"", "3>3 2>4", "1>7 2>4"}, {}},
        {"play to the speaker alone", 32631, {kAudioOutPoint, 1083}, {"", "", "1>11 2>13"}, {kAudioOutPoint}},
        {"monitor microphone 2, again", 32657, {kMicrophonePoint[1], 1083, kMicrophonePoint[1]},
         {"", "4>9 4>10", "4>9", "3>3 4>9 4>10 5>5 6>6"}, {}},
        {"monitor the speaker", 32657, {kSpeakerPoint, 1083}, {"", "11>9 13>10", "11>9 13>10"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlugMixer(518, kUnmuted, kAllSelected);
        Run([&](CMixerDlg& panel, CDialog& d) {
            EXPECT_EQ(RoutesOfClicks(driver, d, *rig->device, prompts_, voice, c.command, c.steps), c.routes);
            for (int id : c.hidden) EXPECT_FALSE(driver.Visible(d, id)) << id;
            // Ended: a choice by Cancel, a run by Stop (the copy of a recording declined).
            const int state = panel.m_nRunState;
            if (FindRunState(kPanel.kind, state)->phase == RunPhase::Choosing) {
                ASSERT_TRUE(driver.Click(d, 1101));
            } else {
                if (FindRunState(kPanel.kind, state)->next == NextStep::StopAndCopy) prompts_.QueueCancel();
                ASSERT_TRUE(driver.Click(d, 1083));
            }
            EXPECT_EQ(panel.m_nRunState, 0);
        });
    }
}

// With one playback point on a microphone the playback tip goes to that microphone and Audio In
// is put away.
TEST_F(MixerWizardTest, PlayingToOneMicrophoneTipsItsPoint) {
    PlugMixer(518, kUnmuted, kAllSelected);
    Run([&](CMixerDlg& panel, CDialog& d) {
        prompts_.QueuePath(voice);
        ASSERT_TRUE(driver.MenuCommand(d, 32632));
        ASSERT_TRUE(driver.Click(d, kAudioInPoint));
        ASSERT_TRUE(driver.Click(d, kMicrophonePoint[3]));
        UnitRoutes();
        ASSERT_TRUE(driver.Click(d, 1083));
        EXPECT_EQ(UnitRoutes(), "1>6");
        EXPECT_EQ(driver.ToolTipLines(d, kMicrophonePoint[3]),
                  std::vector<std::string>{"The \"voice.test.wav\" wav file is played to this point"});
        EXPECT_FALSE(driver.Visible(d, kAudioInPoint));
        EXPECT_TRUE(driver.ToolTipLines(d, kMicrophonePoint[0]).empty());
        EXPECT_EQ(panel.m_nRunState, 32);
        ASSERT_TRUE(driver.Click(d, 1101));
        EXPECT_EQ(panel.m_nRunState, 0);
    });
}

TEST_F(MixerWizardTest, EveryStateOfTheWizardDrawsCleanly) {
    struct Shot {
        const char* name;
        int command;
        std::vector<int> steps;  // clicks, 1083 for Next
    } shots[] = {
        {"choosing-inputs", 32630, {}},
        {"recording-inputs", 32630, {kMicrophonePoint[2], 1083}},
        {"choosing-monitor", 32657, {kMicrophonePoint[1]}},
        {"monitoring-microphone", 32657, {kMicrophonePoint[1], 1083}},
        {"choosing-playback", 32632, {}},
        {"playing-and-recording", 32632, {1083, 1083}},
        {"playing-and-monitoring", 32633, {1083, kAudioOutPoint, 1083}},
    };
    const std::filesystem::path dir(KV_SCREENSHOT_DIR);
    std::filesystem::create_directories(dir);
    PlugMixer(518, kUnmuted, kAllSelected, {11, 16, 20});
    sound.SetHoldBuffers(deviceOut, true);
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.name);
        Run([&](CMixerDlg& panel, CDialog& d) {
            // The unit's microphone side hears something, so the scopes of a run show a trace.
            sound.Feed(deviceIn, Samples(Noise(4 * 16000, 3)));
            constexpr int kScopes[] = {kAudioInScope, kSpeakerScope, kMicrophoneScope, kAudioOutScope};
            EnterState(driver, d, panel, prompts_, voice, shot.command, shot.steps, kScopes);
            // The group scopes stand beside their points: they lie over nothing.
            const DiagramChecks checks(driver, d, CMixerDlg::IDD);
            for (const std::string& fault : checks.All(MixerStacks())) ADD_FAILURE() << fault;
            EXPECT_TRUE(driver.SaveScreenshot(d, (dir / ("156-mixer-wizard-" + std::string(shot.name) + ".png")).string()));
        });
    }
    sound.SetHoldBuffers(deviceOut, false);
}

}  // namespace
}  // namespace kv::test
