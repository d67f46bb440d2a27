/*
 * Gives the mixer diagram's named controls, each paired with the kind of control the template must
 * give it. Named() assembles the list: a fixed set first, then each microphone input's controls in
 * input order. NamedMixerControls() builds that list once and hands out a read-only view of it.
 */
#include "panels/mixer/MixerControls.h"

#include <vector>

namespace kv::mixer {

namespace {

using K = res::ControlKind;

// The order is the fixed entries first, then six entries per input, input 1 first. With four
// inputs that appends 24 entries to the fixed set.
std::vector<ControlUse> Named() {
    std::vector<ControlUse> named{
        {kAudioInLabel, K::Text},
        {kAudioInAmplifier, K::Icon},
        {kAudioInPoint, K::Icon},
        {kAudioInScope, K::OwnerDrawn},
        {kLineEchoCancellerBlock, K::EtchedFrame},
        {kLineEchoCancellerCheck, K::CheckBox},
        {kLineEchoReferenceWire, K::LineVertical},
        {kLineEchoReferenceJunction, K::Icon},
        {kSpeakerNrBlock, K::EtchedFrame},
        {kSpeakerNrCheck, K::CheckBox},
        {kAudioInBranch, K::Icon},
        {kSpeakerVolume, K::SliderVertical},
        {kSpeakerMute, K::Icon},
        {kSpeakerAdder, K::Icon},
        {kSpeakerColorFilterBlock, K::EtchedFrame},
        {kSpeakerColorFilterCheck, K::CheckBox},
        {kReferenceBranch, K::Icon},
        {kReferenceWire, K::LineVertical},
        {kSpeakerWire, K::LineHorizontal},
        {kSpeakerPoint, K::Icon},
        {kSpeakerScope, K::OwnerDrawn},
        {kSpeakerAmplifier, K::Icon},
        {kLoudspeaker, K::Icon},
        {kAutoMixBlock, K::EtchedFrame},
        {kAutoMixCheck, K::CheckBox},
        {kMicrophoneScope, K::OwnerDrawn},
        {kMixedWire, K::LineHorizontal},
        {kEchoCancellerBlock, K::EtchedFrame},
        {kEchoCancellerCheck, K::CheckBox},
        {kMicrophoneNrBlock, K::EtchedFrame},
        {kMicrophoneNrCheck, K::CheckBox},
        {kAgcBlock, K::EtchedFrame},
        {kAgcCheck, K::CheckBox},
        {kMicrophoneColorFilterBlock, K::EtchedFrame},
        {kMicrophoneColorFilterCheck, K::CheckBox},
        {kMicrophoneVolume, K::SliderVertical},
        {kMicrophoneMute, K::Icon},
        {kAudioOutAdder, K::Icon},
        {kAudioOutScope, K::OwnerDrawn},
        {kAudioOutPoint, K::Icon},
        {kAudioOutAmplifier, K::Icon},
        {kAudioOutLabel, K::Text},
        {kFromUsbLabel, K::Text},
        {kFromUsbWire, K::LineHorizontal},
        {kUsbToSpeakerWire, K::LineHorizontal},
        {kUsbBranch, K::Icon},
        {kUsbToSpeakerVolume, K::SliderVertical},
        {kUsbToSpeakerMute, K::Icon},
        {kMicrophoneToUsbWire, K::LineVertical},
        {kToUsbWire, K::LineHorizontal},
        {kMicrophoneToUsbVolume, K::SliderVertical},
        {kMicrophoneToUsbMute, K::Icon},
        {kToUsbAdder, K::Icon},
        {kToUsbLabel, K::Text},
        {kAudioInToUsbWire1, K::LineVertical},
        {kAudioInToUsbWire2, K::LineVertical},
        {kAudioInToUsbWire3, K::LineVertical},
        {kAudioInToUsbVolume, K::SliderVertical},
        {kAudioInToUsbMute, K::Icon},
        {kUsbToAudioOutWire, K::LineVertical},
        {kUsbToAudioOutVolume, K::SliderVertical},
        {kUsbToAudioOutMute, K::Icon},
        {kFarEndLoudspeaker, K::Icon},
        {kFarEndWire, K::LineHorizontal},
        {kUseUsbAudio, K::CheckBox},
        {kUseThreeWay, K::CheckBox},
        {kConnectionGroup, K::GroupBox},
        {kThroughUnit, K::RadioButton},
        {kDirectlyToFarEnd, K::RadioButton},
        {kWaitText, K::Text},
    };
    // Each input adds its picture, amplifier, point, select icon, weight slider and wire. The
    // weight is a horizontal slider, unlike the vertical volume sliders above, and the select icon
    // is a plain icon.
    for (int n = 0; n < kInputs; ++n) {
        // The per-input id arrays are std::array, indexed by std::size_t, so the signed loop
        // counter is cast once here.
        const auto i = static_cast<std::size_t>(n);
        named.push_back({kMicrophonePicture[i], K::Icon});
        named.push_back({kMicrophoneAmplifier[i], K::Icon});
        named.push_back({kMicrophonePoint[i], K::Icon});
        named.push_back({kMicrophoneSelect[i], K::Icon});
        named.push_back({kMicrophoneWeight[i], K::SliderHorizontal});
        named.push_back({kMicrophoneWire[i], K::LineHorizontal});
    }
    return named;
}

}  // namespace

std::span<const ControlUse> NamedMixerControls() {
    // The function-local static is built on the first call only. C++ runs that initialisation once
    // even if the first calls come at the same time. The returned span points into this vector, so
    // it stays valid until the program exits.
    static const std::vector<ControlUse> named = Named();
    return named;
}

}  // namespace kv::mixer
