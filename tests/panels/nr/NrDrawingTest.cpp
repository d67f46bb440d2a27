// The noise-reduction panel's drawing: its named controls and followers against template 149,
// and every layout on the grid, unclipped, without stray overlaps or loose wires, written to
// build/screenshots/.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "app/SetupRecord.h"
#include "panels/nr/NrControls.h"
#include "panels/nr/NrLayout.h"
#include "res/ResourceStore.h"
#include "tests/panels/DiagramChecks.h"
#include "tests/panels/nr/NrPanelRig.h"

namespace kv::test {
namespace {

const res::DialogTemplate& Template() { return *res::ResourceStore::Instance().Dialog(CNRDlg::IDD); }

TEST(NrTemplate, TheDrawingsOwnControlsAndTheirLeadersAreInTheTemplate) {
    for (const std::string& fault : DiagramChecks::FollowersNotInTemplate(CNRDlg::IDD, nr::DrawingFollowers())) {
        ADD_FAILURE() << fault;
    }
    for (const DrawingFollower& f : nr::DrawingFollowers()) EXPECT_GE(f.id, 1300) << f.id;
    // Every drawing-only control of channels 3 and 4 and of the USB paths follows a control that
    // hides with its layout.
    for (const res::ControlTemplate& c : Template().controls) {
        const bool row34 = c.id >= 1340 && c.id < 1380;
        const bool usb = c.id >= 1400 && c.id < 1440;
        const bool rowUsb = c.id == 1308 || c.id == 1309 || c.id == 1328 || c.id == 1329;
        if (!row34 && !usb && !rowUsb) continue;
        const bool follows = std::any_of(nr::DrawingFollowers().begin(), nr::DrawingFollowers().end(),
                                         [&](const DrawingFollower& f) { return f.id == c.id; });
        EXPECT_TRUE(follows) << c.id;
    }
}

class NrDrawingTest : public NrPanelTest {};

TEST_F(NrDrawingTest, EveryLayoutIsOnTheGridUnclippedAndConnected) {
    struct Layout {
        const char* name;
        std::uint16_t algorithm;
        bool onLine;
        bool usb;
        std::vector<int> channelsThen;  // LayoutChannels with these counts after opening
    };
    const Layout layouts[] = {
        {"4-usb", 513, true, true, {}},
        {"4-plain", 513, true, false, {}},
        {"2-usb", 512, true, true, {}},
        {"2-plain", 520, true, false, {}},
        {"4-off-line", 521, false, false, {}},
        {"4-after-2", 513, true, true, {2, 4}},
        {"2-after-4", 512, true, false, {4, 2}},
    };
    const std::filesystem::path dir(KV_SCREENSHOT_DIR);
    std::filesystem::create_directories(dir);
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        const std::uint8_t muted = layout.usb ? 0x00 : 0x80;
        const std::array<std::uint8_t, 8> volumes{muted, muted, 12, muted, 12, 12, 12, muted};
        if (layout.onLine) {
            PlugWith(layout.algorithm, volumes);
        } else {
            Unplugged(layout.algorithm);
            TheSetup().Volumes = volumes;
        }
        Run([&](CNRDlg& panel, CDialog& d) {
            EXPECT_EQ(driver.Checked(d, nr::kUseUsbAudio) == BST_CHECKED, layout.usb);
            for (int channels : layout.channelsThen) {
                TheSetup().NumChannels = static_cast<std::uint8_t>(channels);
                panel.LayoutChannels();
            }
            const DiagramChecks checks(driver, d, CNRDlg::IDD);
            for (const std::string& fault : checks.All(NrDrawingStacks())) ADD_FAILURE() << fault;
            EXPECT_TRUE(driver.SaveScreenshot(d, (dir / ("149-nr-" + std::string(layout.name) + ".png")).string()));
        });
    }
}

// Both scopes with every label they can show (recording, monitoring and playing at any input or
// output channel): whole, inside the scope and clear of its trace.
TEST_F(NrDrawingTest, EveryScopeShowsEveryLabelWholeAndClearOfItsTrace) {
    PlugWith(513);
    Run([&](CNRDlg& panel, CDialog& d) {
        const DiagramChecks checks(driver, d, CNRDlg::IDD);
        std::vector<std::string> labels;
        for (const char* label : {"Recorded input channel %d", "Monitored input channel %d", "Recorded output channel %d",
                                  "Monitored output channel %d", "Playing to channel %d"}) {
            for (int channel = 1; channel <= 4; ++channel) {
                char text[64];
                std::snprintf(text, sizeof text, label, channel);
                labels.push_back(text);
            }
        }
        ASSERT_EQ(panel.m_Scopes.size(), 2u);
        for (const auto& scope : panel.m_Scopes) {
            for (const std::string& fault : checks.ScopeLabels(*scope, labels)) ADD_FAILURE() << fault;
        }
    });
}

}  // namespace
}  // namespace kv::test
