// The stereo echo-canceller panel's layout: the USB paths, the speakers' connection, the car
// variant, the block tips and the diagram's looks.
#include "panels/wizard/AudioPoints.h"
#include "panels/echo/CStereoAECDlg.h"
#include "panels/echo/StereoControls.h"
#include "panels/echo/StereoTips.h"

namespace kv {

stereo::LayoutState CStereoAECDlg::Layout() const {
    return {SpeakerAtFarEnd(), m_Diagram.IsChecked(stereo::kUseUsbAudio), m_bCar};
}

void CStereoAECDlg::ShowRows(std::span<const stereo::LayoutRow> rows) {
    const stereo::LayoutState state = Layout();
    for (const stereo::LayoutRow& row : rows) m_Diagram.Show(row.ids, row.shown(state));
}

void CStereoAECDlg::OnUseUsbAudio() {
    const bool usb = m_Diagram.IsChecked(stereo::kUseUsbAudio);
    LayoutUsbAudio();
    // The clicks turn the pictures over: checking unmutes the three USB paths, unchecking mutes
    // them (the car's hidden USB-to-speaker paths with them).
    for (int mute : stereo::kUsbPathMutes) m_Diagram.SetMuted(mute, usb);
    OnMuteUsbLeftToSpeaker();
    OnMuteUsbRightToSpeaker();
    OnMuteMicrophoneToUsb();
    for (int mute : stereo::kUsbPathMutes) m_Diagram.BringToTop(mute);
}

void CStereoAECDlg::OnFarEndConnection() {
    const bool direct = SpeakerAtFarEnd();
    if (direct && m_Diagram.IsChecked(stereo::kUseUsbAudio)) {
        m_Diagram.SetChecked(stereo::kUseUsbAudio, false);
        OnUseUsbAudio();
    }
    m_Diagram.Enable(stereo::kUseUsbAudio, !direct);
    // A speaker whose picture is to turn gets its word first: muted toward the far end, unmuted
    // back through the unit. Both pictures then show the other state, so that the two clicks
    // turn them over and send both speakers' words once more.
    for (int mute : {stereo::kSpeaker1Mute, stereo::kSpeaker2Mute}) {
        if (m_Diagram.IsMuted(mute) != direct) m_Diagram.SendRowWords(*RowOf(mute), Choice(), direct);
        m_Diagram.SetMuted(mute, !direct);
    }
    OnMuteSpeaker1();
    OnMuteSpeaker2();
    ShowDiagramControls();
}

void CStereoAECDlg::LayoutUsbAudio() {
    const bool usb = m_Diagram.IsChecked(stereo::kUseUsbAudio);
    m_Diagram.Show(m_Echo.usbPath, usb);
    m_Diagram.AddTips(stereo::UsbPathTips(usb, m_bCar));
    ShowDiagramControls();
}

void CStereoAECDlg::ShowDiagramControls() {
    ShowRows(stereo::SpeakerConnectionLayout());
    SetBlockToolTips();
}

void CStereoAECDlg::SetBlockToolTips() {
    SetDlgItemText(stereo::kEchoCancellerBlock, m_bCar ? "\nAEC" : "\nStereo AEC");
    for (int box : {stereo::kAgcCheck, stereo::kMicrophoneNrCheck, stereo::kEchoCancellerCheck}) m_Diagram.Show(box, true);
    m_Diagram.BringToTop(stereo::kEchoCancellerCheck);
    ShowRows(stereo::CarLayout());
    m_Menu.EnableMenuItem(stereo::ID_AUDIO_IN_1_AMPLIFIER, MF_BYCOMMAND | MF_GRAYED);
    m_Menu.EnableMenuItem(stereo::ID_AUDIO_IN_2_AMPLIFIER, MF_BYCOMMAND | MF_GRAYED);
    EnableSettingItems();
    m_Diagram.AddTips(stereo::BlockTips({m_bNoConnectorInfo, m_bOutputAmplifiers, Layout().direct, m_bCar}));
    const AudioPointTable points = AudioPointsOf({PanelKind::StereoEchoCanceller, 1, m_bCar ? 531 : 517, 0});
    m_nTestPoints = points.count;
    for (int x = 0; x < points.count; ++x) m_TestPoints[static_cast<std::size_t>(x)] = points[x].testPoint;
}

void CStereoAECDlg::UpdateDiagramLooks() {
    CEchoPanelDlg::UpdateDiagramLooks();
    m_Diagram.SetGreyName(stereo::kSpeakerAgcBlock, !m_Diagram.IsChecked(stereo::kSpeakerAgcCheck));
}

}  // namespace kv
