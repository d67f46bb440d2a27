/*
 * Builds the fixture for the echo-canceller panel tests: a fake PC mixer carrying the device's
 * sound card, and plugging of the simulated unit with chosen volumes and channel count. It also
 * provides readers for the PC-side mixer lines and the list of drawing pairs that overlap on
 * purpose. DiagramChecks::Overlaps consumes the DrawingStack list, excusing any intersecting pair
 * with one id in upper and the other in lower.
 */
#include "tests/panels/AecPanelRig.h"

#include <gtest/gtest.h>

#include "app/SetupRecord.h"
#include "panels/AecControls.h"
#include "res/ResourceStore.h"

namespace kv::test {

// Every horizontal or vertical line of the template counts as a wire. The first stack therefore
// lets each listed picture lie over any wire without naming the wires one by one.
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
    // Each entry is {upper, lower}. Which side an id sits on decides nothing when both are
    // visible, because Overlaps tries both directions.
    return {
        {onWires, wires},
        {{aec::kAudioInToUsbWire2}, {aec::kUsbToSpeakerWire}},
        {{aec::kUsbToAudioOutWire}, {aec::kToUsbWire}},
        {{aec::kAudioInScope}, {aec::kAudioInPoint}},
        {{aec::kSpeakerScope}, {aec::kSpeakerPoint}},
        {{aec::kMicrophoneScope}, {aec::kMicrophonePoint}},
        {{aec::kAudioOutScope}, {aec::kAudioOutPoint}},
        // the scopes of Audio In and the microphone reach over the arrowheads beside them
        {{aec::kAudioInScope}, {1308}},
        {{aec::kMicrophoneScope}, {1320}},
    };
}

void AecPanelTest::SetUp() {
    PanelTest::SetUp();
    // Only this card's mixer and control ids are kept, and the Pc* readers look their controls up
    // by them.
    card = mixer.AddSoundCard("Orvl KV210 USB Audio");
}

void AecPanelTest::Run(const std::function<void(CAECDlg&, CDialog&)>& script) { RunPanel<CAECDlg>(script); }

SetupDeviceRig& AecPanelTest::PlugWith(std::uint16_t algorithm, int channels, const std::array<std::uint8_t, 8>& volumes) {
    Plug(algorithm);
    // The volumes overwrite whatever Plug left on the device, and NumChannels goes into the shared
    // setup record. A test fixes both before Run opens the panel.
    rig->device->volumes = volumes;
    TheSetup().NumChannels = static_cast<std::uint8_t>(channels);
    return *rig;
}

// Each reader takes the control's first value; values.at(0) throws if the control has none.
std::uint32_t AecPanelTest::PcPlaybackVolume() { return mixer.ControlById(card.mixer, card.masterVolume).values.at(0); }
std::uint32_t AecPanelTest::PcRecordVolume() { return mixer.ControlById(card.mixer, card.recordVolume).values.at(0); }
bool AecPanelTest::PcPlaybackMuted() { return mixer.ControlById(card.mixer, card.masterMute).values.at(0) != 0; }
bool AecPanelTest::PcRecordMuted() { return mixer.ControlById(card.mixer, card.recordMute).values.at(0) != 0; }

}  // namespace kv::test
