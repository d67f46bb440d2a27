#include "panels/echo/StereoLayout.h"

#include <array>

#include "panels/echo/AecLayout.h"
#include "panels/echo/StereoControls.h"
#include "panels/echo/StereoRows.h"

namespace kv::stereo {

namespace {

constexpr std::array kUsbPath{kFromUsbLeftWire,      kUsbLeftToSpeakerWire,  kFromUsbRightWire,     kUsbRightToSpeakerWire,
                              kToUsbWire,            kMicrophoneToUsbWire,   kUsbLeftToSpeakerMute, kUsbRightToSpeakerMute,
                              kMicrophoneToUsbMute,  kUsbLeftToSpeakerVolume, kUsbRightToSpeakerVolume,
                              kMicrophoneToUsbVolume, kFromUsbLeftLabel,     kFromUsbRightLabel,    kToUsbLabel,
                              kUsbLeftAdder,         kUsbRightAdder};

constexpr std::array kUsbToSpeakers{kFromUsbLeftWire,        kUsbLeftToSpeakerWire,    kFromUsbRightWire,
                                    kUsbRightToSpeakerWire,  kUsbLeftToSpeakerMute,    kUsbRightToSpeakerMute,
                                    kUsbLeftToSpeakerVolume, kUsbRightToSpeakerVolume, kFromUsbLeftLabel,
                                    kFromUsbRightLabel,      kUsbLeftAdder,            kUsbRightAdder};
constexpr std::array kLocalLoudspeakers{kLeftLoudspeaker,     kRightLoudspeaker,     kLeftSpeakerWire,
                                        kRightSpeakerWire,    kLeftReferenceBranch,  kRightReferenceBranch};
constexpr std::array kSpeakerProcessing{kSpeakerNrBlock, kSpeakerAgcBlock, kSpeakerNrCheck, kSpeakerAgcCheck};
constexpr std::array kSpeakerPath{kSpeakerColorFilterBlock, kSpeakerColorFilterCheck, kSpeaker1Volume,   kSpeaker2Volume,
                                  kSpeaker1Mute,            kSpeaker2Mute,            kSpeaker1Amplifier, kSpeaker2Amplifier};
constexpr std::array kAudioInAmplifiers{kAudioInLeftAmplifier, kAudioInRightAmplifier};
constexpr std::array kFarEndLoudspeakers{kFarEndLeftLoudspeaker, kFarEndRightLoudspeaker, kFarEndLeftWire,
                                         kFarEndRightWire};

constexpr std::array kStereoOnly{kConnectionGroup, kThroughUnit, kDirectlyToFarEnd, kLeftReferenceWire,
                                 kRightReferenceWire};
constexpr std::array kCarOnly{kReferenceAdder,           kReferenceSumWire,     kSecondMicrophone,
                              kSecondMicrophoneAmplifier, kSecondMicrophoneWire, kSecondMicrophoneToAecWire};

using S = const LayoutState&;

constexpr bool SpeakerProcessingShown(S s) { return !s.direct && !s.car; }

constexpr std::array kSpeakerConnection{
    LayoutRow{kUsbToSpeakers, [](S s) { return s.usb && !s.direct; }},
    LayoutRow{kLocalLoudspeakers, [](S s) { return !s.direct || s.car; }},
    LayoutRow{kSpeakerProcessing, SpeakerProcessingShown},
    LayoutRow{kSpeakerPath, [](S s) { return !s.direct; }},
    LayoutRow{kAudioInAmplifiers, [](S s) { return !(s.direct && s.car); }},
    LayoutRow{kFarEndLoudspeakers, [](S s) { return s.direct && !s.car; }},
};

constexpr std::array kCar{
    LayoutRow{kStereoOnly, [](S s) { return !s.car; }},
    LayoutRow{kCarOnly, [](S s) { return s.car; }},
    LayoutRow{kSpeakerProcessing, SpeakerProcessingShown},
};

// The speaker blocks' items go with the local speakers' path. The car's speakers are always
// connected directly (every status refresh chooses it), so its speaker processing goes with them.
constexpr std::array kSettingItems{
    SettingItemRule{ID_AUDIO_OUT_AMPLIFIER, false, true},
    SettingItemRule{ID_SPEAKER_NR_PROPERTIES, true, false},
    SettingItemRule{ID_SPEAKER_COLOR_FILTER_PROPERTIES, true, false},
};

// Ids of template 163 from 1300 up; the rest of its drawing (the rows' backbones, the echo
// references down to the echo canceller, jacks, microphone, the send path's arrowheads and the
// microphone volume's frame) is always shown.
constexpr std::array kFollowers{
    DrawingFollower{1305, kSpeakerNrBlock},           // arrowheads into the speaker NR
    DrawingFollower{1306, kSpeakerNrBlock},
    DrawingFollower{1307, kSpeakerAgcBlock},          // arrowheads into the speaker AGC
    DrawingFollower{1308, kSpeakerAgcBlock},
    DrawingFollower{1309, kSpeaker1Volume},           // arrowhead into the speaker-1 volume
    DrawingFollower{1310, kSpeaker1Volume},           // its frame
    DrawingFollower{1311, kSpeaker2Volume},           // arrowhead into the speaker-2 volume
    DrawingFollower{1312, kSpeaker2Volume},           // its frame
    DrawingFollower{1313, kUsbLeftAdder},             // arrowhead up into the USB-Left adder
    DrawingFollower{1314, kUsbLeftToSpeakerVolume},   // the USB-Left volume's frame
    DrawingFollower{1315, kUsbLeftToSpeakerVolume},   // arrowhead up into it
    DrawingFollower{1316, kFromUsbLeftWire},          // up from the USB-Left row
    DrawingFollower{1317, kUsbRightAdder},            // arrowhead up into the USB-Right adder
    DrawingFollower{1318, kUsbRightToSpeakerVolume},  // the USB-Right volume's frame
    DrawingFollower{1319, kUsbRightToSpeakerVolume},  // arrowhead up into it
    DrawingFollower{1320, kSpeakerColorFilterBlock},  // arrowheads into the speaker colour filter
    DrawingFollower{1321, kSpeakerColorFilterBlock},
    DrawingFollower{1326, kReferenceAdder},           // the right reference down into the adder
    DrawingFollower{1327, kReferenceAdder},           // the left reference across to it
    DrawingFollower{1328, kReferenceAdder},
    DrawingFollower{1329, kSecondMicrophone},         // second microphone to its amplifier
    DrawingFollower{1336, kMicrophoneToUsbWire},      // branch of the send path to USB
    DrawingFollower{1337, kMicrophoneToUsbVolume},    // arrowhead into the microphone-to-USB volume
    DrawingFollower{1338, kMicrophoneToUsbVolume},    // its frame
    DrawingFollower{1339, kToUsbWire},                // up into the To USB row
    DrawingFollower{1340, kToUsbLabel},               // arrowhead into "To USB"
};

// The echo canceller's diagram with the stereo's differences: its rows, USB paths and drawing. The
// two speakers' rows and the USB-to-speaker paths have handlers of their own, the speakers'
// connection its own layouts, and there is no 3-way path.
EchoDiagram MakeDiagram() {
    EchoDiagram d = aec::Diagram();
    d.rows = kChannelRows;
    d.speakerVolume = 0;
    d.speakerMute = 0;
    d.usbToSpeakerMute = 0;
    d.audioInToUsbMute = 0;
    d.usbToAudioOutMute = 0;
    d.useThreeWay = 0;
    d.usbPath = kUsbPath;
    d.threeWayPath = {};
    d.usbToSpeaker = {};
    d.localSpeaker = {};
    d.farEndSpeaker = {};
    d.followers = kFollowers;
    d.usbPathTips = nullptr;
    d.threeWayPathTips = nullptr;
    d.settingItems = kSettingItems;
    return d;
}

}  // namespace

const EchoDiagram& Diagram() {
    static const EchoDiagram diagram = MakeDiagram();
    return diagram;
}

std::span<const int> UsbPathIds() { return kUsbPath; }
std::span<const LayoutRow> SpeakerConnectionLayout() { return kSpeakerConnection; }
std::span<const LayoutRow> CarLayout() { return kCar; }
std::span<const DrawingFollower> DrawingFollowers() { return kFollowers; }

}  // namespace kv::stereo
