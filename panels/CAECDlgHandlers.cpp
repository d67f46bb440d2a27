// The echo-canceller panel's Setting menu and the double-clicks beside it.
#include "panels/AecControls.h"
#include "panels/CAECDlg.h"

namespace kv {

// The block dialogs come with their own work; until then the double-clicks and the Setting items
// open nothing, but keep the check boxes over their blocks as the dialogs will. The speaker and
// Audio-Out amplifier dialogs are to open only while OutputAmplifierDialogsOpen().

bool CAECDlg::OutputAmplifierDialogsOpen() const { return m_bOutputAmplifiers && m_nSelectedChannel == 1; }

void CAECDlg::OnAudioInAmplifier() {}
void CAECDlg::OnMicrophoneAmplifier() {}
void CAECDlg::OnSpeakerAmplifier() {}
void CAECDlg::OnAudioOutAmplifier() {}

void CAECDlg::OnEchoCancelerProperties() { m_Diagram.BringToTop(aec::kEchoCancellerCheck); }
void CAECDlg::OnMicrophoneAgcProperties() { m_Diagram.BringToTop(aec::kAgcCheck); }
void CAECDlg::OnMicrophoneNrProperties() { m_Diagram.BringToTop(aec::kMicrophoneNrCheck); }
void CAECDlg::OnMicrophoneColorFilterProperties() { m_Diagram.BringToTop(aec::kMicrophoneColorFilterCheck); }
void CAECDlg::OnSpeakerColorFilterProperties() { m_Diagram.BringToTop(aec::kSpeakerColorFilterCheck); }
void CAECDlg::OnSpeakerNrProperties() { m_Diagram.BringToTop(aec::kSpeakerNrCheck); }

}  // namespace kv
