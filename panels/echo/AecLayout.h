#pragma once
// Which controls of the echo-canceller diagram each layout switch shows and hides.

#include <span>

#include "panels/diagram/DrawingFollower.h"
#include "panels/echo/EchoDiagram.h"

namespace kv::aec {

// Wires, volumes, labels and the adder of the two USB paths: shown with "Use USB Audio".
std::span<const int> UsbPathIds();
// Wires, adders, branches and volumes of the two 3-way paths: shown with "Use 3-Way".
std::span<const int> ThreeWayPathIds();
// The USB-to-speaker path: shown with "Use USB Audio" while the speaker goes through the unit.
std::span<const int> UsbToSpeakerIds();
// The local speaker's path: loudspeaker, its blocks, volume and amplifier, hidden while the
// speaker is connected directly at the far end.
std::span<const int> LocalSpeakerIds();
// The loudspeaker drawn at the far end, and its wire.
std::span<const int> FarEndSpeakerIds();
// The drawing's own controls (wire segments, arrowheads, the frames around volumes, branch
// dots without an id of the diagram), each with the control it is shown and hidden with.
std::span<const DrawingFollower> DrawingFollowers();
// The diagram's controls by role.
const EchoDiagram& Diagram();

}  // namespace kv::aec
