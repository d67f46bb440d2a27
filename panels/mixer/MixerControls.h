#pragma once
// The mixer panel's diagram controls on template 156, by name: the echo canceller's diagram's with
// the same ids, and the mixer's own. NamedMixerControls() gives each with the kind the template
// must give it. The points, scopes and layout switches, which the wizard uses too, are named in
// ControlIds.h, with the microphone inputs' select icons under the points.

#include <array>
#include <span>

#include "panels/echo/AecControls.h"
#include "panels/diagram/ControlIds.h"
#include "panels/diagram/ControlUse.h"

namespace kv::mixer {

// What the mixer's template shares with the echo canceller's, ids included.
// Receive path, right to left.
using aec::kAudioInAmplifier;
using aec::kAudioInBranch;
using aec::kSpeakerVolume;
using aec::kSpeakerMute;
using aec::kSpeakerAdder;
using aec::kSpeakerColorFilterBlock;
using aec::kSpeakerColorFilterCheck;
using aec::kReferenceBranch;
using aec::kSpeakerWire;
using aec::kSpeakerAmplifier;
using aec::kLoudspeaker;
// Send path, left to right.
using aec::kMicrophoneColorFilterBlock;
using aec::kMicrophoneColorFilterCheck;
using aec::kMicrophoneVolume;
using aec::kMicrophoneMute;
// The USB and 3-way paths and the far end's loudspeaker.
using aec::kFromUsbLabel;
using aec::kFromUsbWire;
using aec::kUsbToSpeakerWire;
using aec::kUsbBranch;
using aec::kUsbToSpeakerVolume;
using aec::kUsbToSpeakerMute;
using aec::kMicrophoneToUsbWire;
using aec::kToUsbWire;
using aec::kMicrophoneToUsbVolume;
using aec::kMicrophoneToUsbMute;
using aec::kToUsbAdder;
using aec::kToUsbLabel;
using aec::kAudioInToUsbWire1;
using aec::kAudioInToUsbWire2;
using aec::kAudioInToUsbWire3;
using aec::kAudioInToUsbVolume;
using aec::kAudioInToUsbMute;
using aec::kUsbToAudioOutWire;
using aec::kUsbToAudioOutVolume;
using aec::kUsbToAudioOutMute;
using aec::kFarEndLoudspeaker;
using aec::kFarEndWire;
// The Setting menu of menu 152 has the echo canceller's items, the microphone amplifier's
// excepted: each does what the double-click on its control does.
using aec::ID_AUDIO_IN_AMPLIFIER;
using aec::ID_AUDIO_OUT_AMPLIFIER;
using aec::ID_SPEAKER_AMPLIFIER;
using aec::ID_ECHO_CANCELER_PROPERTIES;
using aec::ID_MICROPHONE_AGC_PROPERTIES;
using aec::ID_MICROPHONE_NR_PROPERTIES;
using aec::ID_MICROPHONE_COLOR_FILTER_PROPERTIES;
using aec::ID_SPEAKER_COLOR_FILTER_PROPERTIES;
using aec::ID_SPEAKER_NR_PROPERTIES;

// The mixer's own.
// Receive path: the labels, the line echo canceller with its reference from the send path, the
// speaker's noise reducer, the echo canceller's reference.
inline constexpr int kAudioInLabel = 1240;
inline constexpr int kLineEchoCancellerBlock = 1155;
inline constexpr int kLineEchoCancellerCheck = 1047;
inline constexpr int kLineEchoReferenceWire = 1102;
inline constexpr int kLineEchoReferenceJunction = 1088;
inline constexpr int kSpeakerNrBlock = 1154;
inline constexpr int kSpeakerNrCheck = 1157;
inline constexpr int kReferenceWire = 1130;

// The four microphone inputs, mixed by the auto-mixing block.
inline constexpr std::array<int, kInputs> kMicrophonePicture{1236, 1237, 1238, 1239};
inline constexpr std::array<int, kInputs> kMicrophoneAmplifier{1149, 1081, 1084, 1085};
inline constexpr std::array<int, kInputs> kMicrophoneWeight{1043, 1044, 1045, 1046};
// The weight auto mixing holds every input at.
inline constexpr int kFullWeight = 24;
inline constexpr std::array<int, kInputs> kMicrophoneWire{1233, 1234, 1235, 1221};
inline constexpr int kAutoMixBlock = 1074;
inline constexpr int kAutoMixCheck = 1048;

// Send path: the mixed signal's wire and the blocks on it, the adder of the 3-way path, the label.
inline constexpr int kMixedWire = 1132;
inline constexpr int kEchoCancellerBlock = 1150;
inline constexpr int kEchoCancellerCheck = 1158;
inline constexpr int kMicrophoneNrBlock = 1151;
inline constexpr int kMicrophoneNrCheck = 1119;
inline constexpr int kAgcBlock = 1152;
inline constexpr int kAgcCheck = 1159;
inline constexpr int kAudioOutAdder = 1079;
inline constexpr int kAudioOutLabel = 1241;

// The wait text over the diagram while the setup is read from the unit.
inline constexpr int kWaitText = 1232;

// The frame's controls on this template: the DSP load's label and bar, and the hidden default
// button ("Load Setup") that takes Enter.
inline constexpr int kDspLoadLabel = 1098;
inline constexpr int kDspLoadBar = 1100;
inline constexpr int kDefaultButton = 1051;

// The Setting menu's own items.
inline constexpr std::array<unsigned, kInputs> ID_MICROPHONE_AMPLIFIER{32623, 32624, 32625, 32626};
inline constexpr unsigned ID_LINE_ECHO_CANCELER_PROPERTIES = 32628;

// Every named control of the diagram with its kind.
std::span<const ControlUse> NamedMixerControls();

}  // namespace kv::mixer
