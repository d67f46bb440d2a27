/*
 * Lists the deliberate overlaps in the stereo panel's drawing for the diagram checks. Every
 * horizontal or vertical line in the panel's dialog template counts as a wire. Each DrawingStack
 * pairs the controls drawn above with those drawn beneath. Points and scopes are kept in matching
 * order, so the final loop can pair each scope with its own point.
 */
#include "tests/panels/echo/StereoDrawingStacks.h"

#include "panels/echo/CStereoAECDlg.h"
#include "panels/echo/StereoControls.h"
#include "res/ResourceStore.h"

namespace kv::test {

using namespace stereo;

std::vector<DrawingStack> StereoDrawingStacks() {
    std::vector<int> wires;
    // Wires come from the resource template, so a line added there joins the checks without this
    // list changing.
    for (const res::ControlTemplate& c : res::ResourceStore::Instance().Dialog(CStereoAECDlg::IDD)->controls) {
        if (c.kind == res::ControlKind::LineHorizontal || c.kind == res::ControlKind::LineVertical) wires.push_back(c.id);
    }
    const std::vector<int> points{kAudioInLeftPoint, kAudioInRightPoint, kSpeaker1Point,        kSpeaker2Point,
                                  kMicrophonePoint,  kAudioOutPoint,     kSecondMicrophonePoint};
    const std::vector<int> scopes{kAudioInLeftScope, kAudioInRightScope, kSpeaker1Scope,        kSpeaker2Scope,
                                  kMicrophoneScope,  kAudioOutScope,     kSecondMicrophoneScope};
    std::vector<int> onWires{
        // branch dots, adders, arrowheads along the rows and the send path
        kLeftReferenceBranch, kRightReferenceBranch, 1336, kUsbLeftAdder, kUsbRightAdder, 1305, 1306, 1307, 1308, 1309,
        1311, 1320, 1321, 1326, 1332, 1333, 1334, 1335, 1341,
        // blocks, and the volume frames on the paths with their sliders
        kSpeakerNrBlock, kSpeakerAgcBlock, kSpeakerColorFilterBlock, kEchoCancellerBlock, kMicrophoneNrBlock,
        kAgcBlock, kMicrophoneColorFilterBlock, 1310, 1312, 1342, kSpeaker1Volume, kSpeaker2Volume, kMicrophoneVolume,
        // amplifiers over the receive rows' backbones and speaker wires
        kAudioInLeftAmplifier, kAudioInRightAmplifier, kSpeaker1Amplifier, kSpeaker2Amplifier};
    // The test points also sit on wires, so they join the same stack as the other pictures on
    // wires.
    onWires.insert(onWires.end(), points.begin(), points.end());
    std::vector<DrawingStack> stacks{
        {onWires, wires},
        {{kUsbLeftToSpeakerWire}, {1302}},
        {{1322}, {kRightSpeakerWire}},
        {scopes, wires},
    };
    // This pairing relies on the two lists' shared order: index 0 pairs kAudioInLeftScope with
    // kAudioInLeftPoint, and index 6 pairs the second microphone's scope with its point.
    for (std::size_t i = 0; i < points.size(); ++i) stacks.push_back({{scopes[i]}, {points[i]}});
    return stacks;
}

}  // namespace kv::test
