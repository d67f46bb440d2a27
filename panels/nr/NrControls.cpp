/*
 * Holds the noise-reduction panel's control tables: one row per channel giving its diagram control
 * ids, the page 2 parameter of its reduction level and its amplifier dialog index, and a list of
 * every named control with the kind the template must give it. Channel(n) serves SwitchChannelNr,
 * OpenChannelNrProperties and the input amplifier handlers, and NamedNrControls feeds the
 * profile's ownControls. The level parameters step by five per channel (6, 11, 16, 21) and the
 * input amplifier indexes by two (0, 2, 4, 6).
 */
#include "panels/nr/NrControls.h"

#include <array>

namespace kv::nr {

namespace {

using K = res::ControlKind;

// {input amplifier, NR block, NR box, volume, mute, output amplifier, level parameter, amplifier index}
constexpr std::array<ChannelControls, 4> kChannels{{
    {kInput1Amplifier, kChannel1NrBlock, kChannel1NrCheck, kInput1Volume, kInput1Mute, kOutput1Amplifier, 6, 0},
    {kInput2Amplifier, kChannel2NrBlock, kChannel2NrCheck, kInput2Volume, kInput2Mute, kOutput2Amplifier, 11, 2},
    {kInput3Amplifier, kChannel3NrBlock, kChannel3NrCheck, kInput3Volume, kInput3Mute, kOutput3Amplifier, 16, 4},
    {kInput4Amplifier, kChannel4NrBlock, kChannel4NrCheck, kInput4Volume, kInput4Mute, kOutput4Amplifier, 21, 6},
}};

// The element type and size come from the initialisers, so adding a control takes one more line
// here with its kind; the eight level bars are named by index into kLevelBars.
constexpr std::array kNamed{
    ControlUse{kInput1Amplifier, K::Icon},
    ControlUse{kInput2Amplifier, K::Icon},
    ControlUse{kInput3Amplifier, K::Icon},
    ControlUse{kInput4Amplifier, K::Icon},
    ControlUse{kChannel1NrBlock, K::EtchedFrame},
    ControlUse{kChannel2NrBlock, K::EtchedFrame},
    ControlUse{kChannel3NrBlock, K::EtchedFrame},
    ControlUse{kChannel4NrBlock, K::EtchedFrame},
    ControlUse{kChannel1NrCheck, K::CheckBox},
    ControlUse{kChannel2NrCheck, K::CheckBox},
    ControlUse{kChannel3NrCheck, K::CheckBox},
    ControlUse{kChannel4NrCheck, K::CheckBox},
    ControlUse{kInput1Volume, K::SliderHorizontal},
    ControlUse{kInput2Volume, K::SliderHorizontal},
    ControlUse{kInput3Volume, K::SliderHorizontal},
    ControlUse{kInput4Volume, K::SliderHorizontal},
    ControlUse{kInput1Mute, K::Icon},
    ControlUse{kInput2Mute, K::Icon},
    ControlUse{kInput3Mute, K::Icon},
    ControlUse{kInput4Mute, K::Icon},
    ControlUse{kOutput1Adder, K::Icon},
    ControlUse{kOutput2Adder, K::Icon},
    ControlUse{kOutput1Amplifier, K::Icon},
    ControlUse{kOutput2Amplifier, K::Icon},
    ControlUse{kOutput3Amplifier, K::Icon},
    ControlUse{kOutput4Amplifier, K::Icon},
    ControlUse{kInput3Label, K::Text},
    ControlUse{kInput4Label, K::Text},
    ControlUse{kOutput3Label, K::Text},
    ControlUse{kOutput4Label, K::Text},
    ControlUse{kInput3Jack, K::Icon},
    ControlUse{kInput4Jack, K::Icon},
    ControlUse{kOutput3Jack, K::Icon},
    ControlUse{kOutput4Jack, K::Icon},
    ControlUse{kChannel3Wire, K::LineHorizontal},
    ControlUse{kChannel4Wire, K::LineHorizontal},
    ControlUse{kColorFilterBlock, K::EtchedFrame},
    ControlUse{kColorFilterCheck, K::CheckBox},
    ControlUse{kFromUsbLeftLabel, K::Text},
    ControlUse{kFromUsbLeftWire, K::LineHorizontal},
    ControlUse{kFromUsbLeftDrop, K::LineVertical},
    ControlUse{kUsbLeftToOutput1Volume, K::SliderHorizontal},
    ControlUse{kUsbLeftToOutput1Mute, K::Icon},
    ControlUse{kFromUsbRightLabel, K::Text},
    ControlUse{kFromUsbRightWire, K::LineHorizontal},
    ControlUse{kFromUsbRightDrop, K::LineVertical},
    ControlUse{kUsbRightToOutput2Volume, K::SliderHorizontal},
    ControlUse{kUsbRightToOutput2Mute, K::Icon},
    ControlUse{kToUsbLeftLabel, K::Text},
    ControlUse{kToUsbLeftRise, K::LineVertical},
    ControlUse{kToUsbLeftWire, K::LineHorizontal},
    ControlUse{kInput1ToUsbLeftVolume, K::SliderHorizontal},
    ControlUse{kInput1ToUsbLeftMute, K::Icon},
    ControlUse{kToUsbRightLabel, K::Text},
    ControlUse{kToUsbRightRise, K::LineVertical},
    ControlUse{kToUsbRightWire, K::LineHorizontal},
    ControlUse{kInput2ToUsbRightVolume, K::SliderHorizontal},
    ControlUse{kInput2ToUsbRightMute, K::Icon},
    ControlUse{kUseUsbAudio, K::CheckBox},
    ControlUse{kLevelBars[0], K::ProgressVertical},
    ControlUse{kLevelBars[1], K::ProgressVertical},
    ControlUse{kLevelBars[2], K::ProgressVertical},
    ControlUse{kLevelBars[3], K::ProgressVertical},
    ControlUse{kLevelBars[4], K::ProgressVertical},
    ControlUse{kLevelBars[5], K::ProgressVertical},
    ControlUse{kLevelBars[6], K::ProgressVertical},
    ControlUse{kLevelBars[7], K::ProgressVertical},
};

}  // namespace

// Channel n sits at index n - 1 and at() checks the bound: n = 0 converts to the largest size_t
// and, like any n above 4, throws std::out_of_range.
const ChannelControls& Channel(int n) { return kChannels.at(static_cast<std::size_t>(n - 1)); }

// The span views a namespace-scope constant, so the profile can keep it for the program's whole
// life.
std::span<const ControlUse> NamedNrControls() { return kNamed; }

}  // namespace kv::nr
