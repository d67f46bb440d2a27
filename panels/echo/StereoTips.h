#pragma once
// The stereo echo-canceller panel's tool-tip texts: the block tips, which follow the unit's
// hardware, the speakers' connection and the car variant, and the tips of the USB paths, which
// follow "Use USB Audio".

#include <vector>

#include "panels/diagram/ControlTip.h"

namespace kv::stereo {

struct TipState {
    bool extensionBox = false;      // the unit's jacks are on an extension box
    bool outputAmplifiers = false;  // the output amplifiers have a settable gain
    bool direct = false;            // "Directly to far-end" chosen
    bool car = false;               // the car variant (algorithm 531)
};

// Every block tip: amplifiers, the car's connections, volumes, mutes, blocks and the Save button.
std::vector<ControlTip> BlockTips(const TipState& state);
// The three USB paths' sliders and mute icons while "Use USB Audio" is checked; removals
// otherwise. The car variant has no USB-to-speaker paths to name.
std::vector<ControlTip> UsbPathTips(bool shown, bool car);

}  // namespace kv::stereo
