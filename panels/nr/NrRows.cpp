#include "panels/nr/NrRows.h"

#include <array>

#include "panels/nr/NrControls.h"

namespace kv::nr {

namespace {

constexpr std::array<ChannelRow, 8> kRows{
    HorizontalRow(kUsbRightToOutput2Volume, kUsbRightToOutput2Mute, {0}),
    HorizontalRow(kUsbLeftToOutput1Volume, kUsbLeftToOutput1Mute, {1}),
    HorizontalRow(kInput1Volume, kInput1Mute, {2}),
    HorizontalRow(kInput1ToUsbLeftVolume, kInput1ToUsbLeftMute, {3}),
    HorizontalRow(kInput2Volume, kInput2Mute, {4}),
    HorizontalRow(kInput3Volume, kInput3Mute, {5}),
    HorizontalRow(kInput4Volume, kInput4Mute, {6}),
    HorizontalRow(kInput2ToUsbRightVolume, kInput2ToUsbRightMute, {7}),
};

constexpr std::array kUsbMutes{kUsbLeftToOutput1Mute, kUsbRightToOutput2Mute, kInput1ToUsbLeftMute,
                               kInput2ToUsbRightMute};

}  // namespace

std::span<const ChannelRow> ChannelRows() { return kRows; }
const ChannelRow* RowOfSlider(int sliderId) { return RowWithSlider(kRows, sliderId); }
const ChannelRow* RowOfMuteIcon(int muteIconId) { return RowWithMuteIcon(kRows, muteIconId); }
std::span<const int> UsbMutes() { return kUsbMutes; }

}  // namespace kv::nr
