#pragma once
// The noise-reduction panel's tool-tip texts: the block tips, which follow the unit's hardware,
// and the tips of the USB paths, which follow "Use USB Audio".

#include <vector>

#include "panels/diagram/ControlTip.h"

namespace kv::nr {

struct TipState {
    bool extensionBox = false;      // the unit's jacks are on an extension box
    bool outputAmplifiers = false;  // outputs 1 and 2 have a settable gain
};

// Amplifiers, volumes, mutes, noise reducers, the colour filters and the Save button; those of
// channels 3 and 4 whatever the channel count.
std::vector<ControlTip> BlockTips(const TipState& state);
// The USB paths' sliders and mute icons: given while the paths are shown, removed otherwise.
std::vector<ControlTip> UsbPathTips(bool shown);

}  // namespace kv::nr
