#pragma once
// Which controls of the noise-reduction diagram each layout shows and hides, and the controls of
// the drawing that follow them.

#include <span>

#include "panels/diagram/DrawingFollower.h"

namespace kv::nr {

// Wires, volumes, labels and adders of the four USB paths: shown with "Use USB Audio".
std::span<const int> UsbPathIds();
// Channels 3 and 4: shown unless the program has two channels.
std::span<const int> ChannelThreeAndFourIds();
// The Setting items of channels 3 and 4 (their input amplifiers and noise reducers): offered
// with the channels.
std::span<const unsigned> ChannelThreeAndFourItems();
// The drawing's own controls (wire segments, arrowheads, volume frames, branch dots), each with
// the control it is shown and hidden with. The jacks and labels of channels 1 and 2 are always
// shown and follow nothing.
std::span<const DrawingFollower> DrawingFollowers();

}  // namespace kv::nr
