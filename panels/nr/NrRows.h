#pragma once
// The noise-reduction panel's volume rows: eight horizontal sliders with their mute icons, each
// driving one device channel whatever else the panel shows.

#include <span>

#include "panels/diagram/ChannelRow.h"

namespace kv::nr {

// In the order of their device channels, 0 to 7.
std::span<const ChannelRow> ChannelRows();
const ChannelRow* RowOfSlider(int sliderId);
const ChannelRow* RowOfMuteIcon(int muteIconId);
// The mute icons of the four USB paths, in the order "Use USB Audio" clicks them.
std::span<const int> UsbMutes();

}  // namespace kv::nr
