#pragma once
// What the echo-cancelling panels' diagrams (the echo canceller's, the stereo's and the mixer's)
// have in common, by role: the volume rows, the block boxes with the names they sit on, the layout
// switches and the controls each switch shows. The roles are the same in all three; the ids are
// each panel's own, and so are the few ways its layout differs. A role a panel does not have, or
// fills with handlers of its own (the stereo's two speakers), is 0 or empty.

#include <span>
#include <vector>

#include "panels/diagram/BlockWords.h"
#include "panels/diagram/ChannelRow.h"
#include "panels/diagram/ControlTip.h"
#include "panels/diagram/DrawingFollower.h"

namespace kv {

// A Setting item whose block is not always drawn or not always settable: offered only while it is.
struct SettingItemRule {
    unsigned command = 0;
    // On the local speaker's path, which is not drawn while the speaker hangs at the far end.
    bool localSpeaker = false;
    // An output amplifier, settable only on a board whose output amplifiers have a settable gain.
    bool outputAmplifier = false;
};

struct EchoDiagram {
    // The volume rows, each with its slider, mute icon and channels.
    std::span<const ChannelRow> rows;
    int speakerVolume = 0;
    int speakerMute = 0;
    int microphoneMute = 0;
    int usbToSpeakerMute = 0;
    int microphoneToUsbMute = 0;
    int audioInToUsbMute = 0;
    int usbToAudioOutMute = 0;

    // Block boxes and the block names they lie on.
    int speakerNrCheck = 0;
    int speakerNrBlock = 0;
    int speakerColorFilterCheck = 0;
    int speakerColorFilterBlock = 0;
    int microphoneColorFilterCheck = 0;
    int microphoneColorFilterBlock = 0;
    int echoCancellerCheck = 0;
    int echoCancellerBlock = 0;
    int microphoneNrCheck = 0;
    int microphoneNrBlock = 0;
    int agcCheck = 0;
    int agcBlock = 0;
    // What the microphone noise reducer's box does beside its block.
    NrRule microphoneNrRule = NrRule::EchoCanceller;

    // Layout switches.
    int useUsbAudio = 0;
    int useThreeWay = 0;
    int throughUnit = 0;
    int directlyToFarEnd = 0;

    // Shown with "Use USB Audio".
    std::span<const int> usbPath;
    // Shown with "Use 3-Way".
    std::span<const int> threeWayPath;
    // Shown with "Use USB Audio" while the speaker goes through the unit.
    std::span<const int> usbToSpeaker;
    // The local speaker's path, hidden while the speaker is connected directly at the far end.
    std::span<const int> localSpeaker;
    // The loudspeaker drawn at the far end, and its wire.
    std::span<const int> farEndSpeaker;
    // The drawing's own controls, each with the control it is shown and hidden with.
    std::span<const DrawingFollower> followers;
    // The tips of the USB and 3-way paths' controls while they are shown; removals otherwise.
    std::vector<ControlTip> (*usbPathTips)(bool shown) = nullptr;
    std::vector<ControlTip> (*threeWayPathTips)(bool shown) = nullptr;
    // The USB layout ends with the speaker connection's layout as well as the 3-way one.
    bool usbLayoutShowsConnection = true;
    // The Setting items the layout and the board take away.
    std::span<const SettingItemRule> settingItems;
};

}  // namespace kv
