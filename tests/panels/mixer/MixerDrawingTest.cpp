// The mixer panel's drawing: its own drawing against template 156, and every layout (and the wait
// text that stands for the diagram while the setup is read) on the grid, unclipped, without stray
// overlaps or loose wires, written to build/screenshots/.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "app/SetupRecord.h"
#include "panels/mixer/MixerControls.h"
#include "panels/mixer/MixerLayout.h"
#include "res/ResourceStore.h"
#include "tests/panels/DiagramChecks.h"
#include "tests/panels/RoutingScopeLabels.h"
#include "tests/panels/mixer/MixerPanelRig.h"

namespace kv::test {
namespace {

using namespace mixer;

// Every control of the drawing's own (ids from 1300 up) is either always drawn or follows a
// control of the diagram, so that hiding the diagram hides all of it.
TEST(MixerTemplate, TheDrawingsOwnControlsFollowTheDiagram) {
    const res::DialogTemplate* t = res::ResourceStore::Instance().Dialog(CMixerDlg::IDD);
    ASSERT_NE(t, nullptr);
    std::set<int> drawing(AlwaysDrawnIds().begin(), AlwaysDrawnIds().end());
    const std::span<const int> diagram = DiagramIds();
    for (const DrawingFollower& f : DrawingFollowers()) {
        drawing.insert(f.id);
        EXPECT_NE(t->Find(f.leader), nullptr) << f.leader;
        EXPECT_NE(std::find(diagram.begin(), diagram.end(), f.leader), diagram.end()) << "leader " << f.leader;
    }
    for (const res::ControlTemplate& c : t->controls) {
        if (c.id >= 1300) {
            EXPECT_EQ(drawing.count(c.id), 1u) << "control " << c.id << " follows nothing";
        }
    }
    for (int id : drawing) EXPECT_NE(t->Find(id), nullptr) << id;
    for (int id : diagram) EXPECT_NE(t->Find(id), nullptr) << id;
}

// Takes its pictures while the setup is being read: the diagram gone, the wait text alone.
class ReadingMixer : public CMixerDlg {
public:
    using CMixerDlg::CMixerDlg;
    std::function<void(CDialog&)> whileReading;

protected:
    void OnStatusConnecting() override {
        CMixerDlg::OnStatusConnecting();
        if (whileReading) whileReading(*this);
    }
};

class MixerDrawingTest : public MixerPanelTest {
protected:
    void Check(CDialog& d, const std::string& name) {
        const DiagramChecks checks(driver, d, CMixerDlg::IDD);
        for (const std::string& fault : checks.All(MixerStacks())) ADD_FAILURE() << name << ": " << fault;
        const std::filesystem::path dir(KV_SCREENSHOT_DIR);
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(driver.SaveScreenshot(d, (dir / ("156-mixer-" + name + ".png")).string()));
    }
};

TEST_F(MixerDrawingTest, EveryLayoutIsOnTheGridUnclippedAndConnected) {
    struct Layout {
        const char* name;
        std::uint16_t algorithm;
        bool onLine;
        std::vector<int> clicks;
    };
    const Layout layouts[] = {
        {"usb-3-way", 518, true, {}},
        {"usb", 518, true, {kUseThreeWay}},
        {"plain", 518, true, {kUseUsbAudio}},
        {"far-end", 518, true, {kDirectlyToFarEnd}},
        {"manual-weights", 518, true, {kAutoMixCheck, kMicrophoneSelect[1], kMicrophoneSelect[2]}},
        {"540-usb-3-way", 540, true, {}},
        {"540-plain", 540, true, {kUseUsbAudio}},
        {"540-far-end", 540, true, {kDirectlyToFarEnd}},
        {"off-line-usb-muted", 518, false, {}},
    };
    constexpr std::array<std::uint8_t, 8> kUnmuted{12, 12, 12, 12, 12, 12, 12, 12};
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        PlugMixer(layout.algorithm, kUnmuted, {24, 24, 24, 24}, {1, 2, 11, 16, 17, 20});
        if (!layout.onLine) {
            rig->device->Unplug();
            TheSetup().Volumes.fill(0x80 | 12);
        }
        Run([&](CMixerDlg&, CDialog& d) {
            for (int id : layout.clicks) ASSERT_TRUE(driver.Click(d, id));
            Check(d, layout.name);
        });
    }
}

TEST_F(MixerDrawingTest, WhileTheSetupIsReadOnlyTheWaitTextShows) {
    PlugMixer(518, {}, {24, 24, 24, 24});
    ReadingMixer panel(nullptr);
    bool seen = false;
    panel.whileReading = [&](CDialog& d) {
        seen = true;
        EXPECT_TRUE(driver.Visible(d, kWaitText));
        EXPECT_EQ(driver.Text(d, kWaitText), "Wait while collecting data from device ...");
        const res::DialogTemplate* t = res::ResourceStore::Instance().Dialog(CMixerDlg::IDD);
        const std::set<int> frame{kWaitText, 1008, 1083, 1148, 1100};
        for (const res::ControlTemplate& c : t->controls) {
            if (frame.count(c.id) == 0) {
                EXPECT_FALSE(driver.Visible(d, c.id)) << c.id;
            }
        }
        Check(d, "reading");
    };
    driver.OnNextModal([&](CDialog& d) { d.EndDialog(1); });
    panel.DoModal();
    EXPECT_TRUE(seen);
}

// Every scope with every label it can show (recording, monitoring and playing at its points):
// whole, inside the scope and clear of its trace.
TEST_F(MixerDrawingTest, EveryScopeShowsEveryLabelWholeAndClearOfItsTrace) {
    PlugMixer(518, {}, {});
    Run([&](CMixerDlg& panel, CDialog& d) {
        const DiagramChecks checks(driver, d, CMixerDlg::IDD);
        ASSERT_EQ(panel.m_Scopes.size(), 4u);
        for (const std::string& fault : RoutingScopeFaults(checks, panel.m_Scopes)) ADD_FAILURE() << fault;
    });
}

}  // namespace
}  // namespace kv::test
