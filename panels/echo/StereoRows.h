#pragma once
// The stereo echo-canceller panel's volume rows: slider, mute icon, the channels each drives
// (fixed: the panel has no channel selection) and the PC line its slider sets. No mute icon of
// this panel mutes a PC line.

#include <array>
#include <span>

#include "panels/diagram/ChannelRow.h"
#include "panels/echo/StereoControls.h"

namespace kv::stereo {

inline constexpr std::array<ChannelRow, 6> kChannelRows{
    FixedRow(kSpeaker1Volume, kSpeaker1Mute, {2}),
    FixedRow(kMicrophoneVolume, kMicrophoneMute, {4}),
    FixedRow(kSpeaker2Volume, kSpeaker2Mute, {5}),
    FixedRow(kUsbLeftToSpeakerVolume, kUsbLeftToSpeakerMute, {1}),
    FixedRow(kUsbRightToSpeakerVolume, kUsbRightToSpeakerMute, {0}, PcLine::Playback, true),
    FixedRow(kMicrophoneToUsbVolume, kMicrophoneToUsbMute, {3, 7}, PcLine::Record, true),
};

}  // namespace kv::stereo
