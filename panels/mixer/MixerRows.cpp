/*
 * Hands out the mixer panel's six volume rows as a read-only span over a constant table, so
 * callers walk the rows without knowing the array's size.
 */
#include "panels/mixer/MixerRows.h"

#include <array>

#include "panels/mixer/MixerControls.h"

namespace kv::mixer {

namespace {

constexpr std::array<ChannelRow, 6> kRows{
    FixedRow(kSpeakerVolume, kSpeakerMute, {2}),
    FixedRow(kMicrophoneVolume, kMicrophoneMute, {4}),
    FixedRow(kUsbToSpeakerVolume, kUsbToSpeakerMute, {1, 0}, PcLine::Playback, true, true),
    FixedRow(kMicrophoneToUsbVolume, kMicrophoneToUsbMute, {3, 7}, PcLine::Record, true, true),
    FixedRow(kUsbToAudioOutVolume, kUsbToAudioOutMute, {5}),
    FixedRow(kAudioInToUsbVolume, kAudioInToUsbMute, {6}),
};

}  // namespace

// The span views a namespace-scope constant, so it stays valid for the whole program.
std::span<const ChannelRow> ChannelRows() { return kRows; }

}  // namespace kv::mixer
