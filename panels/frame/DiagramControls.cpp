/*
 * Adapts the panel to the narrow calls the diagram code makes: slider, mute-icon and check-box
 * reads and writes, showing and enabling controls, tool tips, and volume words sent over the
 * panel's link. Each call goes straight to the panel's controls, its m_Protocol or its
 * m_SoundCard; the only state kept is the panel reference and the follower span, which does not
 * own its table, so the caller must keep it alive.
 */
#include "panels/frame/DiagramControls.h"

#include "panels/frame/CPanelDlg.h"
#include "panels/dialogs/DialogControls.h"
#include "panels/diagram/VolumeWords.h"

namespace kv {

DiagramControls::DiagramControls(CPanelDlg& panel, std::span<const DrawingFollower> followers)
    : m_Panel(panel), m_Followers(followers) {}

bool DiagramControls::IsMuted(int muteIcon) const { return m_Panel.IsMuted(muteIcon); }

void DiagramControls::SetMuted(int muteIcon, bool muted) { m_Panel.SetMuted(muteIcon, muted); }

// A missing control, or one that is not a slider, reads as position 0.
int DiagramControls::SliderPosition(int slider) const {
    const auto* s = dynamic_cast<const CSliderCtrl*>(m_Panel.GetDlgItem(slider));
    return s != nullptr ? s->GetPos() : 0;
}

void DiagramControls::SetSliderPosition(int slider, int position) {
    if (auto* s = dynamic_cast<CSliderCtrl*>(m_Panel.GetDlgItem(slider))) s->SetPos(position);
}

bool DiagramControls::IsChecked(int box) const { return kv::IsChecked(m_Panel, box); }

void DiagramControls::SetChecked(int box, bool checked) { kv::SetChecked(m_Panel, box, checked); }

// Each word goes out alone with the default timeout and its answer is dropped, so a failed send is
// not reported.
void DiagramControls::Send(std::uint16_t word) { m_Panel.m_Protocol.SendCommand(word, CHIDProtocol::kDefaultTimeoutMs); }

void DiagramControls::Send(const std::vector<std::uint16_t>& words) {
    for (std::uint16_t word : words) Send(word);
}

void DiagramControls::SendRowWords(const ChannelRow& row, ChannelChoice choice, bool muted) {
    for (std::uint16_t word : RowVolumeWords(row, choice, SliderPosition(row.slider), muted)) Send(word);
}

// The words use the slider and mute icon as they stand; a pcVolume row also sets the PC's playback
// or record volume from the same level.
void DiagramControls::SendRow(const ChannelRow& row, ChannelChoice choice) {
    const int position = SliderPosition(row.slider);
    SendRowWords(row, choice, IsMuted(row.muteIcon));
    if (!row.pcVolume) return;
    const std::uint32_t volume = PcVolumeOfLevel(row.Level(position));
    if (row.pcLine == PcLine::Playback) m_Panel.m_SoundCard.SetPlaybackVolume(volume);
    if (row.pcLine == PcLine::Record) m_Panel.m_SoundCard.SetRecordVolume(volume);
}

void DiagramControls::ToggleMute(const ChannelRow& row, ChannelChoice choice) {
    // The icon flips before the words go out, so they carry the new state; a pcMute row then mutes
    // or unmutes the matching PC line too.
    const bool muted = !IsMuted(row.muteIcon);
    SetMuted(row.muteIcon, muted);
    SendRowWords(row, choice, muted);
    if (!row.pcMute) return;
    CSoundCardMixer& mixer = m_Panel.m_SoundCard;
    if (row.pcLine == PcLine::Playback) muted ? mixer.MutePlayback() : mixer.UnmutePlayback();
    if (row.pcLine == PcLine::Record) muted ? mixer.MuteRecord() : mixer.UnmuteRecord();
}

void DiagramControls::Show(int id, bool show) {
    ShowControl(m_Panel, id, show);
    for (const DrawingFollower& f : m_Followers) {
        // Recursing makes a follower's own followers show and hide with it.
        if (f.leader == id) Show(f.id, show);
    }
}

void DiagramControls::Show(std::span<const int> ids, bool show) {
    for (int id : ids) Show(id, show);
}

void DiagramControls::Enable(int id, bool enable) { EnableControl(m_Panel, id, enable); }

void DiagramControls::SetGreyName(int block, bool grey) {
    if (auto* name = dynamic_cast<CStatic*>(m_Panel.GetDlgItem(block))) name->SetGreyText(grey);
}

void DiagramControls::BringToTop(int id) {
    if (CWnd* item = m_Panel.GetDlgItem(id)) {
        item->BringWindowToTop();
        item->RedrawWindow();
    }
}

void DiagramControls::AddTip(const ControlTip& tip) {
    m_Panel.AddControlToolTip(static_cast<UINT>(tip.id), tip.line1, tip.line2, tip.line3);
}

void DiagramControls::AddTips(std::span<const ControlTip> tips) {
    for (const ControlTip& tip : tips) AddTip(tip);
}

}  // namespace kv
