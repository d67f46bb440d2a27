// The echo-canceller panel's Setting menu and the double-clicks beside it: each opens its block's
// dialog and takes the dialog's values back into the panel and the record.
#include "panels/BlockDialogRuns.h"
#include "panels/CAECDlg.h"

namespace kv {

namespace {

// Amplifier indices of the settings dialog, by channel shown.
constexpr int kAudioInAmplifierIndex[] = {1, 5};
constexpr int kMicrophoneAmplifierIndex[] = {3, 7};
constexpr int kSpeakerAmplifierIndex = 12;
constexpr int kAudioOutAmplifierIndex = 13;

}  // namespace

bool CAECDlg::OutputAmplifierDialogsOpen() const { return m_bOutputAmplifiers && m_nSelectedChannel == 1; }

void CAECDlg::OnAudioInAmplifier() { RunAmplifierDialog(*this, kAudioInAmplifierIndex[m_nSelectedChannel == 2]); }

void CAECDlg::OnMicrophoneAmplifier() {
    RunAmplifierDialog(*this, kMicrophoneAmplifierIndex[m_nSelectedChannel == 2]);
}

// The speaker and Audio-Out amplifiers have a settable gain on some boards only, and only on
// "Channel 1"; elsewhere their items and pictures open nothing.
void CAECDlg::OnSpeakerAmplifier() {
    if (OutputAmplifierDialogsOpen()) RunAmplifierDialog(*this, kSpeakerAmplifierIndex);
}

void CAECDlg::OnAudioOutAmplifier() {
    if (OutputAmplifierDialogsOpen()) RunAmplifierDialog(*this, kAudioOutAmplifierIndex);
}

void CAECDlg::OnSpeakerNrProperties() { m_Blocks.SpeakerNrProperties(); }
void CAECDlg::OnMicrophoneNrProperties() { m_Blocks.MicrophoneNrProperties(); }
void CAECDlg::OnMicrophoneAgcProperties() { m_Blocks.MicrophoneAgcProperties(); }
void CAECDlg::OnMicrophoneColorFilterProperties() { m_Blocks.MicrophoneColorFilterProperties(); }
void CAECDlg::OnSpeakerColorFilterProperties() { m_Blocks.SpeakerColorFilterProperties(); }
// Every algorithm of this panel has all three band tables.
void CAECDlg::OnEchoCancelerProperties() { m_Blocks.EchoCancelerProperties(false); }

}  // namespace kv
