#pragma once
// The echo-canceller panel's diagram controls on template 137, by name. The numbers are the
// template's; NamedAecControls() gives each with the kind the template must give it. The points,
// scopes and layout switches, which the wizard uses too, are named in ControlIds.h.

#include <span>

#include "panels/diagram/ControlIds.h"
#include "panels/diagram/ControlUse.h"

namespace kv::aec {

// Receive path, right to left.
inline constexpr int kAudioInAmplifier = 1077;
inline constexpr int kSpeakerNrBlock = 1061;
inline constexpr int kSpeakerNrCheck = 1032;
inline constexpr int kAudioInBranch = 1091;
inline constexpr int kSpeakerVolume = 1035;
inline constexpr int kSpeakerMute = 1058;
inline constexpr int kSpeakerAdder = 1071;
inline constexpr int kSpeakerColorFilterBlock = 1167;
inline constexpr int kSpeakerColorFilterCheck = 1168;
inline constexpr int kReferenceBranch = 1094;
inline constexpr int kDelayBlock = 1169;
inline constexpr int kSpeakerAmplifier = 1078;
inline constexpr int kLoudspeaker = 1099;
inline constexpr int kSpeakerWire = 1128;

// Send path, left to right.
inline constexpr int kMicrophoneAmplifier = 1079;
inline constexpr int kEchoCancellerBlock = 1067;
inline constexpr int kEchoCancellerCheck = 1030;
inline constexpr int kMicrophoneNrBlock = 1202;
inline constexpr int kMicrophoneNrCheck = 1027;
inline constexpr int kAgcBlock = 1063;
inline constexpr int kAgcCheck = 1024;
inline constexpr int kMicrophoneColorFilterBlock = 1162;
inline constexpr int kMicrophoneColorFilterCheck = 1163;
inline constexpr int kMicrophoneVolume = 1033;
inline constexpr int kMicrophoneMute = 1031;
inline constexpr int kAudioOutAdder = 1084;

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

// The frame's controls on this template: the DSP load's label and bar, and the hidden default
// button ("Load Setup") that takes Enter.
inline constexpr int kDspLoadLabel = 1081;
inline constexpr int kDspLoadBar = 1088;
inline constexpr int kDefaultButton = 1040;

// The Setting menu of menu 150: each does what the double-click on its control does.
inline constexpr unsigned ID_AUDIO_IN_AMPLIFIER = 32606;
inline constexpr unsigned ID_AUDIO_OUT_AMPLIFIER = 32607;
inline constexpr unsigned ID_MICROPHONE_AMPLIFIER = 32608;
inline constexpr unsigned ID_SPEAKER_AMPLIFIER = 32609;
inline constexpr unsigned ID_ECHO_CANCELER_PROPERTIES = 32610;
inline constexpr unsigned ID_MICROPHONE_AGC_PROPERTIES = 32611;
inline constexpr unsigned ID_MICROPHONE_NR_PROPERTIES = 32629;
inline constexpr unsigned ID_MICROPHONE_COLOR_FILTER_PROPERTIES = 32680;
inline constexpr unsigned ID_SPEAKER_COLOR_FILTER_PROPERTIES = 32681;
inline constexpr unsigned ID_SPEAKER_NR_PROPERTIES = 32682;
// The far-end delay of algorithm 515: the switch and the value in the Setting menu, the
// measurement in Tools.
inline constexpr unsigned ID_ENABLE_FE_DELAY = 32705;
inline constexpr unsigned ID_FE_DELAY_VALUE = 32703;
inline constexpr unsigned ID_MEASURE_FE_DELAY = 32706;

// Every named control of the diagram with its kind.
std::span<const ControlUse> NamedAecControls();

}  // namespace kv::aec
