/*
 * Finds one mixer line's volume control and whatever mutes or selects it, then drives both through
 * the installed mixer system. Init reads the line. FindVolumeControl and FindMuteControl then fill
 * in the control ids, the kind, the item count, the list flag and the item index. SetVolume and
 * SetMute later write through those ids. Every id starts as kNoMixerId, and a setter with no
 * control does nothing.
 */
#include "audio/CAudioCtrl.h"

#include <algorithm>
#include <vector>

namespace kv {

// The ids are stored before the lookup so that IsSourceLine and the Find methods see them. A line
// that reads fine but has zero controls still fails.
int CAudioCtrl::Init(std::uint32_t mixer, std::uint32_t destination, std::uint32_t source) {
    m_uMixer = mixer;
    m_uDestination = destination;
    m_uSource = source;
    MixerLine line;
    const int result = IsSourceLine()
                           ? Mixers().mixerGetSourceLine(mixer, destination, source, line)
                           : Mixers().mixerGetDestinationLine(mixer, destination, line);
    if (result != MMSYSERR_NOERROR || line.controls == 0) return 0;
    m_uChannels = line.channels;
    m_uLineId = line.lineId;
    const int volume = FindVolumeControl();
    FindMuteControl();
    // Succeeds when a volume control was found or a mute kind was set. FindMuteControl also sets a
    // kind when only a volume control exists.
    return volume != 0 || m_nKind != kNone ? 1 : 0;
}

int CAudioCtrl::FindVolumeControl() {
    MixerControl control;
    // A disabled volume control counts as absent.
    if (Mixers().mixerGetLineControl(m_uMixer, m_uLineId, MIXERCONTROL_CONTROLTYPE_VOLUME,
                                     control) != MMSYSERR_NOERROR ||
        (control.flags & MIXERCONTROL_CONTROLF_DISABLED) != 0)
        return 0;
    m_uVolumeControlId = control.controlId;
    return 1;
}

// MUX is tried first, so a line with both kinds of list reports the single-select one (flag 0).
bool CAudioCtrl::FindList(std::uint32_t lineId, MixerControl& list, int& listFlag) const {
    if (Mixers().mixerGetLineControl(m_uMixer, lineId, MIXERCONTROL_CONTROLTYPE_MUX, list) ==
        MMSYSERR_NOERROR) {
        listFlag = 0;
        return true;
    }
    if (Mixers().mixerGetLineControl(m_uMixer, lineId, MIXERCONTROL_CONTROLTYPE_MIXER, list) ==
        MMSYSERR_NOERROR) {
        listFlag = 1;
        return true;
    }
    return false;
}

void CAudioCtrl::FindMuteControl() {
    MixerSystem& mixers = Mixers();
    MixerControl list;
    int listFlag = 0;
    if (FindList(m_uLineId, list, listFlag)) {
        // The line is a destination with a recording list of its own: it is muted by its own
        // mute control, if it has one.
        m_uItems = list.items;
        m_nListFlag = listFlag;
    } else {
        // A source line is muted through its entry in its destination's list.
        MixerLine destination;
        if (mixers.mixerGetDestinationLine(m_uMixer, m_uDestination, destination) ==
                MMSYSERR_NOERROR &&
            FindList(destination.lineId, list, listFlag)) {
            std::vector<MixerListText> texts;
            if (mixers.mixerGetListTexts(m_uMixer, list.controlId, list.items, texts) ==
                MMSYSERR_NOERROR) {
                // Only entries present both in the returned texts and in the reported item count
                // are checked. The entry whose param1 equals this line's id is this line's slot.
                const std::size_t count = std::min<std::size_t>(texts.size(), list.items);
                for (std::size_t k = 0; k < count; ++k) {
                    if (texts[k].param1 != m_uLineId) continue;
                    m_uItemIndex = static_cast<std::uint32_t>(k);
                    m_uItems = list.items;
                    m_uMuteControlId = list.controlId;
                    m_uMuteControlFlags = list.flags;
                    m_nListFlag = listFlag;
                    m_nKind = kListItem;
                    break;
                }
            }
        }
    }
    if (m_nKind == kNone) {
        MixerControl control;
        if (mixers.mixerGetLineControl(m_uMixer, m_uLineId, MIXERCONTROL_CONTROLTYPE_MUTE,
                                       control) == MMSYSERR_NOERROR) {
            m_uMuteControlId = control.controlId;
            m_nKind = IsSourceLine() ? kSourceMute : kDestinationMute;
            m_uItems = control.items;
            m_uMuteControlFlags = control.flags;
        } else if (mixers.mixerGetLineControl(m_uMixer, m_uLineId,
                                              MIXERCONTROL_CONTROLTYPE_SINGLESELECT,
                                              control) == MMSYSERR_NOERROR) {
            m_uMuteControlId = control.controlId;
            m_nKind = kListItem;
            m_uItems = control.items;
            m_uMuteControlFlags = control.flags;
        }
    }
    // A disabled control found by any path leaves the line with no mute kind.
    if ((m_uMuteControlFlags & MIXERCONTROL_CONTROLF_DISABLED) != 0) m_nKind = kNone;
    if (m_nKind == kNone && m_uVolumeControlId != kNoMixerId) {
        // Volume only: the line still counts, and muting it does nothing.
        m_nKind = IsSourceLine() ? kSourceMute : kDestinationMute;
        m_uMuteControlId = kNoMixerId;
    }
}

void CAudioCtrl::SetVolume(std::uint32_t left, std::uint32_t right) {
    if (m_uVolumeControlId == kNoMixerId) return;
    // A line that reports zero channels still gets one value. For example, two channels with left
    // 40000 and right 30000 give {40000, 30000}.
    const std::uint32_t channels = std::max<std::uint32_t>(m_uChannels, 1);
    std::vector<std::uint32_t> values(channels, right);
    values[0] = left;
    Mixers().mixerSetControlValues(m_uMixer, m_uVolumeControlId, channels, 0, values);
}

void CAudioCtrl::SetMute(bool on, bool invert) {
    if (m_uMuteControlId == kNoMixerId) return;
    // For a list entry with invert, muting clears the entry: on=true writes 0.
    const std::uint32_t value = (invert && m_nKind == kListItem) ? !on : on;
    // At least one value is written, even for a control reporting zero items.
    const std::size_t count = std::max<std::uint32_t>(m_uItems, 1);
    std::vector<std::uint32_t> values(count, 0);
    if (m_nListFlag == 0 &&
        Mixers().mixerGetControlValues(m_uMixer, m_uMuteControlId, 1, m_uItems, values) !=
            MMSYSERR_NOERROR)
        return;  // without the other entries' states, writing would change them blindly
    // The padding keeps m_uItemIndex addressable if fewer values came back.
    values.resize(count, 0);
    // Example: with 4 items, index 2, on=true and invert, entry 2 becomes 0 and the other read
    // states are written back unchanged.
    if (m_uItemIndex < count) values[m_uItemIndex] = value;
    Mixers().mixerSetControlValues(m_uMixer, m_uMuteControlId, 1, m_uItems, values);
}

}  // namespace kv
