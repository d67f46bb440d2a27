#pragma once
// The mixer panel's volume rows: slider, mute icon, channels and PC line of each. The mixer has no
// channel selection: every row drives the same channels whatever the record's channel count, the
// two USB rows two channels each.

#include <span>

#include "panels/diagram/ChannelRow.h"

namespace kv::mixer {

// Speaker, microphone, USB to speaker, microphone to USB, USB to Audio Out (3-way), Audio In to
// USB (3-way).
std::span<const ChannelRow> ChannelRows();

}  // namespace kv::mixer
