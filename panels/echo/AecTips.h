#pragma once
// The echo-canceller panel's tool-tip texts: the block tips, which follow the unit's hardware
// and the selected channel, and the tips of the USB and 3-way paths, which follow the layout.

#include <vector>

#include "panels/diagram/ControlTip.h"

namespace kv::aec {

struct TipState {
    bool extensionBox = false;      // the unit's jacks are on an extension box
    bool outputAmplifiers = false;  // the speaker and Audio-Out amplifiers have a settable gain
    int selectedChannel = 1;
};

// The four amplifiers, Audio In, Audio Out, microphone and speaker, for the selected channel.
std::vector<ControlTip> AmplifierTips(const TipState& state);
// Every block tip: the amplifiers first, then volumes, mutes, blocks and the Save button.
std::vector<ControlTip> BlockTips(const TipState& state);
// The tips of the USB paths' sliders and mute icons: given while the paths are shown, removed
// otherwise.
std::vector<ControlTip> UsbPathTips(bool shown);
std::vector<ControlTip> ThreeWayPathTips(bool shown);

}  // namespace kv::aec
