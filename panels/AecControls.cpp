/*
 * Pairs each control id of the echo-canceller diagram with the resource kind of control it is, and
 * hands the table out as a read-only span. The table has a fixed order and is only read, never
 * changed, so every caller sees the same sequence of entries.
 */
#include "panels/AecControls.h"

#include <array>

namespace kv::aec {

namespace {

using K = res::ControlKind;

// The element type and the size are deduced from the initializers, so adding or removing a row
// needs no other edit here. The kinds follow one pattern: each processing block is an etched frame
// with its own check box, each volume is a vertical slider with an icon as its mute, and each wire
// is a horizontal or vertical line.
constexpr std::array kNamed{
    NamedControl{kAudioInAmplifier, K::Icon},
    NamedControl{kAudioInPoint, K::Icon},
    NamedControl{kAudioInScope, K::OwnerDrawn},
    NamedControl{kSpeakerNrBlock, K::EtchedFrame},
    NamedControl{kSpeakerNrCheck, K::CheckBox},
    NamedControl{kAudioInBranch, K::Icon},
    NamedControl{kSpeakerVolume, K::SliderVertical},
    NamedControl{kSpeakerMute, K::Icon},
    NamedControl{kSpeakerAdder, K::Icon},
    NamedControl{kSpeakerColorFilterBlock, K::EtchedFrame},
    NamedControl{kSpeakerColorFilterCheck, K::CheckBox},
    NamedControl{kReferenceBranch, K::Icon},
    NamedControl{kDelayBlock, K::EtchedFrame},
    NamedControl{kSpeakerPoint, K::Icon},
    NamedControl{kSpeakerScope, K::OwnerDrawn},
    NamedControl{kSpeakerAmplifier, K::Icon},
    NamedControl{kLoudspeaker, K::Icon},
    NamedControl{kSpeakerWire, K::LineHorizontal},
    NamedControl{kMicrophoneAmplifier, K::Icon},
    NamedControl{kMicrophonePoint, K::Icon},
    NamedControl{kMicrophoneScope, K::OwnerDrawn},
    NamedControl{kEchoCancellerBlock, K::EtchedFrame},
    NamedControl{kEchoCancellerCheck, K::CheckBox},
    NamedControl{kMicrophoneNrBlock, K::EtchedFrame},
    NamedControl{kMicrophoneNrCheck, K::CheckBox},
    NamedControl{kAgcBlock, K::EtchedFrame},
    NamedControl{kAgcCheck, K::CheckBox},
    NamedControl{kMicrophoneColorFilterBlock, K::EtchedFrame},
    NamedControl{kMicrophoneColorFilterCheck, K::CheckBox},
    NamedControl{kMicrophoneVolume, K::SliderVertical},
    NamedControl{kMicrophoneMute, K::Icon},
    NamedControl{kAudioOutAdder, K::Icon},
    NamedControl{kAudioOutScope, K::OwnerDrawn},
    NamedControl{kAudioOutPoint, K::Icon},
    NamedControl{kAudioOutAmplifier, K::Icon},
    NamedControl{kFromUsbLabel, K::Text},
    NamedControl{kFromUsbWire, K::LineHorizontal},
    NamedControl{kUsbToSpeakerWire, K::LineHorizontal},
    NamedControl{kUsbBranch, K::Icon},
    NamedControl{kUsbToSpeakerVolume, K::SliderVertical},
    NamedControl{kUsbToSpeakerMute, K::Icon},
    NamedControl{kMicrophoneToUsbWire, K::LineVertical},
    NamedControl{kToUsbWire, K::LineHorizontal},
    NamedControl{kMicrophoneToUsbVolume, K::SliderVertical},
    NamedControl{kMicrophoneToUsbMute, K::Icon},
    NamedControl{kToUsbAdder, K::Icon},
    NamedControl{kToUsbLabel, K::Text},
    NamedControl{kAudioInToUsbWire1, K::LineVertical},
    NamedControl{kAudioInToUsbWire2, K::LineVertical},
    NamedControl{kAudioInToUsbWire3, K::LineVertical},
    NamedControl{kAudioInToUsbVolume, K::SliderVertical},
    NamedControl{kAudioInToUsbMute, K::Icon},
    NamedControl{kUsbToAudioOutWire, K::LineVertical},
    NamedControl{kUsbToAudioOutVolume, K::SliderVertical},
    NamedControl{kUsbToAudioOutMute, K::Icon},
    NamedControl{kFarEndLoudspeaker, K::Icon},
    NamedControl{kFarEndWire, K::LineHorizontal},
    NamedControl{kUseUsbAudio, K::CheckBox},
    NamedControl{kUseThreeWay, K::CheckBox},
    NamedControl{kConnectionGroup, K::GroupBox},
    NamedControl{kThroughUnit, K::RadioButton},
    NamedControl{kDirectlyToFarEnd, K::RadioButton},
    NamedControl{kChannelCombo, K::ComboBox},
};

}  // namespace

// The span refers to a namespace-scope constexpr array with static storage, so it stays valid for
// the whole program and keeps the table's order.
std::span<const NamedControl> NamedAecControls() { return kNamed; }

}  // namespace kv::aec
