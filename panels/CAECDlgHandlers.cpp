// The echo-canceller panel's handlers of volumes, mutes, block check boxes and the Setting menu.
#include "app/SetupRecord.h"
#include "panels/AecControls.h"
#include "panels/AecRows.h"
#include "panels/BlockWords.h"
#include "panels/CAECDlg.h"
#include "panels/SetupSwitches.h"

namespace kv {

namespace sw = setup_switch;

void CAECDlg::OnVScroll(UINT, UINT, CWnd* scrollBar) {
    const ChannelRow* row = scrollBar != nullptr ? aec::RowOfSlider(scrollBar->GetDlgCtrlID()) : nullptr;
    if (row != nullptr) m_Diagram.SendRow(*row, Choice());
}

void CAECDlg::ToggleRowMute(int muteIcon) {
    if (const ChannelRow* row = aec::RowOfMuteIcon(muteIcon)) m_Diagram.ToggleMute(*row, Choice());
}

void CAECDlg::OnMuteSpeaker() { ToggleRowMute(aec::kSpeakerMute); }
void CAECDlg::OnMuteMicrophone() { ToggleRowMute(aec::kMicrophoneMute); }
void CAECDlg::OnMuteUsbToSpeaker() { ToggleRowMute(aec::kUsbToSpeakerMute); }
void CAECDlg::OnMuteMicrophoneToUsb() { ToggleRowMute(aec::kMicrophoneToUsbMute); }
void CAECDlg::OnMuteAudioInToUsb() { ToggleRowMute(aec::kAudioInToUsbMute); }
void CAECDlg::OnMuteUsbToAudioOut() { ToggleRowMute(aec::kUsbToAudioOutMute); }

void CAECDlg::SwitchBlock(int box, int block, int switchIndex) {
    const bool on = m_Diagram.IsChecked(box);
    if (switchIndex >= 0) m_bSwitch[static_cast<std::size_t>(switchIndex)] = on;
    m_Diagram.Send(BlockWord(block, on));
    UpdateDiagramLooks();
    MeasureDspLoad();
}

void CAECDlg::OnSpeakerNrCheck() { SwitchBlock(aec::kSpeakerNrCheck, kBlockSpeakerNr, -1); }
void CAECDlg::OnSpeakerColorFilterCheck() {
    SwitchBlock(aec::kSpeakerColorFilterCheck, kBlockSpeakerColorFilter, sw::kSpeakerColorFilter);
}
void CAECDlg::OnMicrophoneColorFilterCheck() {
    SwitchBlock(aec::kMicrophoneColorFilterCheck, kBlockMicrophoneColorFilter, sw::kMicrophoneColorFilter);
}

void CAECDlg::OnAecCheck() {
    const bool on = m_Diagram.IsChecked(aec::kEchoCancellerCheck);
    UpdateDiagramLooks();
    for (std::uint16_t word : EchoCancellerWords(on, m_bSwitch[sw::kAggressive], m_bSwitch[sw::kNonLinear])) {
        m_Diagram.Send(word);
    }
    MeasureDspLoad();
}

void CAECDlg::OnMicrophoneNrCheck() {
    const bool on = m_Diagram.IsChecked(aec::kMicrophoneNrCheck);
    const MicrophoneNrStep step = MicrophoneNrWords(on, m_bSwitch[sw::kDereverb], m_bSwitch[sw::kAgc]);
    for (std::uint16_t word : step.words) m_Diagram.Send(word);
    if (step.uncheckAgcBox) m_Diagram.SetChecked(aec::kAgcCheck, false);
    if (step.enableAgcBox) m_Diagram.Enable(aec::kAgcCheck, *step.enableAgcBox);
    UpdateDiagramLooks();
    m_Diagram.BringToTop(aec::kAgcCheck);
    MeasureDspLoad();
}

void CAECDlg::OnMicrophoneAgcCheck() {
    const bool on = m_Diagram.IsChecked(aec::kAgcCheck);
    m_bSwitch[sw::kAgcStage] = on;
    UpdateDiagramLooks();
    const AgcStageStep step = AgcStageWords(on, m_bSwitch[sw::kAgc]);
    for (std::uint16_t word : step.words) m_Diagram.Send(word);
    if (step.drcFlagSet) m_bSwitch[sw::kDrc] = true;
    MeasureDspLoad();
}

}  // namespace kv
