// The engine's messages on the echo-canceller panel: end messages that arrive after their run
// (in the idle state, in a choosing state, inside the copy dialog, after the maximum DSP-load
// measurement), a device change while the copy dialog is up, and the scope feed from recorded,
// played and progress messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/CKV210ControlDlg.h"
#include "audio/AudioMessages.h"
#include "audio/COSCView.h"
#include "tests/audio/FastSoundClock.h"
#include "tests/panels/echo/AecWizardRig.h"
#include "tests/panels/WizardRunHelpers.h"

namespace kv::test {
namespace {

using Samples = std::vector<std::int16_t>;

class AecWizardMessagesTest : public AecWizardTest {
protected:
    // Record inputs, Next, Stop and no copy: the run is over, its number stays.
    int RecordAndStop(CDialog& d, CAECDlg& panel) {
        EXPECT_TRUE(driver.MenuCommand(d, 32630));
        EXPECT_TRUE(driver.Click(d, 1083));
        const int run = panel.m_AudioWizard.RunId();
        prompts_.QueueCancel();
        EXPECT_TRUE(driver.Click(d, 1083));
        EXPECT_EQ(panel.m_nRunState, 0);
        return run;
    }

    static void PostBuffers(CPanelDlg& panel, UINT message, int runId, const std::vector<Samples>& channels,
                            LPARAM lParam = 0) {
        test::PostBuffers(panel, message, runId, channels, lParam);
    }

    static void PostProgress(CPanelDlg& panel, int runId, std::uint32_t percent) {
        auto payload = std::make_unique<AudioProgressPayload>();
        payload->runId = runId;
        payload->percent = percent;
        const auto wParam = reinterpret_cast<WPARAM>(&payload->percent);
        panel.PostMessage(WM_AUDIO_UPDATE, wParam, 2, std::move(payload));
    }

    static bool Shows(CPanelDlg& panel, int scope, int value) { return ScopeShows(panel, scope, value); }

    static Samples Constant(std::int16_t value) { return Samples(8192, value); }

    // A buffer pair of value and −value reached the left and the right scope under their labels.
    static void ExpectPair(CPanelDlg& panel, int left, int right, const std::string& label, int value) {
        EXPECT_EQ(panel.Scope(left)->Label(), label + " - Left");
        EXPECT_EQ(panel.Scope(right)->Label(), label + " - Right");
        EXPECT_TRUE(Shows(panel, left, value));
        EXPECT_TRUE(Shows(panel, right, -value));
        EXPECT_FALSE(Shows(panel, left, -value));
    }
};

TEST_F(AecWizardMessagesTest, AnEndMessageAfterItsRunEndsNothing) {
    Plug(514);
    Run([&](CAECDlg& panel, CDialog& d) {
        const int run = RecordAndStop(d, panel);
        UnitRoutes();
        // Idle: 1083 means Exit there. A recording's device that went is told once its box has
        // been answered, which may be after the run was stopped.
        for (WPARAM code : {WPARAM{0}, WPARAM{202}, WPARAM{204}}) PostEnd(panel, code, run);
        PostEnd(panel, 0, 0);
        driver.ProcessEvents();
        EXPECT_FALSE(driver.ExitCode());
        EXPECT_EQ(panel.m_nRunState, 0);

        // Choosing: Next would start a run.
        ASSERT_TRUE(driver.MenuCommand(d, 32630));
        PostEnd(panel, 0, run);
        driver.ProcessEvents();
        EXPECT_EQ(panel.m_nRunState, 1);
        EXPECT_FALSE(panel.m_AudioWizard.m_bMicRunning.load());
        EXPECT_EQ(UnitRoutes(), "");
        EXPECT_TRUE(driver.Visible(d, 1101));
    });
    EXPECT_FALSE(driver.ExitCode());
}

TEST_F(AecWizardMessagesTest, AnEndMessageWhileTheCopyDialogIsUpOpensNoSecondOne) {
    Plug(514);
    Run([&](CAECDlg& panel, CDialog& d) {
        ASSERT_TRUE(driver.MenuCommand(d, 32630));
        ASSERT_TRUE(driver.Click(d, 1083));
        const int run = panel.m_AudioWizard.RunId();
        int stateInDialog = 0;
        prompts_.ClearShown();
        // The run's own end message arrives while the dialog is up; a second dialog would find
        // no answer and fail the test.
        prompts_.QueuePath((root_ / "copy.wav").string(), [&] {
            stateInDialog = panel.m_nRunState;
            PostEnd(panel, 0, run);
            driver.ProcessEvents();
        });
        ASSERT_TRUE(driver.Click(d, 1083));
        driver.ProcessEvents();
        EXPECT_EQ(stateInDialog, -1);
        int dialogs = 0;
        for (const ShownPrompt& p : prompts_.Shown()) dialogs += p.isFileDialog ? 1 : 0;
        EXPECT_EQ(dialogs, 1);
        EXPECT_EQ(panel.m_nRunState, 0);
        EXPECT_TRUE(std::filesystem::exists(root_ / "copy.wav"));
    });
    EXPECT_FALSE(driver.ExitCode());
}

TEST_F(AecWizardMessagesTest, TheMaximumDspLoadRunsEndMessageIsNotThePanels) {
    Plug(514);
    Run([&](CAECDlg& panel, CDialog& d) {
        ASSERT_TRUE(driver.MenuCommand(d, 32673));
        EXPECT_EQ(driver.Text(d, 1081).rfind("Max DSP Load is ", 0), 0u);
        PostEnd(panel, 0, panel.m_AudioWizard.RunId());
        driver.ProcessEvents();
        EXPECT_FALSE(driver.ExitCode());
        EXPECT_EQ(panel.m_nRunState, 0);
    });
    EXPECT_FALSE(driver.ExitCode());
}

TEST_F(AecWizardMessagesTest, ADeviceChangeWhileTheCopyDialogIsUpPlaysNoLoadTest) {
    Plug(514);
    Run([&](CAECDlg& panel, CDialog& d) {
        ASSERT_TRUE(driver.MenuCommand(d, 32673));
        ASSERT_TRUE(driver.MenuCommand(d, 32630));
        ASSERT_TRUE(driver.Click(d, 1083));
        const int run = panel.m_AudioWizard.RunId();
        std::string label;
        int runInDialog = 0;
        prompts_.QueuePath((root_ / "copy.wav").string(), [&] {
            // As the start dialog tells the panel of a device change.
            panel.PostMessage(WM_DEVICE_EVENT, 0, DEVICE_EVENT_DEVICE_CHANGED);
            driver.ProcessEvents();
            label = driver.Text(d, 1081);
            runInDialog = panel.m_AudioWizard.RunId();
        });
        ASSERT_TRUE(driver.Click(d, 1083));
        EXPECT_EQ(label, "Max load measure not available");
        EXPECT_EQ(runInDialog, run);
        EXPECT_EQ(panel.m_AudioWizard.m_nMode.load(), AUDIO_MODE_RECORD);
        EXPECT_EQ(panel.m_nRunState, 0);
    });
}

TEST_F(AecWizardMessagesTest, PlayedBuffersGoToTheirScopesUnderThePlaybackLabels) {
    Plug(514);
    sound.SetHoldBuffers(deviceOut, true);
    Run([&](CAECDlg& panel, CDialog& d) {
        prompts_.QueuePath(voice);
        ASSERT_TRUE(driver.MenuCommand(d, 32631));
        ASSERT_TRUE(driver.Click(d, 1083));
        ASSERT_EQ(panel.m_nRunState, 22);
        EXPECT_EQ(driver.ToolTipLines(d, 1144), std::vector<std::string>{"Playing voice.test - Left"});
        EXPECT_EQ(driver.ToolTipLines(d, 1143), std::vector<std::string>{"Playing voice.test - Right"});
        // The engine has queued its six buffers, and once it waits for the held ones it has
        // posted them all: nothing of its own reaches the scopes after this.
        ASSERT_TRUE(PumpUntil([&] { return sound.WritesTo(deviceOut) == 6 * 2048; }));
        const auto queued = soundClock.SleptMs();
        ASSERT_TRUE(PumpUntil([&] { return soundClock.SleptMs() > queued; }));
        driver.ProcessEvents();
        const int run = panel.m_AudioWizard.RunId();

        PostBuffers(panel, WM_AUDIO_PLAYED, run, {Constant(16000), Constant(-16000)});
        driver.ProcessEvents();
        ExpectPair(panel, 1144, 1143, "Playing voice.test", 16000);

        // A negative lParam, a message of another run, and a recorded buffer in a run that
        // records nothing change no scope.
        const auto before = panel.Scope(1144)->Trace();
        PostBuffers(panel, WM_AUDIO_PLAYED, run, {Constant(-30000), Constant(30000)}, -16384);
        PostBuffers(panel, WM_AUDIO_PLAYED, run - 1, {Constant(-30000), Constant(30000)});
        PostBuffers(panel, WM_AUDIO_UPDATE, run, {Constant(-30000), Constant(30000)});
        driver.ProcessEvents();
        EXPECT_EQ(panel.Scope(1144)->Trace(), before);

        // The progress of the played file moves the bar.
        PostProgress(panel, run, 40);
        driver.ProcessEvents();
        EXPECT_EQ(driver.ProgressPos(d, 1087), 40);
        ASSERT_TRUE(driver.Click(d, 1083));
    });
}

TEST_F(AecWizardMessagesTest, RecordedBuffersAndTheMonitoredPoint) {
    Plug(514);
    // The unit's own recording comes slowly, so that it cannot scroll the test's buffers out of
    // the scopes however slow the machine; the engine waits for it at the real pace, so that it
    // never takes the slow microphone for a silent one.
    FastSoundClock realPace(1000);
    sound.SetCapturePeriodUs(100000);
    Run([&](CAECDlg& panel, CDialog& d) {
        // Recording both inputs: left to Audio In's scope, right to the microphone's.
        ASSERT_TRUE(driver.MenuCommand(d, 32630));
        ASSERT_TRUE(driver.Click(d, 1083));
        int run = panel.m_AudioWizard.RunId();
        PostBuffers(panel, WM_AUDIO_UPDATE, run, {Constant(12000), Constant(-12000)});
        // Progress belongs to a speaker, and this run has none.
        PostProgress(panel, run, 70);
        driver.ProcessEvents();
        ExpectPair(panel, 1142, 1145, "Recorded Signal", 12000);
        EXPECT_NE(driver.ProgressPos(d, 1087), 70);
        prompts_.QueueCancel();
        ASSERT_TRUE(driver.Click(d, 1083));

        // Monitoring: every point shows as a point to monitor next, the monitored one lies
        // under its scope.
        ASSERT_TRUE(driver.MenuCommand(d, 32657));
        ASSERT_TRUE(driver.Click(d, 1083));
        ASSERT_EQ(panel.m_nRunState, 72);
        for (int id : {1069, 1070, 1073, 1072}) {
            EXPECT_TRUE(driver.Visible(d, id)) << id;
            EXPECT_EQ(driver.Icon(d, id), panel.m_hPointIcon[0]) << id;
        }
        EXPECT_TRUE(driver.Visible(d, 1142));
        // A click through the scope reaches the monitored point, which takes none.
        const WizardSelection monitored = panel.m_Selection;
        UnitRoutes();
        driver.Click(d, 1069);
        EXPECT_EQ(panel.m_Selection, monitored);
        EXPECT_EQ(UnitRoutes(), "");
        run = panel.m_AudioWizard.RunId();
        PostBuffers(panel, WM_AUDIO_UPDATE, run, {Constant(8000)});
        driver.ProcessEvents();
        EXPECT_EQ(panel.Scope(1142)->Label(), "Monitored Signal");
        EXPECT_TRUE(Shows(panel, 1142, 8000));
        ASSERT_TRUE(driver.Click(d, 1083));
    });
}

}  // namespace
}  // namespace kv::test
