#include "panels/echo/AecRows.h"

#include <array>

#include "panels/echo/AecControls.h"

namespace kv::aec {

namespace {

// {slider, mute icon, "Channel 1", "Channel 2", one channel, PC line, PC volume, PC mute}
const std::array<ChannelRow, 6> kRows{{
    {kSpeakerVolume, kSpeakerMute, {2}, {5}, {2}, PcLine::None, false, false},
    {kMicrophoneVolume, kMicrophoneMute, {4}, {6}, {4}, PcLine::None, false, false},
    {kUsbToSpeakerVolume, kUsbToSpeakerMute, {1}, {0}, {1, 0}, PcLine::Playback, true, true},
    {kMicrophoneToUsbVolume, kMicrophoneToUsbMute, {3}, {7}, {3, 7}, PcLine::Record, true, true},
    {kUsbToAudioOutVolume, kUsbToAudioOutMute, {5}, {5}, {5}, PcLine::None, false, false},
    {kAudioInToUsbVolume, kAudioInToUsbMute, {6}, {6}, {6}, PcLine::None, false, false},
}};

}  // namespace

std::span<const ChannelRow> ChannelRows() { return kRows; }

const ChannelRow* RowOfSlider(int sliderId) { return RowWithSlider(kRows, sliderId); }

bool IsThreeWayRow(const ChannelRow& row) {
    return row.slider == kUsbToAudioOutVolume || row.slider == kAudioInToUsbVolume;
}

bool HasThreeWay(int algorithmId) { return algorithmId == 514 || algorithmId == 515; }

}  // namespace kv::aec
