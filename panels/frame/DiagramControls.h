#pragma once
// What the diagrams' handlers do over and over, done once: send a volume row, toggle a mute
// icon, show or hide a set of controls together with the drawing that follows them, grey a
// block's name, bring a check box over its block, give a table of tips. Words go through the panel's own link and
// their answers are not looked at; a mute state is the picture its icon shows.

#include <cstdint>
#include <span>
#include <vector>

#include "panels/diagram/ChannelRow.h"
#include "panels/diagram/ControlTip.h"
#include "panels/diagram/DrawingFollower.h"

namespace kv {

class CPanelDlg;

class DiagramControls {
public:
    DiagramControls(CPanelDlg& panel, std::span<const DrawingFollower> followers);

    bool IsMuted(int muteIcon) const;
    void SetMuted(int muteIcon, bool muted);
    int SliderPosition(int slider) const;
    void SetSliderPosition(int slider, int position);
    bool IsChecked(int box) const;
    void SetChecked(int box, bool checked);

    void Send(std::uint16_t word);
    void Send(const std::vector<std::uint16_t>& words);
    // The row's words at its slider's level with the mute bit given, whatever its icon shows.
    void SendRowWords(const ChannelRow& row, ChannelChoice choice, bool muted);
    // The row's words at its slider's level with the mute its icon shows; then the PC line's
    // volume when the row sets one.
    void SendRow(const ChannelRow& row, ChannelChoice choice);
    // A click on the row's mute icon: the other picture, the row's words with the new mute bit
    // at the slider's level, then the PC line muted or unmuted when the row has one (its volume
    // stays).
    void ToggleMute(const ChannelRow& row, ChannelChoice choice);

    void Show(int id, bool show);
    void Show(std::span<const int> ids, bool show);
    void Enable(int id, bool enable);
    // A block's name in grey while the block is off; it still takes double-clicks.
    void SetGreyName(int block, bool grey);
    // Over its neighbours (a check box over its block's name), repainted.
    void BringToTop(int id);
    // Each tip through the panel's one way of setting tips.
    void AddTip(const ControlTip& tip);
    void AddTips(std::span<const ControlTip> tips);

private:
    CPanelDlg& m_Panel;
    std::span<const DrawingFollower> m_Followers;
};

}  // namespace kv
