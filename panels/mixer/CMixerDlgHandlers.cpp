// The mixer panel's own handlers: the microphone inputs' weights and selects, auto mixing, the
// line echo canceller, and the Setting menu with the double-clicks beside it.
#include "app/SetupRecord.h"
#include "panels/frame/BlockDialogRuns.h"
#include "panels/diagram/BlockWords.h"
#include "panels/dialogs/CLECProp.h"
#include "panels/mixer/CMixerDlg.h"
#include "panels/mixer/MixerControls.h"
#include "panels/diagram/SetupSwitches.h"

namespace kv {

namespace sw = setup_switch;
using namespace mixer;

namespace {

// The input (1-4) of a weight slider, 0 for none.
int InputOfWeight(int slider) {
    for (int n = 0; n < kInputs; ++n) {
        if (kMicrophoneWeight[static_cast<std::size_t>(n)] == slider) return n + 1;
    }
    return 0;
}

int WeightOf(int input) { return kMicrophoneWeight[static_cast<std::size_t>(input - 1)]; }
int SelectOf(int input) { return kMicrophoneSelect[static_cast<std::size_t>(input - 1)]; }

// The amplifier dialog's index of each microphone input's amplifier.
constexpr int kMicrophoneAmplifierIndex[kInputs] = {0, 2, 4, 6};

}  // namespace

bool CMixerDlg::InputMuted(int input) const { return m_Diagram.IsMuted(SelectOf(input)); }

void CMixerDlg::SendWeight(int input, bool muted, int weight) {
    // The unit keeps the inputs' weights on the program-wide link's side of its protocol.
    m_DeviceSetup.SetMixerInputVolume(input, muted, weight);
}

void CMixerDlg::OnHScroll(UINT, UINT, CWnd* scrollBar) {
    const int input = scrollBar != nullptr ? InputOfWeight(scrollBar->GetDlgCtrlID()) : 0;
    if (input != 0) SendWeight(input, InputMuted(input), m_Diagram.SliderPosition(WeightOf(input)));
}

void CMixerDlg::SelectMicrophone(int input) {
    const int weight = m_Diagram.SliderPosition(WeightOf(input));
    const bool muted = !InputMuted(input);
    m_Diagram.SetMuted(SelectOf(input), muted);
    SendWeight(input, muted, weight);
}

void CMixerDlg::OnSelectMicrophone1() { SelectMicrophone(1); }
void CMixerDlg::OnSelectMicrophone2() { SelectMicrophone(2); }
void CMixerDlg::OnSelectMicrophone3() { SelectMicrophone(3); }
void CMixerDlg::OnSelectMicrophone4() { SelectMicrophone(4); }

void CMixerDlg::OnAutoMixCheck() {
    const bool on = m_Diagram.IsChecked(kAutoMixCheck);
    m_Diagram.Send(BlockWord(kBlockAutoMix, on));
    // Every input at full weight as selected; the layout then gives each its own selection back.
    if (on) {
        for (int n = 1; n <= kInputs; ++n) SendWeight(n, false, kFullWeight);
    }
    LayoutAutoMix();
    UpdateDiagramLooks();
    MeasureDspLoad();
}

void CMixerDlg::OnLecCheck() {
    m_Diagram.Send(LineEchoCancellerWords(m_Diagram.IsChecked(kLineEchoCancellerCheck), m_bSwitch[sw::kLineEchoTail],
                                          m_bSwitch[sw::kResidualEchoSuppression]));
    UpdateDiagramLooks();
    MeasureDspLoad();
}

// Amplifiers. The speaker and Audio-Out amplifiers open only where their gain can be set.

void CMixerDlg::OnAudioInAmplifier() { RunAmplifierDialog(*this, 10); }
void CMixerDlg::OnMicrophone1Amplifier() { RunAmplifierDialog(*this, kMicrophoneAmplifierIndex[0]); }
void CMixerDlg::OnMicrophone2Amplifier() { RunAmplifierDialog(*this, kMicrophoneAmplifierIndex[1]); }
void CMixerDlg::OnMicrophone3Amplifier() { RunAmplifierDialog(*this, kMicrophoneAmplifierIndex[2]); }
void CMixerDlg::OnMicrophone4Amplifier() { RunAmplifierDialog(*this, kMicrophoneAmplifierIndex[3]); }
void CMixerDlg::OnSpeakerAmplifier() {
    if (m_bOutputAmplifiers) RunAmplifierDialog(*this, 12);
}
void CMixerDlg::OnAudioOutAmplifier() {
    if (m_bOutputAmplifiers) RunAmplifierDialog(*this, 13);
}

// Blocks.

void CMixerDlg::OnSpeakerNrProperties() {
    RunNoiseReductionDialog(*this, true, TheSetup().SpkNRLevel);
    MeasureDspLoad();
}

void CMixerDlg::OnMicrophoneNrProperties() {
    // The mixer offers de-reverberation in the dialog rather than with the block's box.
    RunNoiseReductionDialog(*this, false, TheSetup().MicNRLevel, &m_bSwitch[sw::kDereverb]);
    MeasureDspLoad();
}

void CMixerDlg::OnEchoCancelerProperties() {
    m_Diagram.BringToTop(kEchoCancellerCheck);
    CEchoPanelDlg::OnEchoCancelerProperties();
}

void CMixerDlg::OnLineEchoCancelerProperties() {
    m_Diagram.BringToTop(kLineEchoCancellerCheck);
    RunBlockDialogOn(m_Diagram, kLineEchoCancellerBlock, kLineEchoCancellerCheck, [this] { RunLineEchoCancellerDialog(); });
    AfterDspRestart();
}

void CMixerDlg::RunLineEchoCancellerDialog() {
    SetupRecord& r = TheSetup();
    CLECProp dlg(this);
    dlg.m_bResOn = m_bSwitch[sw::kResidualEchoSuppression];
    dlg.m_bTailOn = m_bSwitch[sw::kLineEchoTail];
    dlg.m_nTail = r.LECTailLength;
    dlg.m_pLink = &m_Protocol;
    dlg.DoModal();
    m_bSwitch[sw::kResidualEchoSuppression] = dlg.m_bResOn;
    m_bSwitch[sw::kLineEchoTail] = dlg.m_bTailOn;
    r.LECTailLength = dlg.m_nTail;
}

}  // namespace kv
