#pragma once
// Which controls of the mixer diagram each layout switch shows and hides, what the diagram as a
// whole is made of (it gives way to the wait text while the setup is read from the unit), and the
// diagram's controls by role.

#include <span>

#include "panels/diagram/DrawingFollower.h"
#include "panels/echo/EchoDiagram.h"

namespace kv::mixer {

// Wires, adders, branches and volumes of the two 3-way paths: shown with "Use 3-Way".
std::span<const int> ThreeWayPathIds();
// The local speaker's path: loudspeaker, colour filter, volume and amplifier, hidden while the
// speaker is connected directly at the far end.
std::span<const int> LocalSpeakerIds();
// The line echo canceller with its echo reference from the send path, and the speaker's noise
// reducer: on the local speaker's path, and only for algorithm 518.
std::span<const int> LineEchoCancellerIds();
// The drawing's own controls (wire segments, arrowheads, frames), each with the control it is
// shown and hidden with.
std::span<const DrawingFollower> DrawingFollowers();
// The rest of the drawing, shown whatever the layout: the two paths' backbones, the jacks, the
// microphone rows' frames and arrowheads, the echo reference's arrowhead.
std::span<const int> AlwaysDrawnIds();
// Every named control the diagram is made of: the amplifiers, blocks and boxes, layout switches,
// mute and select icons, sliders, wires, adders, branches, pictures and labels, and the status
// line, the "DSP Load" label and Save. Their drawing follows them.
std::span<const int> DiagramIds();
// Of those, the ones the record and play wizard hides and shows during its runs.
std::span<const int> WizardOwnedIds();
// The diagram's controls by role.
const EchoDiagram& Diagram();

}  // namespace kv::mixer
