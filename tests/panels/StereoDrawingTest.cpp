// The stereo echo-canceller panel's drawing: its drawing's own controls against template 163,
// and every layout of 517 and of the car variant 531 on the grid, unclipped, without stray
// overlaps or loose wires, written to build/screenshots/.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/SetupRecord.h"
#include "panels/StereoControls.h"
#include "panels/StereoLayout.h"
#include "res/ResourceStore.h"
#include "tests/panels/DiagramChecks.h"
#include "tests/panels/StereoPanelRig.h"

namespace kv::test {
namespace {

using namespace stereo;

// What lies over what on purpose: the pictures, blocks and volumes that sit on a wire (the wire
// runs on beneath them), the two places where a wire crosses the other receive row, and the
// scopes over their points.
std::vector<DrawingStack> StereoStacks() {
    std::vector<int> wires;
    for (const res::ControlTemplate& c : res::ResourceStore::Instance().Dialog(CStereoAECDlg::IDD)->controls) {
        if (c.kind == res::ControlKind::LineHorizontal || c.kind == res::ControlKind::LineVertical) wires.push_back(c.id);
    }
    const std::vector<int> onWires{
        // branch dots, adders, arrowheads along the rows and the send path
        kLeftReferenceBranch, kRightReferenceBranch, 1336, kUsbLeftAdder, kUsbRightAdder, 1305, 1306, 1307, 1308, 1309,
        1311, 1320, 1321, 1326, 1332, 1333, 1334, 1335, 1341,
        // blocks, and the volume frames on the paths with their sliders
        kSpeakerNrBlock, kSpeakerAgcBlock, kSpeakerColorFilterBlock, kEchoCancellerBlock, kMicrophoneNrBlock,
        kAgcBlock, kMicrophoneColorFilterBlock, 1310, 1312, 1342, kSpeaker1Volume, kSpeaker2Volume, kMicrophoneVolume,
        // amplifiers over the receive rows' backbones and speaker wires
        kAudioInLeftAmplifier, kAudioInRightAmplifier, kSpeaker1Amplifier, kSpeaker2Amplifier,
        // audio points
        kAudioInLeftPoint, kAudioInRightPoint, kSpeaker1Point, kSpeaker2Point, kMicrophonePoint, kAudioOutPoint,
        kSecondMicrophonePoint};
    return {
        {onWires, wires},
        {{kUsbLeftToSpeakerWire}, {1302}},
        {{1322}, {kRightSpeakerWire}},
        {{kAudioInLeftScope}, {kAudioInLeftPoint}},
        {{kAudioInRightScope}, {kAudioInRightPoint}},
        {{kSpeaker1Scope}, {kSpeaker1Point}},
        {{kSpeaker2Scope}, {kSpeaker2Point}},
        {{kMicrophoneScope}, {kMicrophonePoint}},
        {{kAudioOutScope}, {kAudioOutPoint}},
        {{kSecondMicrophoneScope}, {kSecondMicrophonePoint}},
    };
}

TEST(StereoTemplate, TheDrawingsOwnControlsAndTheirLeadersAreInTheTemplate) {
    const res::DialogTemplate* t = res::ResourceStore::Instance().Dialog(CStereoAECDlg::IDD);
    ASSERT_NE(t, nullptr);
    for (const DrawingFollower& f : DrawingFollowers()) {
        EXPECT_NE(t->Find(f.id), nullptr) << f.id;
        EXPECT_NE(t->Find(f.leader), nullptr) << f.leader;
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
            for (const std::string& fault : checks.All(StereoStacks())) {
                ADD_FAILURE() << fault;
            }
            EXPECT_TRUE(driver.SaveScreenshot(d, (dir / ("163-stereo-" + std::string(layout.name) + ".png")).string()));
        });
    }
}

}  // namespace
}  // namespace kv::test
