// The stereo echo-canceller panel's handlers of volumes, mutes, block check boxes and the Setting
// menu.
#include "panels/BlockDialogRuns.h"
#include "panels/CStereoAECDlg.h"
#include "panels/StereoRows.h"

namespace kv {

namespace {

// Amplifier indices of the settings dialog: both microphones have one gain.
constexpr int kMicrophoneAmplifierIndex = 11;
constexpr int kAudioOutAmplifierIndex = 13;

}  // namespace

void CStereoAECDlg::OnVScroll(UINT, UINT, CWnd* scrollBar) {
    const ChannelRow* row = scrollBar != nullptr ? stereo::RowOfSlider(scrollBar->GetDlgCtrlID()) : nullptr;
    if (row != nullptr) m_Diagram.SendRow(*row, stereo::kChoice);
}

void CStereoAECDlg::ToggleRowMute(int muteIcon) {
    if (const ChannelRow* row = stereo::RowOfMuteIcon(muteIcon)) m_Diagram.ToggleMute(*row, stereo::kChoice);
}

void CStereoAECDlg::OnMuteSpeaker1() { ToggleRowMute(stereo::kSpeaker1Mute); }
void CStereoAECDlg::OnMuteSpeaker2() { ToggleRowMute(stereo::kSpeaker2Mute); }
void CStereoAECDlg::OnMuteMicrophone() { ToggleRowMute(stereo::kMicrophoneMute); }
void CStereoAECDlg::OnMuteUsbLeftToSpeaker() { ToggleRowMute(stereo::kUsbLeftToSpeakerMute); }
void CStereoAECDlg::OnMuteUsbRightToSpeaker() { ToggleRowMute(stereo::kUsbRightToSpeakerMute); }
void CStereoAECDlg::OnMuteMicrophoneToUsb() { ToggleRowMute(stereo::kMicrophoneToUsbMute); }

void CStereoAECDlg::OnSpeakerNrCheck() { m_Blocks.SpeakerNrCheck(); }
void CStereoAECDlg::OnSpeakerAgcCheck() { m_Blocks.SpeakerAgcCheck(); }
void CStereoAECDlg::OnMicrophoneAgcCheck() { m_Blocks.MicrophoneAgcCheck(); }
void CStereoAECDlg::OnMicrophoneNrCheck() { m_Blocks.MicrophoneNrCheck(); }
void CStereoAECDlg::OnAecCheck() { m_Blocks.AecCheck(); }
void CStereoAECDlg::OnSpeakerColorFilterCheck() { m_Blocks.SpeakerColorFilterCheck(); }
void CStereoAECDlg::OnMicrophoneColorFilterCheck() { m_Blocks.MicrophoneColorFilterCheck(); }

void CStereoAECDlg::OnMicrophoneAmplifier() { RunAmplifierDialog(*this, kMicrophoneAmplifierIndex); }
// The Audio-Out amplifier has a settable gain on some boards only.
void CStereoAECDlg::OnAudioOutAmplifier() {
    if (m_bOutputAmplifiers) RunAmplifierDialog(*this, kAudioOutAmplifierIndex);
}
// The stereo canceller leaves its third band table W3 unused; the car's single-reference one
// has all three.
void CStereoAECDlg::OnEchoCancelerProperties() { m_Blocks.EchoCancelerProperties(!m_bCar); }
void CStereoAECDlg::OnMicrophoneNrProperties() { m_Blocks.MicrophoneNrProperties(); }
void CStereoAECDlg::OnMicrophoneAgcProperties() { m_Blocks.MicrophoneAgcProperties(); }
void CStereoAECDlg::OnMicrophoneColorFilterProperties() { m_Blocks.MicrophoneColorFilterProperties(); }
void CStereoAECDlg::OnSpeakerColorFilterProperties() { m_Blocks.SpeakerColorFilterProperties(); }
void CStereoAECDlg::OnSpeakerNrProperties() { m_Blocks.SpeakerNrProperties(); }

}  // namespace kv
