#include "panels/MixerRows.h"

#include <array>

#include "panels/MixerControls.h"

namespace kv::mixer {

namespace {

// {slider, mute icon, channels (the same in every column), PC line, PC volume, PC mute}
const std::array<ChannelRow, 6> kRows{{
    {kSpeakerVolume, kSpeakerMute, {2}, {2}, {2}, PcLine::None, false, false},
    {kMicrophoneVolume, kMicrophoneMute, {4}, {4}, {4}, PcLine::None, false, false},
    {kUsbToSpeakerVolume, kUsbToSpeakerMute, {1, 0}, {1, 0}, {1, 0}, PcLine::Playback, true, true},
    {kMicrophoneToUsbVolume, kMicrophoneToUsbMute, {3, 7}, {3, 7}, {3, 7}, PcLine::Record, true, true},
    {kUsbToAudioOutVolume, kUsbToAudioOutMute, {5}, {5}, {5}, PcLine::None, false, false},
    {kAudioInToUsbVolume, kAudioInToUsbMute, {6}, {6}, {6}, PcLine::None, false, false},
}};

}  // namespace

std::span<const ChannelRow> ChannelRows() { return kRows; }

}  // namespace kv::mixer
