#include "panels/mixer/MixerLayout.h"

#include <array>
#include <vector>

#include "panels/echo/AecLayout.h"
#include "panels/mixer/MixerControls.h"
#include "panels/mixer/MixerRows.h"

namespace kv::mixer {

namespace {

constexpr std::array kThreeWayPath{kUsbToAudioOutWire,  kAudioInToUsbWire3,   kAudioInToUsbWire2, kAudioInToUsbWire1,
                                   kAudioOutAdder,      kToUsbAdder,          kAudioInBranch,     kUsbBranch,
                                   kAudioInToUsbVolume, kUsbToAudioOutVolume, kAudioInToUsbMute,  kUsbToAudioOutMute};
constexpr std::array kLocalSpeaker{kLoudspeaker,  kSpeakerColorFilterBlock, kSpeakerColorFilterCheck,
                                   kSpeakerVolume, kSpeakerMute,             kSpeakerAmplifier,
                                   kSpeakerWire,   kReferenceBranch};
// The line echo canceller and the speaker noise reducer sit on the local speaker's path.
constexpr std::array kSettingItems{
    SettingItemRule{ID_AUDIO_OUT_AMPLIFIER, false, true},
    SettingItemRule{ID_SPEAKER_AMPLIFIER, true, true},
    SettingItemRule{ID_LINE_ECHO_CANCELER_PROPERTIES, true, false},
    SettingItemRule{ID_SPEAKER_NR_PROPERTIES, true, false},
    SettingItemRule{ID_SPEAKER_COLOR_FILTER_PROPERTIES, true, false},
};
constexpr std::array kLineEchoCanceller{kLineEchoCancellerBlock, kLineEchoCancellerCheck, kSpeakerNrBlock,
                                        kSpeakerNrCheck,         kLineEchoReferenceWire,  kLineEchoReferenceJunction};

// Ids of template 156 from 1300 up.
constexpr std::array kFollowers{
    DrawingFollower{1303, kLoudspeaker},               // speaker amplifier to loudspeaker
    DrawingFollower{1305, kSpeakerColorFilterBlock},   // arrowhead into the colour filter
    DrawingFollower{1306, kSpeakerAdder},              // arrowhead up into the adder
    DrawingFollower{1307, kSpeakerVolume},             // arrowhead into the speaker volume
    DrawingFollower{1309, kSpeakerVolume},             // its frame
    DrawingFollower{1308, kSpeakerNrBlock},            // arrowhead into the speaker NR
    DrawingFollower{1340, kLineEchoCancellerBlock},    // arrowhead into the line echo canceller
    DrawingFollower{1341, kLineEchoReferenceWire},     // its echo reference's arrowhead
    DrawingFollower{1326, kUsbToSpeakerWire},          // up from the USB row
    DrawingFollower{1327, kUsbToSpeakerVolume},        // arrowhead into the USB-to-speaker volume
    DrawingFollower{1328, kUsbToSpeakerVolume},        // its frame
    DrawingFollower{1329, kMicrophoneToUsbWire},       // branch of the send path to USB
    DrawingFollower{1332, kMicrophoneToUsbWire},       // up into the USB row
    DrawingFollower{1330, kMicrophoneToUsbVolume},     // arrowhead into the microphone-to-USB volume
    DrawingFollower{1331, kMicrophoneToUsbVolume},     // its frame
    DrawingFollower{1333, kToUsbLabel},                // arrowhead into "To USB"
    DrawingFollower{1334, kAudioInToUsbVolume},        // arrowhead into the Audio-In-to-USB volume
    DrawingFollower{1335, kAudioInToUsbVolume},        // its frame
    DrawingFollower{1336, kToUsbAdder},                // arrowhead into its adder
    DrawingFollower{1337, kUsbToAudioOutVolume},       // arrowhead into the USB-to-Audio-Out volume
    DrawingFollower{1338, kUsbToAudioOutVolume},       // its frame
    DrawingFollower{1339, kAudioOutAdder},             // arrowhead into its adder
};

constexpr std::array kAlwaysDrawn{
    1301, 1302, 1310, 1313, 1316, 1318,        // wires to the jacks, backbone, echo reference, jacks
    1320, 1321, 1322, 1323, 1324, 1325,        // send path's arrowheads, microphone volume's frame
    1350, 1351, 1352, 1353, 1354, 1355, 1356,  // microphone rows: weight frames, arrowheads,
    1357, 1358, 1360, 1361, 1362, 1363,        // the adder in the mixing block, microphone wires
};

constexpr std::array kWizardOwned{kSaveButton, kUseUsbAudio, kUseThreeWay, kConnectionGroup, kThroughUnit,
                                  kDirectlyToFarEnd};

std::vector<int> MakeDiagramIds() {
    std::vector<int> ids{
        // amplifiers
        kAudioInAmplifier, kSpeakerAmplifier, kAudioOutAmplifier,
        // the frame's controls that go with the diagram
        kStatusLine, kDspLoadLabel, kSaveButton,
        // blocks and their boxes
        kLineEchoCancellerBlock, kLineEchoCancellerCheck, kSpeakerNrBlock, kSpeakerNrCheck, kSpeakerColorFilterBlock,
        kSpeakerColorFilterCheck, kAutoMixBlock, kAutoMixCheck, kEchoCancellerBlock, kEchoCancellerCheck,
        kMicrophoneNrBlock, kMicrophoneNrCheck, kAgcBlock, kAgcCheck, kMicrophoneColorFilterBlock,
        kMicrophoneColorFilterCheck,
        // layout switches
        kConnectionGroup, kThroughUnit, kDirectlyToFarEnd, kUseUsbAudio, kUseThreeWay,
        // mute icons and sliders
        kSpeakerMute, kMicrophoneMute, kUsbToSpeakerMute, kMicrophoneToUsbMute, kAudioInToUsbMute, kUsbToAudioOutMute,
        kSpeakerVolume, kMicrophoneVolume, kUsbToSpeakerVolume, kMicrophoneToUsbVolume, kAudioInToUsbVolume,
        kUsbToAudioOutVolume,
        // wires, adders, branches and junctions
        kLineEchoReferenceWire, kFromUsbWire, kUsbToSpeakerWire, kToUsbWire, kMicrophoneToUsbWire, kFarEndWire,
        kSpeakerWire, kAudioInToUsbWire2, kReferenceWire, kMixedWire, kUsbToAudioOutWire, kAudioInToUsbWire3,
        kAudioInToUsbWire1, kSpeakerAdder, kAudioOutAdder, kToUsbAdder, kAudioInBranch, kUsbBranch, kReferenceBranch,
        kLineEchoReferenceJunction,
        // pictures and labels
        kLoudspeaker, kFarEndLoudspeaker, kAudioInLabel, kAudioOutLabel, kFromUsbLabel, kToUsbLabel};
    for (int n = 0; n < kInputs; ++n) {
        const auto i = static_cast<std::size_t>(n);
        for (int id : {kMicrophoneAmplifier[i], kMicrophoneSelect[i], kMicrophoneWeight[i], kMicrophoneWire[i],
                       kMicrophonePicture[i]}) {
            ids.push_back(id);
        }
    }
    return ids;
}

// The echo canceller's diagram, with the mixer's differences.
EchoDiagram MakeDiagram() {
    EchoDiagram d = aec::Diagram();
    d.rows = kChannelRows;
    d.speakerNrCheck = kSpeakerNrCheck;
    d.speakerNrBlock = kSpeakerNrBlock;
    d.echoCancellerCheck = kEchoCancellerCheck;
    d.echoCancellerBlock = kEchoCancellerBlock;
    d.microphoneNrCheck = kMicrophoneNrCheck;
    d.microphoneNrBlock = kMicrophoneNrBlock;
    d.agcCheck = kAgcCheck;
    d.agcBlock = kAgcBlock;
    // The mixer hands the de-reverberation flag to the noise-reduction dialog instead, and only
    // an AGC-type stage leans on the noise reducer.
    d.microphoneNrRule = NrRule::Mixer;
    d.threeWayPath = kThreeWayPath;
    d.localSpeaker = kLocalSpeaker;
    d.followers = kFollowers;
    // The USB layout leaves the speaker's connection alone.
    d.usbLayoutShowsConnection = false;
    d.settingItems = kSettingItems;
    return d;
}

}  // namespace

std::span<const int> ThreeWayPathIds() { return kThreeWayPath; }
std::span<const int> LocalSpeakerIds() { return kLocalSpeaker; }
std::span<const int> LineEchoCancellerIds() { return kLineEchoCanceller; }
std::span<const DrawingFollower> DrawingFollowers() { return kFollowers; }
std::span<const int> AlwaysDrawnIds() { return kAlwaysDrawn; }
std::span<const int> WizardOwnedIds() { return kWizardOwned; }

std::span<const int> DiagramIds() {
    static const std::vector<int> ids = MakeDiagramIds();
    return ids;
}

const EchoDiagram& Diagram() {
    static const EchoDiagram diagram = MakeDiagram();
    return diagram;
}

}  // namespace kv::mixer
