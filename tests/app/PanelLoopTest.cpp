// The panel loop: which panel opens, when it opens again, and when the loop ends.
#include <gtest/gtest.h>

#include "app/PanelLoop.h"
#include "app/PanelTable.h"
#include "platform/ui/testing/DialogDriver.h"
#include "tests/app/StandInPanel.h"

namespace kv::test {
namespace {

using kv::testing::DialogDriver;

// Drives RunPanelLoop against a local panel table and records every step callback, so tests can
// check the loop's order and counts.
class PanelLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadStandInResources();
        // Ids 514 to 516 record 0 in opened and id 512 records 512, so opened shows which factory
        // made each panel.
        table.Register({514, 515, 516}, StandInFactory(0, &opened));
        table.Register({512}, StandInFactory(512, &opened));
        // The id is read on each pass, so a modal callback that changes algorithmId steers the
        // next pass.
        steps.algorithmId = [this] { return algorithmId; };
        steps.beforeOpen = [this](CDialog& panel) {
            beforeOpenSeen.push_back(panel.GetRuntimeClassName());
        };
        // Receives the panel while it is shown and nullptr once it closes, hence two entries after
        // one panel.
        steps.setOpenPanel = [this](CDialog* panel) { openPanels.push_back(panel); };
        // Counted once per panel shown; it stays 0 when no panel opens.
        steps.afterPanel = [this] { ++statusRefreshes; };
    }

    DialogDriver driver;
    PanelTable table;
    PanelLoopSteps steps;
    int algorithmId = 514;
    std::vector<int> opened;
    std::vector<std::string> beforeOpenSeen;
    std::vector<CDialog*> openPanels;
    int statusRefreshes = 0;
};

// Clicking control 1008 ends the panel with result 1 and the loop ends as PanelEnded.
TEST_F(PanelLoopTest, BackEndsTheLoopAfterOnePanel) {
    driver.OnNextModal([&](CDialog& d) {
        EXPECT_EQ(openPanels.size(), 1u);
        EXPECT_EQ(openPanels[0], &d);
        driver.Click(d, 1008);
    });
    const PanelLoopResult r = RunPanelLoop(table, nullptr, steps);
    EXPECT_EQ(r.end, PanelLoopEnd::PanelEnded);
    EXPECT_EQ(r.lastResult, 1);
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(beforeOpenSeen, std::vector<std::string>{"CStandInPanel"});
    ASSERT_EQ(openPanels.size(), 2u);
    EXPECT_EQ(openPanels[1], nullptr);
    EXPECT_EQ(statusRefreshes, 1);
}

// Ending with kChoosePanelAgain after the id changed to 512 opens the 512 panel next, so two
// panels and two refreshes.
TEST_F(PanelLoopTest, HundredWithANewAlgorithmOpensItsPanelAtOnce) {
    driver.OnNextModal([&](CDialog& d) {
        algorithmId = 512;  // a setup of another algorithm was loaded in the panel
        d.EndDialog(kChoosePanelAgain);
    });
    driver.OnNextModal([&](CDialog& d) { driver.Click(d, 1008); });
    const PanelLoopResult r = RunPanelLoop(table, nullptr, steps);
    EXPECT_EQ(r.end, PanelLoopEnd::PanelEnded);
    EXPECT_EQ(opened, (std::vector<int>{0, 512}));
    EXPECT_EQ(statusRefreshes, 2);
}

// Id 525 is not registered, so the loop reports NoPanel without opening anything or refreshing.
TEST_F(PanelLoopTest, NoPanelForTheIdOrTheSameIdAskedAgainEndsTheLoop) {
    algorithmId = 525;
    PanelLoopResult r = RunPanelLoop(table, nullptr, steps);
    EXPECT_EQ(r.end, PanelLoopEnd::NoPanel);
    EXPECT_EQ(r.algorithmId, 525);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(statusRefreshes, 0);

    // A panel that asks to choose again while the id stays the same would open forever.
    algorithmId = 515;
    // Only one modal callback is queued, and the loop must stop after it because the id is still
    // 515.
    driver.OnNextModal([&](CDialog& d) { d.EndDialog(kChoosePanelAgain); });
    r = RunPanelLoop(table, nullptr, steps);
    EXPECT_EQ(r.end, PanelLoopEnd::NoPanel);
    EXPECT_EQ(r.lastResult, kChoosePanelAgain);
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(statusRefreshes, 1);
}

}  // namespace
}  // namespace kv::test
