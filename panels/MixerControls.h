#pragma once
// The mixer panel's diagram controls on template 156, by name. The numbers are the template's;
// NamedMixerControls() gives each with the kind the template must give it. The scopes are named
// with the mixer's audio points.

#include <array>
#include <span>

#include "panels/AudioPoints.h"
#include "panels/ControlUse.h"

namespace kv::mixer {

// Receive path, right to left.
inline constexpr int kAudioInLabel = 1240;
inline constexpr int kAudioInAmplifier = 1077;
inline constexpr int kAudioInPoint = 1069;
inline constexpr int kLineEchoCancellerBlock = 1155;
inline constexpr int kLineEchoCancellerCheck = 1047;
inline constexpr int kLineEchoReferenceWire = 1102;
inline constexpr int kLineEchoReferenceJunction = 1088;
inline constexpr int kSpeakerNrBlock = 1154;
inline constexpr int kSpeakerNrCheck = 1157;
inline constexpr int kAudioInBranch = 1091;
inline constexpr int kSpeakerVolume = 1035;
inline constexpr int kSpeakerMute = 1058;
inline constexpr int kSpeakerAdder = 1071;
inline constexpr int kSpeakerColorFilterBlock = 1167;
inline constexpr int kSpeakerColorFilterCheck = 1168;
inline constexpr int kReferenceBranch = 1094;
inline constexpr int kReferenceWire = 1130;
inline constexpr int kSpeakerWire = 1128;
inline constexpr int kSpeakerPoint = 1070;
inline constexpr int kSpeakerAmplifier = 1078;
inline constexpr int kLoudspeaker = 1099;

// The four microphone inputs, mixed by the auto-mixing block.
inline constexpr int kInputs = 4;
inline constexpr std::array<int, kInputs> kMicrophonePicture{1236, 1237, 1238, 1239};
inline constexpr std::array<int, kInputs> kMicrophoneAmplifier{1149, 1081, 1084, 1085};
inline constexpr std::array<int, kInputs> kMicrophonePoint{1164, 1165, 1166, 1086};
inline constexpr std::array<int, kInputs> kMicrophoneSelect{1039, 1040, 1041, 1042};
inline constexpr std::array<int, kInputs> kMicrophoneWeight{1043, 1044, 1045, 1046};
inline constexpr std::array<int, kInputs> kMicrophoneWire{1233, 1234, 1235, 1221};
inline constexpr int kAutoMixBlock = 1074;
inline constexpr int kAutoMixCheck = 1048;

// Send path, left to right.
inline constexpr int kMixedWire = 1132;
inline constexpr int kEchoCancellerBlock = 1150;
inline constexpr int kEchoCancellerCheck = 1158;
inline constexpr int kMicrophoneNrBlock = 1151;
inline constexpr int kMicrophoneNrCheck = 1119;
inline constexpr int kAgcBlock = 1152;
inline constexpr int kAgcCheck = 1159;
inline constexpr int kMicrophoneColorFilterBlock = 1162;
inline constexpr int kMicrophoneColorFilterCheck = 1163;
inline constexpr int kMicrophoneVolume = 1033;
inline constexpr int kMicrophoneMute = 1031;
inline constexpr int kAudioOutAdder = 1079;
inline constexpr int kAudioOutPoint = 1072;
inline constexpr int kAudioOutAmplifier = 1068;
inline constexpr int kAudioOutLabel = 1241;

// USB to speaker.
inline constexpr int kFromUsbLabel = 1089;
inline constexpr int kFromUsbWire = 1123;
inline constexpr int kUsbToSpeakerWire = 1124;
inline constexpr int kUsbBranch = 1092;
inline constexpr int kUsbToSpeakerVolume = 1036;
inline constexpr int kUsbToSpeakerMute = 1059;

// Microphone to USB.
inline constexpr int kMicrophoneToUsbWire = 1126;
inline constexpr int kToUsbWire = 1125;
inline constexpr int kMicrophoneToUsbVolume = 1038;
inline constexpr int kMicrophoneToUsbMute = 1034;
inline constexpr int kToUsbAdder = 1093;
inline constexpr int kToUsbLabel = 1090;

// 3-way: Audio In to USB, USB to Audio Out.
inline constexpr int kAudioInToUsbWire1 = 1160;
inline constexpr int kAudioInToUsbWire2 = 1129;
inline constexpr int kAudioInToUsbWire3 = 1134;
inline constexpr int kAudioInToUsbVolume = 1050;
inline constexpr int kAudioInToUsbMute = 1066;
inline constexpr int kUsbToAudioOutWire = 1133;
inline constexpr int kUsbToAudioOutVolume = 1049;
inline constexpr int kUsbToAudioOutMute = 1060;

// The loudspeaker connected directly at the far end.
inline constexpr int kFarEndLoudspeaker = 1096;
inline constexpr int kFarEndWire = 1127;

// Layout switches.
inline constexpr int kUseUsbAudio = 1095;
inline constexpr int kUseThreeWay = 1097;
inline constexpr int kConnectionGroup = 1193;
inline constexpr int kThroughUnit = 1191;
inline constexpr int kDirectlyToFarEnd = 1192;

// The wait text over the diagram while the setup is read from the unit, and the frame's controls
// the diagram hides with it.
inline constexpr int kWaitText = 1232;
inline constexpr int kStatusLine = 1080;
inline constexpr int kDspLoadLabel = 1098;
inline constexpr int kSaveButton = 1082;

// The Setting menu of menu 152: each does what the double-click on its control does.
inline constexpr unsigned ID_AUDIO_IN_AMPLIFIER = 32606;
inline constexpr unsigned ID_AUDIO_OUT_AMPLIFIER = 32607;
inline constexpr unsigned ID_SPEAKER_AMPLIFIER = 32609;
inline constexpr unsigned ID_ECHO_CANCELER_PROPERTIES = 32610;
inline constexpr unsigned ID_MICROPHONE_AGC_PROPERTIES = 32611;
inline constexpr std::array<unsigned, kInputs> ID_MICROPHONE_AMPLIFIER{32623, 32624, 32625, 32626};
inline constexpr unsigned ID_LINE_ECHO_CANCELER_PROPERTIES = 32628;
inline constexpr unsigned ID_MICROPHONE_NR_PROPERTIES = 32629;
inline constexpr unsigned ID_MICROPHONE_COLOR_FILTER_PROPERTIES = 32680;
inline constexpr unsigned ID_SPEAKER_COLOR_FILTER_PROPERTIES = 32681;
inline constexpr unsigned ID_SPEAKER_NR_PROPERTIES = 32682;

// Every named control of the diagram with its kind.
std::span<const ControlUse> NamedMixerControls();

}  // namespace kv::mixer
