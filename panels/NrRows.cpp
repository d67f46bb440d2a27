/*
 * Holds the noise-reduction panel's eight volume rows, each a slider with its mute icon and one
 * channel number. Lookups by slider or mute icon search this one table through RowWithSlider and
 * RowWithMuteIcon. UsbMutes lists the four mute icons on the USB paths.
 */
#include "panels/NrRows.h"

#include <array>

#include "panels/NrControls.h"

namespace kv::nr {

namespace {

// Puts the same channel into all three channel columns and gives no PC line.
constexpr ChannelRow Row(int slider, int muteIcon, int channel) {
    return {slider, muteIcon, {channel}, {channel}, {channel}, PcLine::None, false, false, true};
}

// The rows are in channel order, so each row's index equals its channel: row 0 is channel 0
// through row 7, channel 7.
constexpr std::array<ChannelRow, 8> kRows{
    Row(kUsbRightToOutput2Volume, kUsbRightToOutput2Mute, 0),
    Row(kUsbLeftToOutput1Volume, kUsbLeftToOutput1Mute, 1),
    Row(kInput1Volume, kInput1Mute, 2),
    Row(kInput1ToUsbLeftVolume, kInput1ToUsbLeftMute, 3),
    Row(kInput2Volume, kInput2Mute, 4),
    Row(kInput3Volume, kInput3Mute, 5),
    Row(kInput4Volume, kInput4Mute, 6),
    Row(kInput2ToUsbRightVolume, kInput2ToUsbRightMute, 7),
};

constexpr std::array kUsbMutes{kUsbLeftToOutput1Mute, kUsbRightToOutput2Mute, kInput1ToUsbLeftMute,
                               kInput2ToUsbRightMute};

}  // namespace

std::span<const ChannelRow> VolumeRows() { return kRows; }
const ChannelRow* RowOfSlider(int sliderId) { return RowWithSlider(kRows, sliderId); }
const ChannelRow* RowOfMuteIcon(int muteIconId) { return RowWithMuteIcon(kRows, muteIconId); }
std::span<const int> UsbMutes() { return kUsbMutes; }

}  // namespace kv::nr
