#pragma once
// The mixer panel's volume rows: slider, mute icon, channels and PC line of each. The mixer has no
// channel selection: every row drives the same channels whatever the record's channel count, the
// two USB rows two channels each.

#include <array>

#include "panels/diagram/ChannelRow.h"
#include "panels/mixer/MixerControls.h"

namespace kv::mixer {

// Speaker, microphone, USB to speaker, microphone to USB, USB to Audio Out (3-way), Audio In to
// USB (3-way).
inline constexpr std::array<ChannelRow, 6> kChannelRows{
    FixedRow(kSpeakerVolume, kSpeakerMute, {2}),
    FixedRow(kMicrophoneVolume, kMicrophoneMute, {4}),
    FixedRow(kUsbToSpeakerVolume, kUsbToSpeakerMute, {1, 0}, PcLine::Playback, true, true),
    FixedRow(kMicrophoneToUsbVolume, kMicrophoneToUsbMute, {3, 7}, PcLine::Record, true, true),
    FixedRow(kUsbToAudioOutVolume, kUsbToAudioOutMute, {5}),
    FixedRow(kAudioInToUsbVolume, kAudioInToUsbMute, {6}),
};

}  // namespace kv::mixer
