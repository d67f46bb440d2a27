#pragma once
// The echo-canceller panel's volume rows: slider, mute icon, channels and PC line of each.

#include <span>

#include "panels/diagram/ChannelRow.h"

namespace kv::aec {

// Speaker, microphone, USB to speaker, microphone to USB, USB to Audio Out (3-way), Audio In to
// USB (3-way): the order a channel change reads the first four in.
std::span<const ChannelRow> ChannelRows();
const ChannelRow* RowOfSlider(int sliderId);
// The 3-way rows exist for algorithms 514 and 515 only; elsewhere channels 5 and 6 belong to
// "Channel 2".
bool IsThreeWayRow(const ChannelRow& row);
bool HasThreeWay(int algorithmId);

}  // namespace kv::aec
