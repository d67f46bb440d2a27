/*
 * Groups diagram control ids into fixed sets that the echo-canceller panel shows or hides
 * together. The USB path set follows the "use USB audio" box and the three-way set follows the
 * three-way box. The USB-to-speaker and local-speaker sets are shown only while the speaker goes
 * through the unit, and the far-end set only while it goes directly to the far end.
 */
#include "panels/AecLayout.h"

#include <array>

#include "panels/AecControls.h"

namespace kv::aec {

namespace {

// Several ids here also appear in the USB-to-speaker set. The panel shows this set first and that
// set afterwards, so those shared ids end up following the later, stricter condition.
constexpr std::array kUsbPath{kFromUsbWire,          kUsbToSpeakerWire,      kToUsbWire,          kMicrophoneToUsbWire,
                              kUsbToSpeakerMute,     kMicrophoneToUsbMute,   kUsbToSpeakerVolume, kMicrophoneToUsbVolume,
                              kFromUsbLabel,         kToUsbLabel,            kSpeakerAdder};
constexpr std::array kThreeWayPath{kUsbToAudioOutWire, kAudioInToUsbWire3, kAudioInToUsbWire2, kAudioInToUsbWire1,
                                   kAudioOutAdder,     kToUsbAdder,        kAudioInBranch,     kUsbBranch,
                                   kAudioInToUsbVolume, kUsbToAudioOutVolume, kAudioInToUsbMute, kUsbToAudioOutMute};
// This is a subset of the USB path, shown only when USB audio is on and the speaker is not wired
// directly to the far end.
constexpr std::array kUsbToSpeaker{kFromUsbWire,        kUsbToSpeakerWire, kUsbToSpeakerMute,
                                   kUsbToSpeakerVolume, kFromUsbLabel,     kSpeakerAdder};
// This set holds the whole local speaker chain, from its processing blocks to the wire and the
// reference branch. The panel hides all of it while the speaker hangs at the far end.
constexpr std::array kLocalSpeaker{kLoudspeaker,        kSpeakerNrBlock, kSpeakerNrCheck,   kSpeakerColorFilterBlock,
                                   kSpeakerColorFilterCheck, kSpeakerVolume, kSpeakerMute, kSpeakerAmplifier,
                                   kSpeakerWire,        kReferenceBranch};
constexpr std::array kFarEndSpeaker{kFarEndLoudspeaker, kFarEndWire};

}  // namespace

// Each getter returns a span over static storage, so the span may be kept for as long as the
// caller needs it.
std::span<const int> UsbPathIds() { return kUsbPath; }
std::span<const int> ThreeWayPathIds() { return kThreeWayPath; }
std::span<const int> UsbToSpeakerIds() { return kUsbToSpeaker; }
std::span<const int> LocalSpeakerIds() { return kLocalSpeaker; }
std::span<const int> FarEndSpeakerIds() { return kFarEndSpeaker; }

}  // namespace kv::aec
