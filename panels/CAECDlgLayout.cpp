// The echo-canceller panel's layout: the USB and 3-way paths, the speaker's connection, the
// channel shown, the block tips and the diagram's looks.
#include "app/SetupRecord.h"
#include "panels/AecControls.h"
#include "panels/AecLayout.h"
#include "panels/AecRows.h"
#include "panels/AecTips.h"
#include "panels/AmplifierPictures.h"
#include "panels/CAECDlg.h"
#include "panels/VolumeWords.h"

namespace kv {

void CAECDlg::OnUseUsbAudio() {
    const bool usb = m_Diagram.IsChecked(aec::kUseUsbAudio);
    if (usb) {
        m_Diagram.Enable(aec::kUseThreeWay, true);
    } else {
        m_Diagram.SetChecked(aec::kUseThreeWay, false);
        m_Diagram.Enable(aec::kUseThreeWay, false);
        // Without the 3-way layout channels 5 and 6 are "Channel 2"'s speaker and microphone:
        // muting the 3-way paths would mute them.
        if (HasThreeWay()) OnUseThreeWay();
    }
    LayoutUsbAudio();
    LayoutThreeWay();
    // The clicks turn the pictures over: checking unmutes both USB paths, unchecking mutes them.
    m_Diagram.SetMuted(aec::kUsbToSpeakerMute, usb);
    m_Diagram.SetMuted(aec::kMicrophoneToUsbMute, usb);
    OnMuteUsbToSpeaker();
    OnMuteMicrophoneToUsb();
    ShowDiagramControls();
}

void CAECDlg::OnUseThreeWay() {
    LayoutThreeWay();
    const bool threeWay = m_Diagram.IsChecked(aec::kUseThreeWay);
    m_Diagram.SetMuted(aec::kAudioInToUsbMute, threeWay);
    m_Diagram.SetMuted(aec::kUsbToAudioOutMute, threeWay);
    OnMuteAudioInToUsb();
    OnMuteUsbToAudioOut();
}

void CAECDlg::OnFarEndConnection() {
    const int level = LevelOfPosition(m_Diagram.SliderPosition(aec::kSpeakerVolume));
    const int channel = aec::RowOfSlider(aec::kSpeakerVolume)->Channels(Choice()).first;
    const bool direct = m_Diagram.IsChecked(aec::kDirectlyToFarEnd);
    if (direct) {
        if (m_Diagram.IsChecked(aec::kUseUsbAudio)) {
            m_Diagram.SetChecked(aec::kUseUsbAudio, false);
            OnUseUsbAudio();
        }
        m_Diagram.Enable(aec::kUseUsbAudio, false);
    } else {
        m_Diagram.Enable(aec::kUseUsbAudio, true);
    }
    // The local speaker is muted while it hangs at the far end, and sounds again when it comes
    // back, whatever it was before.
    if (m_Diagram.IsMuted(aec::kSpeakerMute) != direct) m_Diagram.Send(VolumeWord(channel, direct, level));
    m_Diagram.SetMuted(aec::kSpeakerMute, direct);
    ShowDiagramControls();
}

void CAECDlg::OnSelChangeChannel() {
    // The record keeps what the outgoing channel's rows show: it is all that remembers them
    // once the rows show the other channel.
    for (const ChannelRow& row : aec::ChannelRows().first(4)) KeepRowInRecord(row);
    auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(aec::kChannelCombo));
    m_nSelectedChannel = combo != nullptr && combo->GetCurSel() == 1 ? 2 : 1;
    m_Diagram.AddTips(aec::AmplifierTips({m_bNoConnectorInfo, m_bOutputAmplifiers, m_nSelectedChannel}));
    UpdateDiagramLooks();
    const bool second = m_nSelectedChannel == 2;
    SetDlgItemText(aec::kFromUsbLabel, second ? "From USB-R" : "From USB-L");
    SetDlgItemText(aec::kToUsbLabel, second ? "To USB-R" : "To USB-L");
    // Speaker, microphone, USB to speaker, microphone to USB: the first four rows.
    for (const ChannelRow& row : aec::ChannelRows().first(4)) ReadRowForChannel(row);
    const bool usb = !m_Diagram.IsMuted(aec::kUsbToSpeakerMute) || !m_Diagram.IsMuted(aec::kMicrophoneToUsbMute);
    m_Diagram.SetChecked(aec::kUseUsbAudio, usb);
    LayoutUsbAudio();
}

void CAECDlg::KeepRowInRecord(const ChannelRow& row) {
    const VolumeByte shown{LevelOfPosition(m_Diagram.SliderPosition(row.slider)), m_Diagram.IsMuted(row.muteIcon)};
    const ChannelPair channels = row.Channels(Choice());
    for (int channel : {channels.first, channels.second}) {
        if (channel >= 0) TheSetup().Volumes[static_cast<std::size_t>(channel)] = shown.ToByte();
    }
}

void CAECDlg::ReadRowForChannel(const ChannelRow& row) {
    const int channel = row.Channels(Choice()).first;
    const std::uint8_t recorded = TheSetup().Volumes[static_cast<std::size_t>(channel)];
    VolumeByte volume = VolumeByte::FromByte(recorded);
    if (m_Protocol.IsConnected()) {
        // An unanswered read keeps what the record holds: read as a word it would show the
        // path muted at full level, and the next unmute would send full gain.
        const std::uint32_t answer = m_Protocol.SendCommand(VolumeReadWord(channel), CHIDProtocol::kDefaultTimeoutMs);
        if (answer != CHIDProtocol::kFailed) volume = VolumeByte::FromByte(answer & 0xFF);
    }
    m_Diagram.SetMuted(row.muteIcon, volume.muted);
    m_Diagram.SetSliderPosition(row.slider, kVolumeLevels - volume.level);
}

void CAECDlg::LayoutUsbAudio() {
    const bool usb = m_Diagram.IsChecked(aec::kUseUsbAudio);
    m_Diagram.Show(aec::UsbPathIds(), usb);
    m_Diagram.AddTips(aec::UsbPathTips(usb));
    if (usb) {
        m_Diagram.BringToTop(aec::kUsbToSpeakerMute);
        m_Diagram.BringToTop(aec::kMicrophoneToUsbMute);
    } else {
        m_Diagram.SetChecked(aec::kUseThreeWay, false);
        m_Diagram.Enable(aec::kUseThreeWay, false);
    }
    ShowDiagramControls();
    LayoutThreeWay();
}

void CAECDlg::LayoutThreeWay() {
    const bool threeWay = m_Diagram.IsChecked(aec::kUseThreeWay);
    m_Diagram.Show(aec::ThreeWayPathIds(), threeWay);
    m_Diagram.AddTips(aec::ThreeWayPathTips(threeWay));
}

void CAECDlg::ShowDiagramControls() {
    const bool direct = m_Diagram.IsChecked(aec::kDirectlyToFarEnd);
    const bool usb = m_Diagram.IsChecked(aec::kUseUsbAudio);
    m_Diagram.SetChecked(aec::kThroughUnit, !direct);
    m_Diagram.Show(aec::UsbToSpeakerIds(), usb && !direct);
    m_Diagram.Show(aec::LocalSpeakerIds(), !direct);
    m_Diagram.Show(aec::FarEndSpeakerIds(), direct);
}

void CAECDlg::SetBlockToolTips() {
    for (int box : {aec::kAgcCheck, aec::kMicrophoneNrCheck, aec::kEchoCancellerCheck}) m_Diagram.Show(box, true);
    // The speaker's noise reducer belongs to the local speaker's path, which is not drawn while
    // the speaker hangs at the far end.
    const bool local = !m_Diagram.IsChecked(aec::kDirectlyToFarEnd);
    m_Diagram.Show(aec::kSpeakerNrBlock, local);
    m_Diagram.Show(aec::kSpeakerNrCheck, local);
    const UINT outputs = MF_BYCOMMAND | (m_bOutputAmplifiers ? MF_ENABLED : MF_GRAYED);
    m_Menu.EnableMenuItem(aec::ID_AUDIO_OUT_AMPLIFIER, outputs);
    m_Menu.EnableMenuItem(aec::ID_SPEAKER_AMPLIFIER, outputs);
    m_Diagram.AddTips(aec::BlockTips({m_bNoConnectorInfo, m_bOutputAmplifiers, m_nSelectedChannel}));
}

void CAECDlg::UpdateDiagramLooks() {
    const bool micNr = m_Diagram.IsChecked(aec::kMicrophoneNrCheck);
    m_Diagram.Enable(aec::kEchoCancellerBlock, m_Diagram.IsChecked(aec::kEchoCancellerCheck));
    m_Diagram.Enable(aec::kMicrophoneNrBlock, micNr);
    m_Diagram.Enable(aec::kAgcBlock, micNr && m_Diagram.IsChecked(aec::kAgcCheck));
    m_Diagram.SetGreyName(aec::kSpeakerNrBlock, !m_Diagram.IsChecked(aec::kSpeakerNrCheck));
    m_Diagram.SetGreyName(aec::kSpeakerColorFilterBlock, !m_Diagram.IsChecked(aec::kSpeakerColorFilterCheck));
    m_Diagram.SetGreyName(aec::kMicrophoneColorFilterBlock, !m_Diagram.IsChecked(aec::kMicrophoneColorFilterCheck));
    const struct {
        int id;
        bool pointsLeft;
    } amplifiers[] = {{aec::kAudioInAmplifier, true},
                      {aec::kSpeakerAmplifier, true},
                      {aec::kMicrophoneAmplifier, false},
                      {aec::kAudioOutAmplifier, false}};
    for (const auto& a : amplifiers) {
        if (auto* picture = dynamic_cast<CStatic*>(GetDlgItem(a.id))) {
            picture->SetIcon(m_hAmplifierIcon[AmplifierPictureIndex(a.pointsLeft, m_nSelectedChannel)]);
        }
    }
}

}  // namespace kv
