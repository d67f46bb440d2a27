// The stereo echo-canceller panel's drawing: its drawing's own controls against template 163,
// and every layout of 517 and of the car variant 531 on the grid, unclipped, without stray
// overlaps or loose wires, written to build/screenshots/.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/SetupRecord.h"
#include "panels/echo/StereoControls.h"
#include "panels/echo/StereoLayout.h"
#include "tests/panels/DiagramChecks.h"
#include "tests/panels/RoutingScopeLabels.h"
#include "tests/panels/echo/StereoDrawingStacks.h"
#include "tests/panels/echo/StereoPanelRig.h"

namespace kv::test {
namespace {

using namespace stereo;

TEST(StereoTemplate, TheDrawingsOwnControlsAndTheirLeadersAreInTheTemplate) {
    for (const std::string& fault : DiagramChecks::FollowersNotInTemplate(CStereoAECDlg::IDD, DrawingFollowers())) {
        ADD_FAILURE() << fault;
    }
}

class StereoDrawingTest : public StereoPanelTest {};

TEST_F(StereoDrawingTest, EveryLayoutIsOnTheGridUnclippedAndConnected) {
    struct Layout {
        const char* name;
        std::uint16_t algorithm;
        bool onLine;
        std::vector<int> clicks;
    };
    const Layout layouts[] = {
        {"usb", 517, true, {}},
        {"plain", 517, true, {kUseUsbAudio}},
        {"far-end", 517, true, {kDirectlyToFarEnd}},
        {"off-line", 517, false, {}},
        {"car-usb", 531, true, {}},
        {"car", 531, true, {kUseUsbAudio}},
    };
    const std::filesystem::path dir(KV_SCREENSHOT_DIR);
    std::filesystem::create_directories(dir);
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        if (layout.onLine) {
            PlugStereo(layout.algorithm);
        } else {
            Unplugged(layout.algorithm);
            TheSetup().Volumes = {0x80, 0x80, 0x0C, 0x80, 0x10, 0x0C, 0x80, 0x80};
        }
        Run([&](CStereoAECDlg&, CDialog& d) {
            for (int id : layout.clicks) ASSERT_TRUE(driver.Click(d, id));
            const DiagramChecks checks(driver, d, CStereoAECDlg::IDD);
            for (const std::string& fault : checks.All(StereoDrawingStacks())) {
                ADD_FAILURE() << fault;
            }
            EXPECT_TRUE(driver.SaveScreenshot(d, (dir / ("163-stereo-" + std::string(layout.name) + ".png")).string()));
        });
    }
}

// Every scope with every label it can show (recording, monitoring and playing at its point):
// whole, inside the scope and clear of its trace.
TEST_F(StereoDrawingTest, EveryScopeShowsEveryLabelWholeAndClearOfItsTrace) {
    PlugStereo(517);
    Run([&](CStereoAECDlg& panel, CDialog& d) {
        const DiagramChecks checks(driver, d, CStereoAECDlg::IDD);
        ASSERT_EQ(panel.m_Scopes.size(), 7u);
        for (const std::string& fault : RoutingScopeFaults(checks, panel.m_Scopes)) ADD_FAILURE() << fault;
    });
}

}  // namespace
}  // namespace kv::test
