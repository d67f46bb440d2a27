#pragma once
// Which controls of the stereo echo-canceller diagram each layout shows: the USB paths with "Use
// USB Audio", the speakers through the unit or directly at the far end, and the car variant.

#include <span>

#include "panels/diagram/DrawingFollower.h"
#include "panels/echo/EchoDiagram.h"

namespace kv::stereo {

// What the diagram's layout depends on.
struct LayoutState {
    bool direct = false;  // "Directly to far-end" chosen
    bool usb = false;     // "Use USB Audio" checked
    bool car = false;     // the car variant (algorithm 531)
};

// A set of controls, shown exactly while its rule holds.
struct LayoutRow {
    std::span<const int> ids;
    bool (*shown)(const LayoutState&);
};

// Wires, volumes, labels and adders of the three USB paths: shown with "Use USB Audio".
std::span<const int> UsbPathIds();
// The speakers' connection: the USB-to-speaker paths, the local loudspeakers, the speaker
// processing, the speaker volumes and amplifiers, the Audio In amplifiers and the far-end
// loudspeakers, each by its rule.
std::span<const LayoutRow> SpeakerConnectionLayout();
// The car variant's own drawing (second microphone, reference adder) against the connection
// choice and the stereo references it replaces; and the speaker processing, which neither the
// far end nor the car has.
std::span<const LayoutRow> CarLayout();
// The drawing's own controls (wire segments, arrowheads, frames around volumes), each with the
// control it is shown and hidden with.
std::span<const DrawingFollower> DrawingFollowers();
// The diagram's controls by role.
const EchoDiagram& Diagram();

}  // namespace kv::stereo
