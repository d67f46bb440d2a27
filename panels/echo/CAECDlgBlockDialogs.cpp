// The echo-canceller panel's amplifier dialogs, from the Setting menu and the double-clicks on the
// amplifiers; the block dialogs are the echo-cancelling panels' own.
#include "panels/frame/BlockDialogRuns.h"
#include "panels/echo/CAECDlg.h"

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

}  // namespace kv
