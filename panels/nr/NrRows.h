#pragma once
// The noise-reduction panel's volume rows: eight horizontal sliders with their mute icons, each
// driving one device channel whatever else the panel shows.

#include <array>
#include <span>

#include "panels/diagram/ChannelRow.h"
#include "panels/nr/NrControls.h"

namespace kv::nr {

// In the order of their device channels, 0 to 7.
inline constexpr std::array<ChannelRow, 8> kChannelRows{
    HorizontalRow(kUsbRightToOutput2Volume, kUsbRightToOutput2Mute, {0}),
    HorizontalRow(kUsbLeftToOutput1Volume, kUsbLeftToOutput1Mute, {1}),
    HorizontalRow(kInput1Volume, kInput1Mute, {2}),
    HorizontalRow(kInput1ToUsbLeftVolume, kInput1ToUsbLeftMute, {3}),
    HorizontalRow(kInput2Volume, kInput2Mute, {4}),
    HorizontalRow(kInput3Volume, kInput3Mute, {5}),
    HorizontalRow(kInput4Volume, kInput4Mute, {6}),
    HorizontalRow(kInput2ToUsbRightVolume, kInput2ToUsbRightMute, {7}),
};

const ChannelRow* RowOfSlider(int sliderId);
const ChannelRow* RowOfMuteIcon(int muteIconId);
// The mute icons of the four USB paths, in the order "Use USB Audio" clicks them.
std::span<const int> UsbMutes();

}  // namespace kv::nr
