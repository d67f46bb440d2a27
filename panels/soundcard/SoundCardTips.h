#pragma once
// The sound-card panel's tool-tip texts: the amplifiers' (which follow the unit's hardware), the
// volumes and mutes of the strips in use, the channel icons' (which tell whether the channel is
// marked, or that it cannot change during a run), and the transport buttons'.

#include <span>
#include <vector>

#include "panels/diagram/ControlTip.h"

namespace kv::soundcard {

struct TipState {
    int inputs = 0;                 // N
    int outputs = 0;                // M
    bool extensionBox = false;      // the unit's jacks are on an extension box
    bool outputAmplifiers = false;  // outputs 1 and 2 have a settable gain
};

// The amplifier pictures of inputs 1 to N and outputs 1 to M.
std::vector<ControlTip> AmplifierTips(const TipState& state);
// "Input %d Volume" and "Input %d Mute" for inputs 1 to N, the same for outputs 1 to M.
std::vector<ControlTip> StripTips(int inputs, int outputs);
// A channel icon's tip: marked or not, for recording (inputs) or playback (outputs).
ControlTip SelectionTip(int strip, bool marked);
// A channel icon's tip while its marks cannot change (recording for inputs, playback for outputs).
ControlTip LockedSelectionTip(int strip);
// Record, Play, Play and Record, Pause and Stop.
std::span<const ControlTip> TransportTips();
// The loop button, as loop play or single play.
ControlTip LoopTip(bool loop);

}  // namespace kv::soundcard
