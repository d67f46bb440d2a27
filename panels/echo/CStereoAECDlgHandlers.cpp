// The stereo echo-canceller panel's own handlers: the two speakers' and USB-to-speaker mutes, the
// speaker AGC and the amplifiers of the Setting menu.
#include "panels/frame/BlockDialogRuns.h"
#include "panels/diagram/BlockWords.h"
#include "panels/echo/CStereoAECDlg.h"
#include "panels/echo/StereoControls.h"

namespace kv {

namespace {

// Amplifier indices of the settings dialog: both microphones have one gain.
constexpr int kMicrophoneAmplifierIndex = 11;
constexpr int kAudioOutAmplifierIndex = 13;

}  // namespace

void CStereoAECDlg::OnMuteSpeaker1() { ToggleRowMute(stereo::kSpeaker1Mute); }
void CStereoAECDlg::OnMuteSpeaker2() { ToggleRowMute(stereo::kSpeaker2Mute); }
void CStereoAECDlg::OnMuteUsbLeftToSpeaker() { ToggleRowMute(stereo::kUsbLeftToSpeakerMute); }
void CStereoAECDlg::OnMuteUsbRightToSpeaker() { ToggleRowMute(stereo::kUsbRightToSpeakerMute); }

void CStereoAECDlg::OnSpeakerAgcCheck() { SwitchBlock(stereo::kSpeakerAgcCheck, kBlockSpeakerAgc, -1); }

void CStereoAECDlg::OnMicrophoneAmplifier() { RunAmplifierDialog(*this, kMicrophoneAmplifierIndex); }
// The Audio-Out amplifier has a settable gain on some boards only.
void CStereoAECDlg::OnAudioOutAmplifier() {
    if (m_bOutputAmplifiers) RunAmplifierDialog(*this, kAudioOutAmplifierIndex);
}

}  // namespace kv
