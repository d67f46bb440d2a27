#include "panels/echo/AecLayout.h"

#include <array>

#include "panels/echo/AecControls.h"
#include "panels/echo/AecRows.h"
#include "panels/echo/AecTips.h"

namespace kv::aec {

namespace {

constexpr std::array kUsbPath{kFromUsbWire,          kUsbToSpeakerWire,      kToUsbWire,          kMicrophoneToUsbWire,
                              kUsbToSpeakerMute,     kMicrophoneToUsbMute,   kUsbToSpeakerVolume, kMicrophoneToUsbVolume,
                              kFromUsbLabel,         kToUsbLabel,            kSpeakerAdder};
constexpr std::array kThreeWayPath{kUsbToAudioOutWire, kAudioInToUsbWire3, kAudioInToUsbWire2, kAudioInToUsbWire1,
                                   kAudioOutAdder,     kToUsbAdder,        kAudioInBranch,     kUsbBranch,
                                   kAudioInToUsbVolume, kUsbToAudioOutVolume, kAudioInToUsbMute, kUsbToAudioOutMute};
constexpr std::array kUsbToSpeaker{kFromUsbWire,        kUsbToSpeakerWire, kUsbToSpeakerMute,
                                   kUsbToSpeakerVolume, kFromUsbLabel,     kSpeakerAdder};
constexpr std::array kLocalSpeaker{kLoudspeaker,        kSpeakerNrBlock, kSpeakerNrCheck,   kSpeakerColorFilterBlock,
                                   kSpeakerColorFilterCheck, kSpeakerVolume, kSpeakerMute, kSpeakerAmplifier,
                                   kSpeakerWire,        kReferenceBranch};
constexpr std::array kFarEndSpeaker{kFarEndLoudspeaker, kFarEndWire};
constexpr std::array kSettingItems{
    SettingItemRule{ID_AUDIO_OUT_AMPLIFIER, false, true},
    SettingItemRule{ID_SPEAKER_AMPLIFIER, true, true},
    SettingItemRule{ID_SPEAKER_NR_PROPERTIES, true, false},
    SettingItemRule{ID_SPEAKER_COLOR_FILTER_PROPERTIES, true, false},
};

// Ids of template 137 from 1300 up; the rest of its drawing (the two paths' backbones, the
// echo reference, jacks, microphone, the send path's arrowheads) is always shown.
constexpr std::array kFollowers{
    DrawingFollower{1303, kLoudspeaker},              // speaker amplifier to loudspeaker
    DrawingFollower{1305, kSpeakerColorFilterBlock},  // arrowhead into the colour filter
    DrawingFollower{1306, kSpeakerAdder},             // arrowhead up into the adder
    DrawingFollower{1307, kSpeakerVolume},            // arrowhead into the speaker volume
    DrawingFollower{1309, kSpeakerVolume},            // its frame
    DrawingFollower{1308, kSpeakerNrBlock},           // arrowhead into the speaker NR
    DrawingFollower{1326, kUsbToSpeakerWire},         // up from the USB row
    DrawingFollower{1327, kUsbToSpeakerVolume},       // arrowhead into the USB-to-speaker volume
    DrawingFollower{1328, kUsbToSpeakerVolume},       // its frame
    DrawingFollower{1329, kMicrophoneToUsbWire},      // branch of the send path to USB
    DrawingFollower{1332, kMicrophoneToUsbWire},      // up into the USB row
    DrawingFollower{1330, kMicrophoneToUsbVolume},    // arrowhead into the microphone-to-USB volume
    DrawingFollower{1331, kMicrophoneToUsbVolume},    // its frame
    DrawingFollower{1333, kToUsbLabel},               // arrowhead into "To USB"
    DrawingFollower{1334, kAudioInToUsbVolume},       // arrowhead into the Audio-In-to-USB volume
    DrawingFollower{1335, kAudioInToUsbVolume},       // its frame
    DrawingFollower{1336, kToUsbAdder},               // arrowhead into its adder
    DrawingFollower{1337, kUsbToAudioOutVolume},      // arrowhead into the USB-to-Audio-Out volume
    DrawingFollower{1338, kUsbToAudioOutVolume},      // its frame
    DrawingFollower{1339, kAudioOutAdder},            // arrowhead into its adder
};

}  // namespace

std::span<const int> UsbPathIds() { return kUsbPath; }
std::span<const int> ThreeWayPathIds() { return kThreeWayPath; }
std::span<const int> UsbToSpeakerIds() { return kUsbToSpeaker; }
std::span<const int> LocalSpeakerIds() { return kLocalSpeaker; }
std::span<const int> FarEndSpeakerIds() { return kFarEndSpeaker; }
std::span<const DrawingFollower> DrawingFollowers() { return kFollowers; }

const EchoDiagram& Diagram() {
    static const EchoDiagram diagram = [] {
        EchoDiagram d;
        d.rows = kChannelRows;
        d.speakerVolume = kSpeakerVolume;
        d.speakerMute = kSpeakerMute;
        d.microphoneMute = kMicrophoneMute;
        d.usbToSpeakerMute = kUsbToSpeakerMute;
        d.microphoneToUsbMute = kMicrophoneToUsbMute;
        d.audioInToUsbMute = kAudioInToUsbMute;
        d.usbToAudioOutMute = kUsbToAudioOutMute;
        d.speakerNrCheck = kSpeakerNrCheck;
        d.speakerNrBlock = kSpeakerNrBlock;
        d.speakerColorFilterCheck = kSpeakerColorFilterCheck;
        d.speakerColorFilterBlock = kSpeakerColorFilterBlock;
        d.microphoneColorFilterCheck = kMicrophoneColorFilterCheck;
        d.microphoneColorFilterBlock = kMicrophoneColorFilterBlock;
        d.echoCancellerCheck = kEchoCancellerCheck;
        d.echoCancellerBlock = kEchoCancellerBlock;
        d.microphoneNrCheck = kMicrophoneNrCheck;
        d.microphoneNrBlock = kMicrophoneNrBlock;
        d.agcCheck = kAgcCheck;
        d.agcBlock = kAgcBlock;
        d.microphoneNrRule = NrRule::EchoCanceller;
        d.useUsbAudio = kUseUsbAudio;
        d.useThreeWay = kUseThreeWay;
        d.throughUnit = kThroughUnit;
        d.directlyToFarEnd = kDirectlyToFarEnd;
        d.usbPath = kUsbPath;
        d.threeWayPath = kThreeWayPath;
        d.usbToSpeaker = kUsbToSpeaker;
        d.localSpeaker = kLocalSpeaker;
        d.farEndSpeaker = kFarEndSpeaker;
        d.followers = kFollowers;
        d.usbPathTips = &UsbPathTips;
        d.threeWayPathTips = &ThreeWayPathTips;
        d.usbLayoutShowsConnection = true;
        d.settingItems = kSettingItems;
        return d;
    }();
    return diagram;
}

}  // namespace kv::aec
