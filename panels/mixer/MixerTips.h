#pragma once
// The mixer panel's tool-tip texts: the block tips, which follow the unit's hardware and the
// algorithm, and the weight sliders' tips, which follow auto mixing.

#include <vector>

#include "panels/diagram/ControlTip.h"

namespace kv::mixer {

struct TipState {
    bool extensionBox = false;      // the unit's jacks are on an extension box
    bool outputAmplifiers = false;  // the speaker and Audio-Out amplifiers have a settable gain
    bool lineEchoCanceller = true;  // algorithm 518: the line echo canceller and the speaker's NR
};

// Every block tip: amplifiers, volumes, mutes, weights, selects, Save and the blocks. Without the
// line echo canceller its tip and the speaker NR's are removals.
std::vector<ControlTip> BlockTips(const TipState& state);
// The four weight sliders' tips: disabled under auto mixing, else what each weight does.
std::vector<ControlTip> WeightTips(bool autoMix);

}  // namespace kv::mixer
