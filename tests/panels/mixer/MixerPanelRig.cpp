#include "tests/panels/mixer/MixerPanelRig.h"

#include <iomanip>

#include "app/SetupRecord.h"
#include "panels/mixer/MixerControls.h"
#include "res/ResourceStore.h"

namespace kv::test {

// What lies over what on purpose: the pictures, blocks and volumes that sit on a wire (the wire
// runs on beneath them), the places where a path crosses a USB row, and the scopes.
std::vector<DrawingStack> MixerStacks() {
    using namespace mixer;
    std::vector<int> wires;
    for (const res::ControlTemplate& c : res::ResourceStore::Instance().Dialog(CMixerDlg::IDD)->controls) {
        if (c.kind == res::ControlKind::LineHorizontal || c.kind == res::ControlKind::LineVertical) wires.push_back(c.id);
    }
    std::vector<int> onWires{
        // branch dots, adders
        kAudioInBranch, kReferenceBranch, kUsbBranch, 1329, kLineEchoReferenceJunction, kSpeakerAdder, kToUsbAdder,
        kAudioOutAdder,
        // arrowheads into the blocks and volumes along the paths
        1305, 1307, 1308, 1340, 1320, 1321, 1322, 1323, 1324, 1354, 1355, 1356, 1357,
        // blocks, and the volume frames on the paths with their sliders and icons
        kLineEchoCancellerBlock, kSpeakerNrBlock, kSpeakerColorFilterBlock, kEchoCancellerBlock, kMicrophoneNrBlock,
        kAgcBlock, kMicrophoneColorFilterBlock, 1309, 1325, kSpeakerVolume, kMicrophoneVolume,
        // audio points
        kAudioInPoint, kSpeakerPoint, kAudioOutPoint};
    for (int n = 0; n < kInputs; ++n) {
        const auto i = static_cast<std::size_t>(n);
        for (int id : {1350 + n, kMicrophonePoint[i], kMicrophoneSelect[i], kMicrophoneWeight[i]}) onWires.push_back(id);
    }
    return {
        {onWires, wires},
        // The line echo canceller's reference and the USB-to-Audio-Out path cross the USB rows.
        {{kLineEchoReferenceWire}, {kUsbToSpeakerWire, kToUsbWire}},
        {{kUsbToAudioOutWire}, {kToUsbWire}},
    };
}

std::ostream& operator<<(std::ostream& out, const Exchange& e) {
    if (e.input == 0) return out << "word " << std::hex << e.word << std::dec;
    return out << "weight " << e.input << (e.muted ? " muted " : " selected ") << e.weight;
}

SetupDeviceRig& MixerPanelTest::PlugMixer(std::uint16_t algorithm, const std::array<std::uint8_t, 8>& volumes,
                                          const std::array<std::uint8_t, 4>& weights, std::initializer_list<int> blocksOn) {
    Plug(algorithm);
    rig->device->volumes = volumes;
    rig->device->mixWeights = weights;
    rig->device->switchesOff = 0xFFFFFFFF;
    for (int block : blocksOn) rig->device->SetSwitch(block, true);
    return *rig;
}

std::vector<Exchange> MixerPanelTest::Exchanges() {
    std::vector<Exchange> sent;
    for (const std::vector<std::uint8_t>& s : rig->Sent()) {
        if (s.size() == 2) {
            const auto word = static_cast<std::uint16_t>(s[0] << 8 | s[1]);
            if (word != 0x0555) sent.push_back(WordOf(word));
        } else if (s.size() == 8 && s[1] == 0x00) {
            sent.push_back(WeightOf(s[2], (s[4] & 0x80) != 0, s[5] & 0x7F));
        }
    }
    return sent;
}

}  // namespace kv::test
