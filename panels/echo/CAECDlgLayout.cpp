// The echo-canceller panel's own layout: the channel shown, the block tips and the amplifiers'
// colours.
#include <span>

#include "app/SetupRecord.h"
#include "panels/echo/AecControls.h"
#include "panels/echo/AecLayout.h"
#include "panels/echo/AecRows.h"
#include "panels/echo/AecTips.h"
#include "panels/echo/AmplifierPictures.h"
#include "panels/echo/CAECDlg.h"
#include "panels/diagram/VolumeWords.h"

namespace kv {

ChannelChoice CAECDlg::Choice() const { return {m_nSelectedChannel, TheSetup().NumChannels}; }

void CAECDlg::OnSelChangeChannel() {
    // The record keeps what the outgoing channel's rows show: it is all that remembers them
    // once the rows show the other channel.
    for (const ChannelRow& row : std::span(aec::kChannelRows).first(4)) KeepRowInRecord(row);
    auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(aec::kChannelCombo));
    m_nSelectedChannel = combo != nullptr && combo->GetCurSel() == 1 ? 2 : 1;
    m_Diagram.AddTips(aec::AmplifierTips({m_bNoConnectorInfo, m_bOutputAmplifiers, m_nSelectedChannel}));
    UpdateDiagramLooks();
    const bool second = m_nSelectedChannel == 2;
    SetDlgItemText(aec::kFromUsbLabel, second ? "From USB-R" : "From USB-L");
    SetDlgItemText(aec::kToUsbLabel, second ? "To USB-R" : "To USB-L");
    // Speaker, microphone, USB to speaker, microphone to USB: the first four rows.
    for (const ChannelRow& row : std::span(aec::kChannelRows).first(4)) ReadRowForChannel(row);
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

void CAECDlg::SetBlockToolTips() {
    for (int box : {aec::kAgcCheck, aec::kMicrophoneNrCheck, aec::kEchoCancellerCheck}) m_Diagram.Show(box, true);
    // The speaker's noise reducer belongs to the local speaker's path, which is not drawn while
    // the speaker hangs at the far end.
    const bool local = !m_Diagram.IsChecked(aec::kDirectlyToFarEnd);
    m_Diagram.Show(aec::kSpeakerNrBlock, local);
    m_Diagram.Show(aec::kSpeakerNrCheck, local);
    EnableSettingItems();
    m_Diagram.AddTips(aec::BlockTips({m_bNoConnectorInfo, m_bOutputAmplifiers, m_nSelectedChannel}));
}

void CAECDlg::UpdateDiagramLooks() {
    CEchoPanelDlg::UpdateDiagramLooks();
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
