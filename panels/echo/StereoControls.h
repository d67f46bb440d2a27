#pragma once
// The stereo echo-canceller panel's diagram controls on template 163, by name: the echo
// canceller's blocks, send path, microphone-to-USB path and switches with the same ids as there,
// and its own two receive rows. NamedStereoControls() gives each with the kind the template must
// give it. The points, scopes and layout switches, which the wizard uses too, are named in
// ControlIds.h.

#include <span>

#include "panels/echo/AecControls.h"
#include "panels/diagram/ControlUse.h"

namespace kv::stereo {

// Receive row of the left channel, right to left.
inline constexpr int kAudioInLeftLabel = 1224;
inline constexpr int kAudioInLeftAmplifier = 1109;
inline constexpr int kSpeaker1Volume = 1049;
inline constexpr int kSpeaker1Mute = 1047;
inline constexpr int kUsbLeftAdder = 1071;
inline constexpr int kLeftReferenceBranch = 1094;
inline constexpr int kLeftSpeakerWire = 1128;
inline constexpr int kSpeaker1Amplifier = 1078;
inline constexpr int kLeftLoudspeaker = 1115;

// Receive row of the right channel, right to left.
inline constexpr int kAudioInRightLabel = 1225;
inline constexpr int kAudioInRightAmplifier = 1081;
inline constexpr int kSpeaker2Volume = 1054;
inline constexpr int kSpeaker2Mute = 1050;
inline constexpr int kUsbRightAdder = 1198;
inline constexpr int kRightReferenceBranch = 1201;
inline constexpr int kRightSpeakerWire = 1133;
inline constexpr int kSpeaker2Amplifier = 1196;
inline constexpr int kRightLoudspeaker = 1100;

// The speaker blocks both rows share.
using aec::kSpeakerNrBlock;
using aec::kSpeakerNrCheck;
inline constexpr int kSpeakerAgcBlock = 1062;
inline constexpr int kSpeakerAgcCheck = 1037;
using aec::kSpeakerColorFilterBlock;
using aec::kSpeakerColorFilterCheck;

// USB to the speakers.
inline constexpr int kFromUsbLeftLabel = 1105;
inline constexpr int kFromUsbLeftWire = 1123;
inline constexpr int kUsbLeftToSpeakerWire = 1124;
inline constexpr int kUsbLeftToSpeakerVolume = 1108;
inline constexpr int kUsbLeftToSpeakerMute = 1107;
inline constexpr int kFromUsbRightLabel = 1199;
inline constexpr int kFromUsbRightWire = 1129;
inline constexpr int kUsbRightToSpeakerWire = 1160;
inline constexpr int kUsbRightToSpeakerVolume = 1039;
inline constexpr int kUsbRightToSpeakerMute = 1064;

// Send path, left to right.
inline constexpr int kMicrophone = 1226;
using aec::kMicrophoneAmplifier;
using aec::kEchoCancellerBlock;
using aec::kEchoCancellerCheck;
inline constexpr int kLeftReferenceWire = 1222;
inline constexpr int kRightReferenceWire = 1223;
using aec::kMicrophoneNrBlock;
using aec::kMicrophoneNrCheck;
using aec::kAgcBlock;
using aec::kAgcCheck;
using aec::kMicrophoneColorFilterBlock;
using aec::kMicrophoneColorFilterCheck;
using aec::kMicrophoneVolume;
using aec::kMicrophoneMute;
using aec::kAudioOutAmplifier;

// Microphone to USB.
using aec::kMicrophoneToUsbWire;
using aec::kToUsbWire;
using aec::kMicrophoneToUsbVolume;
using aec::kMicrophoneToUsbMute;
using aec::kToUsbLabel;

// The loudspeakers connected directly at the far end.
inline constexpr int kFarEndLeftLoudspeaker = 1096;
inline constexpr int kFarEndRightLoudspeaker = 1097;
inline constexpr int kFarEndLeftWire = 1127;
inline constexpr int kFarEndRightWire = 1132;

// The car variant's second microphone and the adder of the two echo references.
inline constexpr int kSecondMicrophone = 1227;
inline constexpr int kSecondMicrophoneAmplifier = 1085;
inline constexpr int kSecondMicrophoneWire = 1228;
inline constexpr int kSecondMicrophoneToAecWire = 1229;
inline constexpr int kReferenceAdder = 1074;
inline constexpr int kReferenceSumWire = 1221;

// The mute icons of the three USB paths: "Use USB Audio" is checked while any is unmuted, and
// mutes or unmutes all three.
inline constexpr int kUsbPathMutes[] = {kUsbLeftToSpeakerMute, kUsbRightToSpeakerMute, kMicrophoneToUsbMute};

// The frame's controls on this template: the DSP load's label and bar, and the hidden default
// button ("Load Setup") that takes Enter.
inline constexpr int kDspLoadLabel = 1084;
using aec::kDspLoadBar;
using aec::kDefaultButton;

// The Setting menu of menu 154: each does what the double-click on its control does; the two
// Audio In amplifiers have no dialog and stay greyed.
inline constexpr unsigned ID_AUDIO_IN_1_AMPLIFIER = 32662;
inline constexpr unsigned ID_AUDIO_IN_2_AMPLIFIER = 32663;
inline constexpr unsigned ID_MICROPHONE_AMPLIFIER = 32664;
inline constexpr unsigned ID_AUDIO_OUT_AMPLIFIER = 32697;
inline constexpr unsigned ID_ECHO_CANCELER_PROPERTIES = 32683;
inline constexpr unsigned ID_MICROPHONE_NR_PROPERTIES = 32666;
using aec::ID_MICROPHONE_AGC_PROPERTIES;
using aec::ID_MICROPHONE_COLOR_FILTER_PROPERTIES;
using aec::ID_SPEAKER_COLOR_FILTER_PROPERTIES;
using aec::ID_SPEAKER_NR_PROPERTIES;

// Every named control of the diagram with its kind.
std::span<const ControlUse> NamedStereoControls();

}  // namespace kv::stereo
