/*
 * Lists every named control of the echo-canceller diagram with the kind the template must give it.
 * These include the points, scopes, layout switches and channel combo named in ControlIds.h. The
 * frame's DSP load label and bar and the default button are left out. The table is a constant
 * array, and the single accessor hands it out as a span, so nothing is built at run time.
 */
#include "panels/echo/AecControls.h"

#include <array>

namespace kv::aec {

namespace {

using K = res::ControlKind;

// Entries follow the header's groups: receive path, send path, USB paths, 3-way paths, far-end
// speaker, then the layout switches. Blocks are etched frames with a separate check box, volumes
// are vertical sliders, scopes are owner-drawn, and wires are horizontal or vertical lines.
constexpr std::array kNamed{
    ControlUse{kAudioInAmplifier, K::Icon},
    ControlUse{kAudioInPoint, K::Icon},
    ControlUse{kAudioInScope, K::OwnerDrawn},
    ControlUse{kSpeakerNrBlock, K::EtchedFrame},
    ControlUse{kSpeakerNrCheck, K::CheckBox},
    ControlUse{kAudioInBranch, K::Icon},
    ControlUse{kSpeakerVolume, K::SliderVertical},
    ControlUse{kSpeakerMute, K::Icon},
    ControlUse{kSpeakerAdder, K::Icon},
    ControlUse{kSpeakerColorFilterBlock, K::EtchedFrame},
    ControlUse{kSpeakerColorFilterCheck, K::CheckBox},
    ControlUse{kReferenceBranch, K::Icon},
    ControlUse{kDelayBlock, K::EtchedFrame},
    ControlUse{kSpeakerPoint, K::Icon},
    ControlUse{kSpeakerScope, K::OwnerDrawn},
    ControlUse{kSpeakerAmplifier, K::Icon},
    ControlUse{kLoudspeaker, K::Icon},
    ControlUse{kSpeakerWire, K::LineHorizontal},
    ControlUse{kMicrophoneAmplifier, K::Icon},
    ControlUse{kMicrophonePoint, K::Icon},
    ControlUse{kMicrophoneScope, K::OwnerDrawn},
    ControlUse{kEchoCancellerBlock, K::EtchedFrame},
    ControlUse{kEchoCancellerCheck, K::CheckBox},
    ControlUse{kMicrophoneNrBlock, K::EtchedFrame},
    ControlUse{kMicrophoneNrCheck, K::CheckBox},
    ControlUse{kAgcBlock, K::EtchedFrame},
    ControlUse{kAgcCheck, K::CheckBox},
    ControlUse{kMicrophoneColorFilterBlock, K::EtchedFrame},
    ControlUse{kMicrophoneColorFilterCheck, K::CheckBox},
    ControlUse{kMicrophoneVolume, K::SliderVertical},
    ControlUse{kMicrophoneMute, K::Icon},
    ControlUse{kAudioOutAdder, K::Icon},
    ControlUse{kAudioOutScope, K::OwnerDrawn},
    ControlUse{kAudioOutPoint, K::Icon},
    ControlUse{kAudioOutAmplifier, K::Icon},
    ControlUse{kFromUsbLabel, K::Text},
    ControlUse{kFromUsbWire, K::LineHorizontal},
    ControlUse{kUsbToSpeakerWire, K::LineHorizontal},
    ControlUse{kUsbBranch, K::Icon},
    ControlUse{kUsbToSpeakerVolume, K::SliderVertical},
    ControlUse{kUsbToSpeakerMute, K::Icon},
    ControlUse{kMicrophoneToUsbWire, K::LineVertical},
    ControlUse{kToUsbWire, K::LineHorizontal},
    ControlUse{kMicrophoneToUsbVolume, K::SliderVertical},
    ControlUse{kMicrophoneToUsbMute, K::Icon},
    ControlUse{kToUsbAdder, K::Icon},
    ControlUse{kToUsbLabel, K::Text},
    ControlUse{kAudioInToUsbWire1, K::LineVertical},
    ControlUse{kAudioInToUsbWire2, K::LineVertical},
    ControlUse{kAudioInToUsbWire3, K::LineVertical},
    ControlUse{kAudioInToUsbVolume, K::SliderVertical},
    ControlUse{kAudioInToUsbMute, K::Icon},
    ControlUse{kUsbToAudioOutWire, K::LineVertical},
    ControlUse{kUsbToAudioOutVolume, K::SliderVertical},
    ControlUse{kUsbToAudioOutMute, K::Icon},
    ControlUse{kFarEndLoudspeaker, K::Icon},
    ControlUse{kFarEndWire, K::LineHorizontal},
    ControlUse{kUseUsbAudio, K::CheckBox},
    ControlUse{kUseThreeWay, K::CheckBox},
    ControlUse{kConnectionGroup, K::GroupBox},
    ControlUse{kThroughUnit, K::RadioButton},
    ControlUse{kDirectlyToFarEnd, K::RadioButton},
    ControlUse{kChannelCombo, K::ComboBox},
};

}  // namespace

// The array has static storage, so the span stays valid for the whole run and keeps the table's
// order.
std::span<const ControlUse> NamedAecControls() { return kNamed; }

}  // namespace kv::aec
