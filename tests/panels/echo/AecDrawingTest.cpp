// The echo-canceller panel's drawing: its named controls against template 137, and every layout
// on the grid, unclipped, without stray overlaps or loose wires, written to build/screenshots/.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/SetupRecord.h"
#include "panels/echo/AecControls.h"
#include "panels/echo/AecLayout.h"
#include "tests/panels/echo/AecPanelRig.h"
#include "tests/panels/DiagramChecks.h"
#include "tests/panels/RoutingScopeLabels.h"

namespace kv::test {
namespace {

// The named controls with their kinds are checked with every panel's; here the drawing's own.
TEST(AecTemplate, TheDrawingsOwnControlsAndTheirLeadersAreInTheTemplate) {
    for (const std::string& fault : DiagramChecks::FollowersNotInTemplate(CAECDlg::IDD, aec::DrawingFollowers())) {
        ADD_FAILURE() << fault;
    }
}

class AecDrawingTest : public AecPanelTest {};

TEST_F(AecDrawingTest, EveryLayoutIsOnTheGridUnclippedAndConnected) {
    struct Layout {
        const char* name;
        std::uint16_t algorithm;
        int channels;
        bool onLine;
        std::vector<int> clicks;
        int channel;
    };
    const Layout layouts[] = {
        {"usb-3-way", 514, 1, true, {}, 1},
        {"usb", 514, 1, true, {aec::kUseThreeWay}, 1},
        {"plain", 514, 1, true, {aec::kUseUsbAudio}, 1},
        {"far-end", 514, 1, true, {aec::kDirectlyToFarEnd}, 1},
        {"channel-2", 516, 2, true, {}, 2},
        {"channel-2-far-end", 516, 2, true, {aec::kDirectlyToFarEnd}, 2},
        {"one-channel", 522, 1, true, {}, 1},
        {"delay-off-line", 515, 1, false, {}, 1},
    };
    const std::filesystem::path dir(KV_SCREENSHOT_DIR);
    std::filesystem::create_directories(dir);
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        if (layout.onLine) {
            PlugWith(layout.algorithm, layout.channels);
        } else {
            Unplugged(layout.algorithm);
            TheSetup().NumChannels = static_cast<std::uint8_t>(layout.channels);
            TheSetup().FarEndDelay = 20;
            TheSetup().Volumes = {};
        }
        Run([&](CAECDlg&, CDialog& d) {
            if (layout.channel == 2) {
                ASSERT_TRUE(driver.SelectComboItem(d, aec::kChannelCombo, 1));
            }
            for (int id : layout.clicks) ASSERT_TRUE(driver.Click(d, id));
            const DiagramChecks checks(driver, d, CAECDlg::IDD);
            for (const std::string& fault : checks.All(AecStacks())) {
                ADD_FAILURE() << fault;
            }
            EXPECT_TRUE(driver.SaveScreenshot(d, (dir / ("137-aec-" + std::string(layout.name) + ".png")).string()));
        });
    }
}

// Every scope with every label it can show (recording, monitoring and playing at its point, and
// the far-end delay measurement's traces): whole, inside the scope and clear of its trace.
TEST_F(AecDrawingTest, EveryScopeShowsEveryLabelWholeAndClearOfItsTrace) {
    PlugWith(515, 1);
    Run([&](CAECDlg& panel, CDialog& d) {
        const DiagramChecks checks(driver, d, CAECDlg::IDD);
        ASSERT_EQ(panel.m_Scopes.size(), 4u);
        for (const std::string& fault : RoutingScopeFaults(checks, panel.m_Scopes, {"Cross Correlation", "Coherence"})) {
            ADD_FAILURE() << fault;
        }
    });
}

}  // namespace
}  // namespace kv::test
