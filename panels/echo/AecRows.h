#pragma once
// The echo-canceller panel's volume rows: slider, mute icon, channels and PC line of each.

#include <array>

#include "panels/diagram/ChannelRow.h"
#include "panels/echo/AecControls.h"

namespace kv::aec {

// Speaker, microphone, USB to speaker, microphone to USB, USB to Audio Out (3-way), Audio In to
// USB (3-way): the order a channel change reads the first four in.
// {slider, mute icon, "Channel 1", "Channel 2", one channel, PC line, PC volume, PC mute}
inline constexpr std::array<ChannelRow, 6> kChannelRows{{
    {kSpeakerVolume, kSpeakerMute, {2}, {5}, {2}, PcLine::None, false, false},
    {kMicrophoneVolume, kMicrophoneMute, {4}, {6}, {4}, PcLine::None, false, false},
    {kUsbToSpeakerVolume, kUsbToSpeakerMute, {1}, {0}, {1, 0}, PcLine::Playback, true, true},
    {kMicrophoneToUsbVolume, kMicrophoneToUsbMute, {3}, {7}, {3, 7}, PcLine::Record, true, true},
    {kUsbToAudioOutVolume, kUsbToAudioOutMute, {5}, {5}, {5}, PcLine::None, false, false},
    {kAudioInToUsbVolume, kAudioInToUsbMute, {6}, {6}, {6}, PcLine::None, false, false},
}};

const ChannelRow* RowOfSlider(int sliderId);
// The 3-way rows exist for algorithms 514 and 515 only; elsewhere channels 5 and 6 belong to
// "Channel 2".
bool IsThreeWayRow(const ChannelRow& row);
bool HasThreeWay(int algorithmId);

}  // namespace kv::aec
