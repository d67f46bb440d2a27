// The echo-canceller panel's Setting menu and the double-clicks beside it: each opens its block's
// dialog and takes the dialog's values back into the panel and the record.
#include "app/SetupRecord.h"
#include "panels/AecControls.h"
#include "panels/BlockDialogRuns.h"
#include "panels/CAECDlg.h"
#include "panels/SetupSwitches.h"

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

void CAECDlg::OnSpeakerNrProperties() {
    m_Diagram.BringToTop(aec::kSpeakerNrCheck);
    RunNoiseReductionDialog(*this, true, TheSetup().SpkNRLevel);
}

void CAECDlg::OnMicrophoneNrProperties() {
    m_Diagram.BringToTop(aec::kMicrophoneNrCheck);
    RunNoiseReductionDialog(*this, false, TheSetup().MicNRLevel);
}

void CAECDlg::OnMicrophoneAgcProperties() {
    m_Diagram.BringToTop(aec::kAgcCheck);
    // A type now chosen makes the stage active: its box shows it, and the type's words have
    // already gone out.
    if (RunAgcTypeDialog(*this)) {
        m_Diagram.SetChecked(aec::kAgcCheck, true);
        m_bSwitch[setup_switch::kAgcStage] = true;
        UpdateDiagramLooks();
    }
    MeasureDspLoad();
}

void CAECDlg::OnMicrophoneColorFilterProperties() {
    RunBlockDialogOn(m_Diagram, aec::kMicrophoneColorFilterBlock, aec::kMicrophoneColorFilterCheck,
                     [this] { RunColorFilterDialog(*this, true); });
    MeasureDspLoad();
}

void CAECDlg::OnSpeakerColorFilterProperties() {
    RunBlockDialogOn(m_Diagram, aec::kSpeakerColorFilterBlock, aec::kSpeakerColorFilterCheck,
                     [this] { RunColorFilterDialog(*this, false); });
    MeasureDspLoad();
}

void CAECDlg::OnEchoCancelerProperties() {
    RunBlockDialogOn(m_Diagram, aec::kEchoCancellerBlock, aec::kEchoCancellerCheck, [this] { RunEchoCancellerDialog(*this, false); });
    AfterDspRestart();
}

}  // namespace kv
