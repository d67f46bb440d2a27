#include "tests/panels/echo/AecPanelRig.h"

#include "app/SetupRecord.h"
#include "panels/echo/AecControls.h"
#include "res/ResourceStore.h"

namespace kv::test {

std::vector<DrawingStack> AecStacks() {
    std::vector<int> wires;
    for (const res::ControlTemplate& c : res::ResourceStore::Instance().Dialog(CAECDlg::IDD)->controls) {
        if (c.kind == res::ControlKind::LineHorizontal || c.kind == res::ControlKind::LineVertical) wires.push_back(c.id);
    }
    const std::vector<int> onWires{
        // branch dots, adders
        aec::kAudioInBranch, aec::kReferenceBranch, aec::kUsbBranch, 1329, aec::kSpeakerAdder, aec::kToUsbAdder,
        aec::kAudioOutAdder,
        // arrowheads into the blocks along the two paths
        1305, 1307, 1308, 1320, 1321, 1322, 1323, 1324,
        // blocks, and the volume frames on the two paths with their sliders
        aec::kSpeakerNrBlock, aec::kSpeakerColorFilterBlock, aec::kDelayBlock, aec::kEchoCancellerBlock,
        aec::kMicrophoneNrBlock, aec::kAgcBlock, aec::kMicrophoneColorFilterBlock, 1309, 1325,
        aec::kSpeakerVolume, aec::kMicrophoneVolume,
        // audio points, and the scopes that take their place during a run
        aec::kAudioInPoint, aec::kSpeakerPoint, aec::kMicrophonePoint, aec::kAudioOutPoint, aec::kAudioInScope,
        aec::kSpeakerScope, aec::kMicrophoneScope, aec::kAudioOutScope};
    return {
        {onWires, wires},
        {{aec::kAudioInToUsbWire2}, {aec::kUsbToSpeakerWire}},
        {{aec::kUsbToAudioOutWire}, {aec::kToUsbWire}},
        {{aec::kAudioInScope}, {aec::kAudioInPoint}},
        {{aec::kSpeakerScope}, {aec::kSpeakerPoint}},
        {{aec::kMicrophoneScope}, {aec::kMicrophonePoint}},
        {{aec::kAudioOutScope}, {aec::kAudioOutPoint}},
    };
}

SetupDeviceRig& AecPanelTest::PlugWith(std::uint16_t algorithm, int channels, const std::array<std::uint8_t, 8>& volumes) {
    Plug(algorithm);
    rig->device->volumes = volumes;
    TheSetup().NumChannels = static_cast<std::uint8_t>(channels);
    return *rig;
}

}  // namespace kv::test
