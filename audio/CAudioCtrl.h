#pragma once
// One mixer line of the PC sound card that carries the device's USB audio: the line with its
// volume control and the control that mutes it, or the entry that selects it in its
// destination's recording list.

#include <cstdint>

#include "platform/sound/MixerSystem.h"

namespace kv {

class CAudioCtrl {
public:
    // What the mute-or-select control is.
    enum Kind { kNone = 0, kSourceMute = 1, kDestinationMute = 2, kListItem = 3 };

    // Reads the line (source kNoMixerId: the destination line itself) and finds its controls.
    // Nonzero when the line has a volume control or something that mutes it.
    int Init(std::uint32_t mixer, std::uint32_t destination, std::uint32_t source);
    // 1 when the line has an enabled volume control.
    int FindVolumeControl();
    void FindMuteControl();
    // Left to channel 1, right to channel 2 and beyond; nothing without a volume control.
    void SetVolume(std::uint32_t left, std::uint32_t right);
    // Writes `on` to the line's mute or list entry; with `invert`, a list entry takes !on (a
    // selected entry is an unmuted line).
    void SetMute(bool on, bool invert);

    std::uint32_t m_uMixer = 0;
    std::uint32_t m_uDestination = 0;
    std::uint32_t m_uSource = 0;
    std::uint32_t m_uChannels = 0;
    std::uint32_t m_uLineId = kNoMixerId;
    std::uint32_t m_uVolumeControlId = kNoMixerId;
    int m_nListFlag = 0;  // 1: a multiple-select list (MIXER), 0: single-select (MUX) or none
    std::uint32_t m_uItems = 0;
    std::uint32_t m_uMuteControlId = kNoMixerId;
    std::uint32_t m_uMuteControlFlags = 0;
    int m_nKind = kNone;
    std::uint32_t m_uItemIndex = 0;

private:
    bool IsSourceLine() const { return m_uSource != kNoMixerId; }
    // The list control (MUX, else MIXER) of the line, with the list flag it implies.
    bool FindList(std::uint32_t lineId, MixerControl& list, int& listFlag) const;
};

}  // namespace kv
