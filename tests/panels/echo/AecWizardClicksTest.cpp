// Point clicks on the echo-canceller panel with the mouse: what a hidden or double-clicked icon
// does, the routes the unit receives for each choice (by Next, or at once while monitoring), an
// unplugged unit that receives nothing while the looks change, and a unit that comes back
// during a run.
#include <gtest/gtest.h>

#include "app/CKV210ControlDlg.h"
#include "tests/panels/echo/AecWizardRig.h"
#include "tests/panels/WizardRunHelpers.h"

namespace kv::test {
namespace {

class AecWizardClicksTest : public AecWizardTest {};

TEST_F(AecWizardClicksTest, HiddenIconsTakeNoClickAndADoubleClickIsOneToggle) {
    Plug(514);
    Run([&](CAECDlg& panel, CDialog& d) {
        // Idle: no point is shown.
        for (int id : {1069, 1070, 1073, 1072}) EXPECT_FALSE(driver.Click(d, id)) << id;
        EXPECT_EQ(panel.m_nRunState, 0);

        ASSERT_TRUE(driver.MenuCommand(d, 32630));
        const WizardSelection inputs = panel.m_Selection;
        EXPECT_FALSE(driver.Click(d, 1070));
        EXPECT_FALSE(driver.Click(d, 1072));
        EXPECT_EQ(panel.m_Selection, inputs);

        ASSERT_TRUE(driver.DoubleClick(d, 1069));
        EXPECT_FALSE(panel.m_Selection.Record(0));
        EXPECT_EQ(panel.m_Selection.m_nRecordPoints, 1);
        EXPECT_EQ(driver.Icon(d, 1069), panel.m_hPointIcon[0]);
        ASSERT_TRUE(driver.DoubleClick(d, 1069));
        EXPECT_EQ(panel.m_Selection, inputs);
        EXPECT_EQ(driver.Icon(d, 1069), panel.m_hPointIcon[2]);
    });
}

// A choice made with clicks and Next (1083): the routes the unit receives after the command and
// after each step.
TEST_F(AecWizardClicksTest, EachStepSendsTheRoutesOfTheChoice) {
    struct Case {
        const char* name;
        int channels;  // 2: "Channel 2" is shown
        int command;
        std::vector<int> steps;
        std::vector<std::string> routes;
        std::vector<int> hidden;  // point icons hidden at the end
    } cases[] = {
        {"record inputs", 1, 32630, {1083}, {"", "3>9 4>10"}, {1069, 1073}},
        {"record inputs, Channel 2", 2, 32630, {1083}, {"", "5>9 6>10"}, {1069, 1073}},
        {"record the microphone alone", 1, 32630, {1069, 1083}, {"", "", "4>9"}, {1069, 1073}},
        {"record outputs", 1, 32656, {1083}, {"", "11>9 12>10"}, {1070, 1072}},
        {"play to the speaker alone", 1, 32631, {1072, 1083}, {"", "", "1>11"}, {1072}},
        {"play to the speaker alone, Channel 2", 2, 32631, {1072, 1083}, {"", "", "1>13"}, {1072}},
        {"play to the inputs, record the outputs", 1, 32632, {1083, 1083}, {"", "1>3 2>4", "11>9 12>10"}, {1070, 1072}},
        {"monitor the microphone", 1, 32657, {1073, 1083}, {"", "4>9 4>10", "4>9"}, {}},
        {"play to Audio In, monitor Audio Out", 1, 32633, {1073, 1083, 1072, 1083},
         {"", "", "1>3", "12>9 12>10", "12>9"}, {1073}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlugWith(c.channels == 2 ? 516 : 514, c.channels);
        Run([&](CAECDlg& panel, CDialog& d) {
            if (c.channels == 2) {
                ASSERT_TRUE(driver.SelectComboItem(d, 1141, 1));
            }
            EXPECT_EQ(RoutesOfClicks(driver, d, *rig->device, prompts_, voice, c.command, c.steps), c.routes);
            for (int id : c.hidden) EXPECT_FALSE(driver.Visible(d, id)) << id;
            const int state = panel.m_nRunState;
            if (state == 2 || state == 62 || state == 33) prompts_.QueueCancel();  // the copy
            ASSERT_TRUE(driver.Click(d, 1083));
            EXPECT_EQ(panel.m_nRunState, 0);
        });
    }
}

TEST_F(AecWizardClicksTest, TheMonitoredPointMovesWithItsScopeWhileTheRunGoesOn) {
    Plug(514);
    Run([&](CAECDlg& panel, CDialog& d) {
        ASSERT_TRUE(driver.MenuCommand(d, 32657));
        ASSERT_TRUE(driver.Click(d, 1083));
        ASSERT_EQ(panel.m_nRunState, 72);
        EXPECT_TRUE(driver.Visible(d, 1142));
        UnitRoutes();
        ASSERT_TRUE(driver.Click(d, 1070));
        EXPECT_EQ(UnitRoutes(), "11>9 11>10");
        EXPECT_FALSE(driver.Visible(d, 1142));
        EXPECT_TRUE(driver.Visible(d, 1069));
        EXPECT_FALSE(driver.Visible(d, 1070));
        EXPECT_TRUE(driver.Visible(d, 1144));
        EXPECT_EQ(panel.m_Selection.FirstRecord(), 1);
        EXPECT_EQ(panel.m_Selection.m_nRecordPoints, 1);
        EXPECT_TRUE(panel.m_AudioWizard.m_bMicRunning.load());
        ASSERT_TRUE(driver.Click(d, 1083));
    });
}

TEST_F(AecWizardClicksTest, AnUnpluggedUnitGetsNoRouteWhileTheLooksChange) {
    Unplugged(514);
    Run([&](CAECDlg& panel, CDialog& d) {
        ASSERT_TRUE(driver.MenuCommand(d, 32657));
        ASSERT_TRUE(driver.Click(d, 1073));
        EXPECT_EQ(driver.Icon(d, 1073), panel.m_hPointIcon[2]);
        EXPECT_EQ(driver.Icon(d, 1069), panel.m_hPointIcon[0]);
        ASSERT_TRUE(driver.Click(d, 1083));
        ASSERT_EQ(panel.m_nRunState, 72);
        ASSERT_TRUE(driver.Click(d, 1072));
        EXPECT_TRUE(driver.Visible(d, 1143));
        EXPECT_FALSE(driver.Visible(d, 1145));
        ASSERT_TRUE(driver.Click(d, 1083));
        EXPECT_EQ(panel.m_nRunState, 0);
    });
    for (const auto& record : rig->device->Transcript()) {
        const auto& b = record.bytes;
        EXPECT_FALSE(b.size() > 2 && b[1] == 0xF0 && b[2] == 0x06);
    }
    EXPECT_TRUE(rig->device->Routes().Log().empty());
}

// The unit leaves during a run and comes back restarted, its routes gone: the run goes on where
// the panel routed it (a monitored point moved while the unit was away included).
TEST_F(AecWizardClicksTest, AUnitThatComesBackDuringARunIsRoutedForItAgain) {
    struct Case {
        const char* name;
        int command;
        std::vector<int> steps;      // to the run
        std::vector<int> whileAway;  // clicks while the unit is away
        std::vector<std::pair<int, int>> carried;  // point, the point whose signal it carries
    } cases[] = {
        {"record inputs", 32630, {1083}, {}, {{9, 3}, {10, 4}}},
        {"monitor, moved to the speaker", 32657, {1083}, {1070}, {{9, 11}, {10, 11}}},
        {"play to the inputs, record the outputs", 32632, {1083, 1083}, {}, {{3, 1}, {4, 2}, {9, 11}, {10, 12}}},
    };
    sound.SetHoldBuffers(deviceOut, true);  // a playback plays on until it is stopped
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Plug(514);
        Run([&](CAECDlg& panel, CDialog& d) {
            RoutesOfClicks(driver, d, *rig->device, prompts_, voice, c.command, c.steps);
            const int state = panel.m_nRunState;
            const int run = panel.m_AudioWizard.RunId();
            rig->device->Unplug();
            panel.PostMessage(WM_DEVICE_EVENT, 0, DEVICE_EVENT_DEVICE_CHANGED);
            driver.ProcessEvents();
            ASSERT_EQ(driver.BitmapId(d, 1148), 158);
            for (int id : c.whileAway) ASSERT_TRUE(driver.Click(d, id)) << id;
            rig->device->PowerCycle();
            rig->device->Replug();
            panel.PostMessage(WM_DEVICE_EVENT, 0, DEVICE_EVENT_DEVICE_CHANGED);
            driver.ProcessEvents();
            ASSERT_EQ(driver.BitmapId(d, 1148), 156);
            for (const auto& [point, source] : c.carried) {
                EXPECT_EQ(rig->device->Routes().SourceOf(point), source) << "point " << point;
            }
            EXPECT_EQ(panel.m_nRunState, state);
            EXPECT_EQ(panel.m_AudioWizard.RunId(), run);
            if (state == 2 || state == 33) prompts_.QueueCancel();  // the copy
            ASSERT_TRUE(driver.Click(d, 1083));
            EXPECT_EQ(panel.m_nRunState, 0);
        });
    }
    sound.SetHoldBuffers(deviceOut, false);
    sound.ReleaseHeld(deviceOut);
}

// The unit leaves while its points carry the USB playback, the panel goes idle while it is away
// (the run stopped, or the choice whose playback is routed cancelled), and it comes back: the
// points get their own signals back, from the unit with its own power that kept the playback
// routes as from one that restarted.
TEST_F(AecWizardClicksTest, AUnitThatComesBackToAnIdlePanelGetsThePointsGivenBackMeanwhile) {
    struct Case {
        const char* name;
        std::vector<int> steps;  // after the command: to the run or the choice
        int leave;               // the click that makes the panel idle while the unit is away
        bool restarted;
    } cases[] = {
        {"run stopped, unit on its own power", {1083, 1083}, 1083, false},
        {"run stopped, unit restarted", {1083, 1083}, 1083, true},
        {"choice cancelled, unit on its own power", {1083}, 1101, false},
    };
    sound.SetHoldBuffers(deviceOut, true);  // the playback plays on until it is stopped
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Plug(514);
        Run([&](CAECDlg& panel, CDialog& d) {
            RoutesOfClicks(driver, d, *rig->device, prompts_, voice, 32632, c.steps);
            ASSERT_EQ(rig->device->Routes().SourceOf(3), 1);
            ASSERT_EQ(rig->device->Routes().SourceOf(4), 2);
            rig->device->Unplug();
            panel.PostMessage(WM_DEVICE_EVENT, 0, DEVICE_EVENT_DEVICE_CHANGED);
            driver.ProcessEvents();
            ASSERT_EQ(driver.BitmapId(d, 1148), 158);
            if (panel.m_nRunState == 33) prompts_.QueueCancel();  // the copy
            ASSERT_TRUE(driver.Click(d, c.leave));
            ASSERT_EQ(panel.m_nRunState, 0);
            if (c.restarted) rig->device->PowerCycle();
            rig->device->Replug();
            panel.PostMessage(WM_DEVICE_EVENT, 0, DEVICE_EVENT_DEVICE_CHANGED);
            driver.ProcessEvents();
            ASSERT_EQ(driver.BitmapId(d, 1148), 156);
            for (int point : {3, 4, 5, 6, 9, 10, 11, 12, 13, 14}) {
                EXPECT_EQ(rig->device->Routes().SourceOf(point), point) << "point " << point;
            }
            EXPECT_EQ(panel.m_nRunState, 0);
            EXPECT_EQ(driver.Text(d, 1083), "Exit");
            // Given back once: a later return finds nothing owed.
            TakeUnitRoutes(*rig->device, true);
            rig->device->Unplug();
            panel.PostMessage(WM_DEVICE_EVENT, 0, DEVICE_EVENT_DEVICE_CHANGED);
            driver.ProcessEvents();
            rig->device->Replug();
            panel.PostMessage(WM_DEVICE_EVENT, 0, DEVICE_EVENT_DEVICE_CHANGED);
            driver.ProcessEvents();
            ASSERT_EQ(driver.BitmapId(d, 1148), 156);
            EXPECT_EQ(TakeUnitRoutes(*rig->device, true), "");
        });
    }
    sound.SetHoldBuffers(deviceOut, false);
    sound.ReleaseHeld(deviceOut);
}

// The playback is routed at the first Next, before the record points are chosen: a unit that
// leaves and comes back restarted meanwhile still plays the file into the inputs once the run
// starts.
TEST_F(AecWizardClicksTest, AUnitThatComesBackWhileTheRecordPointsAreChosenKeepsThePlaybackRouted) {
    sound.SetHoldBuffers(deviceOut, true);  // the playback plays on until it is stopped
    Plug(514);
    Run([&](CAECDlg& panel, CDialog& d) {
        RoutesOfClicks(driver, d, *rig->device, prompts_, voice, 32632, {1083});
        ASSERT_EQ(rig->device->Routes().SourceOf(3), 1);
        const int state = panel.m_nRunState;
        rig->device->Unplug();
        panel.PostMessage(WM_DEVICE_EVENT, 0, DEVICE_EVENT_DEVICE_CHANGED);
        driver.ProcessEvents();
        ASSERT_EQ(driver.BitmapId(d, 1148), 158);
        rig->device->PowerCycle();
        rig->device->Replug();
        panel.PostMessage(WM_DEVICE_EVENT, 0, DEVICE_EVENT_DEVICE_CHANGED);
        driver.ProcessEvents();
        ASSERT_EQ(driver.BitmapId(d, 1148), 156);
        EXPECT_EQ(panel.m_nRunState, state);
        ASSERT_TRUE(driver.Click(d, 1083));
        ASSERT_EQ(panel.m_nRunState, 33);
        for (const auto& [point, source] : {std::pair{3, 1}, {4, 2}, {9, 11}, {10, 12}}) {
            EXPECT_EQ(rig->device->Routes().SourceOf(point), source) << "point " << point;
        }
        prompts_.QueueCancel();  // the copy
        ASSERT_TRUE(driver.Click(d, 1083));
        EXPECT_EQ(panel.m_nRunState, 0);
    });
    sound.SetHoldBuffers(deviceOut, false);
    sound.ReleaseHeld(deviceOut);
}

}  // namespace
}  // namespace kv::test
