// The echo-canceller panel's handlers of volumes, mutes and block check boxes.
#include "panels/AecControls.h"
#include "panels/AecRows.h"
#include "panels/CAECDlg.h"

namespace kv {

// The scroll code and position are ignored: the slider's own control id picks its row. A null
// scroll bar, or a slider that is in no row, sends nothing. Otherwise the row's current value is
// sent for Choice().
void CAECDlg::OnVScroll(UINT, UINT, CWnd* scrollBar) {
    const ChannelRow* row = scrollBar != nullptr ? aec::RowOfSlider(scrollBar->GetDlgCtrlID()) : nullptr;
    if (row != nullptr) m_Diagram.SendRow(*row, Choice());
}

void CAECDlg::ToggleRowMute(int muteIcon) {
    // A mute icon that belongs to no row is ignored.
    if (const ChannelRow* row = aec::RowOfMuteIcon(muteIcon)) m_Diagram.ToggleMute(*row, Choice());
}

// Each mute handler passes its icon id, so the row table alone decides which channel is toggled.
void CAECDlg::OnMuteSpeaker() { ToggleRowMute(aec::kSpeakerMute); }
void CAECDlg::OnMuteMicrophone() { ToggleRowMute(aec::kMicrophoneMute); }
void CAECDlg::OnMuteUsbToSpeaker() { ToggleRowMute(aec::kUsbToSpeakerMute); }
void CAECDlg::OnMuteMicrophoneToUsb() { ToggleRowMute(aec::kMicrophoneToUsbMute); }
void CAECDlg::OnMuteAudioInToUsb() { ToggleRowMute(aec::kAudioInToUsbMute); }
void CAECDlg::OnMuteUsbToAudioOut() { ToggleRowMute(aec::kUsbToAudioOutMute); }

void CAECDlg::OnSpeakerNrCheck() { m_Blocks.SpeakerNrCheck(); }
void CAECDlg::OnSpeakerColorFilterCheck() { m_Blocks.SpeakerColorFilterCheck(); }
void CAECDlg::OnMicrophoneColorFilterCheck() { m_Blocks.MicrophoneColorFilterCheck(); }
void CAECDlg::OnAecCheck() { m_Blocks.AecCheck(); }
void CAECDlg::OnMicrophoneNrCheck() { m_Blocks.MicrophoneNrCheck(); }
void CAECDlg::OnMicrophoneAgcCheck() { m_Blocks.MicrophoneAgcCheck(); }

}  // namespace kv
