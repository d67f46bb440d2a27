// The echo canceller's and the mixer's layout switches: the USB and 3-way paths and the speaker's
// connection, with the paths each shows and the mutes each turns over.
#include "panels/echo/CEchoPanelDlg.h"

namespace kv {

void CEchoPanelDlg::OnUseUsbAudio() {
    const bool usb = m_Diagram.IsChecked(m_Echo.useUsbAudio);
    if (usb) {
        m_Diagram.Enable(m_Echo.useThreeWay, true);
    } else {
        m_Diagram.SetChecked(m_Echo.useThreeWay, false);
        m_Diagram.Enable(m_Echo.useThreeWay, false);
        // Where a panel has no 3-way layout its channels belong to other rows: muting the 3-way
        // paths would mute them.
        if (HasThreeWay()) OnUseThreeWay();
    }
    LayoutUsbAudio();
    LayoutThreeWay();
    // The clicks turn the pictures over: checking unmutes both USB paths, unchecking mutes them.
    m_Diagram.SetMuted(m_Echo.usbToSpeakerMute, usb);
    m_Diagram.SetMuted(m_Echo.microphoneToUsbMute, usb);
    OnMuteUsbToSpeaker();
    OnMuteMicrophoneToUsb();
    ShowDiagramControls();
}

void CEchoPanelDlg::OnUseThreeWay() {
    LayoutThreeWay();
    const bool threeWay = m_Diagram.IsChecked(m_Echo.useThreeWay);
    m_Diagram.SetMuted(m_Echo.audioInToUsbMute, threeWay);
    m_Diagram.SetMuted(m_Echo.usbToAudioOutMute, threeWay);
    OnMuteAudioInToUsb();
    OnMuteUsbToAudioOut();
}

bool CEchoPanelDlg::SpeakerAtFarEnd() const { return m_Diagram.IsChecked(m_Echo.directlyToFarEnd); }

void CEchoPanelDlg::OnFarEndConnection() {
    const ChannelRow* speaker = RowOf(m_Echo.speakerVolume);
    const bool direct = SpeakerAtFarEnd();
    if (direct) {
        if (m_Diagram.IsChecked(m_Echo.useUsbAudio)) {
            m_Diagram.SetChecked(m_Echo.useUsbAudio, false);
            OnUseUsbAudio();
        }
        m_Diagram.Enable(m_Echo.useUsbAudio, false);
    } else {
        m_Diagram.Enable(m_Echo.useUsbAudio, true);
    }
    // The local speaker is muted while it hangs at the far end, and sounds again when it comes
    // back, whatever it was before.
    if (speaker != nullptr && m_Diagram.IsMuted(m_Echo.speakerMute) != direct) {
        m_Diagram.SendRowWords(*speaker, Choice(), direct);
    }
    m_Diagram.SetMuted(m_Echo.speakerMute, direct);
    ShowDiagramControls();
}

void CEchoPanelDlg::LayoutUsbAudio() {
    const bool usb = m_Diagram.IsChecked(m_Echo.useUsbAudio);
    m_Diagram.Show(m_Echo.usbPath, usb);
    if (m_Echo.usbPathTips != nullptr) m_Diagram.AddTips(m_Echo.usbPathTips(usb));
    if (usb) {
        m_Diagram.BringToTop(m_Echo.usbToSpeakerMute);
        m_Diagram.BringToTop(m_Echo.microphoneToUsbMute);
    } else {
        m_Diagram.SetChecked(m_Echo.useThreeWay, false);
        m_Diagram.Enable(m_Echo.useThreeWay, false);
    }
    if (m_Echo.usbLayoutShowsConnection) ShowDiagramControls();
    LayoutThreeWay();
}

void CEchoPanelDlg::LayoutThreeWay() {
    const bool threeWay = m_Diagram.IsChecked(m_Echo.useThreeWay);
    m_Diagram.Show(m_Echo.threeWayPath, threeWay);
    if (m_Echo.threeWayPathTips != nullptr) m_Diagram.AddTips(m_Echo.threeWayPathTips(threeWay));
}

void CEchoPanelDlg::ShowDiagramControls() {
    const bool direct = SpeakerAtFarEnd();
    const bool usb = m_Diagram.IsChecked(m_Echo.useUsbAudio);
    m_Diagram.SetChecked(m_Echo.throughUnit, !direct);
    m_Diagram.Show(m_Echo.usbToSpeaker, usb && !direct);
    m_Diagram.Show(m_Echo.localSpeaker, !direct);
    m_Diagram.Show(m_Echo.farEndSpeaker, direct);
    EnableSettingItems();
}

void CEchoPanelDlg::OnStatusRefreshEnd(bool) { EnableSettingItems(); }

void CEchoPanelDlg::EnableSettingItems() {
    const bool local = !SpeakerAtFarEnd();
    for (const SettingItemRule& item : m_Echo.settingItems) {
        const bool offered = (local || !item.localSpeaker) && (m_bOutputAmplifiers || !item.outputAmplifier);
        m_Menu.EnableMenuItem(item.command, MF_BYCOMMAND | (offered ? MF_ENABLED : MF_GRAYED));
    }
}

}  // namespace kv
