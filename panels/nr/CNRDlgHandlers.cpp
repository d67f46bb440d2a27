// The noise-reduction panel's handlers of volumes, mutes, block boxes and the Setting menu.
#include "app/SetupRecord.h"
#include "panels/frame/BlockDialogRuns.h"
#include "panels/diagram/BlockWords.h"
#include "panels/nr/CNRDlg.h"
#include "panels/dialogs/CNRProp.h"
#include "panels/nr/NrControls.h"
#include "panels/nr/NrLevels.h"
#include "panels/nr/NrRows.h"
#include "panels/diagram/SetupSwitches.h"

namespace kv {

namespace {

constexpr int kOutput1AmplifierIndex = 14;
constexpr int kOutput2AmplifierIndex = 15;

}  // namespace

// The sliders drive one channel each whatever the panel shows: any choice reads them alike.

void CNRDlg::OnHScroll(UINT, UINT, CWnd* scrollBar) {
    const ChannelRow* row = scrollBar != nullptr ? nr::RowOfSlider(scrollBar->GetDlgCtrlID()) : nullptr;
    if (row != nullptr) m_Diagram.SendRow(*row, {});
}

void CNRDlg::ToggleRowMute(int muteIcon) {
    if (const ChannelRow* row = nr::RowOfMuteIcon(muteIcon)) m_Diagram.ToggleMute(*row, {});
}

void CNRDlg::OnMuteInput1() { ToggleRowMute(nr::kInput1Mute); }
void CNRDlg::OnMuteInput2() { ToggleRowMute(nr::kInput2Mute); }
void CNRDlg::OnMuteInput3() { ToggleRowMute(nr::kInput3Mute); }
void CNRDlg::OnMuteInput4() { ToggleRowMute(nr::kInput4Mute); }
void CNRDlg::OnMuteUsbLeftToOutput1() { ToggleRowMute(nr::kUsbLeftToOutput1Mute); }
void CNRDlg::OnMuteUsbRightToOutput2() { ToggleRowMute(nr::kUsbRightToOutput2Mute); }
void CNRDlg::OnMuteInput1ToUsbLeft() { ToggleRowMute(nr::kInput1ToUsbLeftMute); }
void CNRDlg::OnMuteInput2ToUsbRight() { ToggleRowMute(nr::kInput2ToUsbRightMute); }

void CNRDlg::SwitchChannelNr(int channel) {
    const nr::ChannelControls& c = nr::Channel(channel);
    std::uint16_t& level = TheSetup().ChannelNRLevel[static_cast<std::size_t>(channel - 1)];
    const std::uint16_t value = nr::ChannelBoxValue(m_Diagram.IsChecked(c.nrCheck), level);
    // Below protocol level 13 the link sends no parameter request at all.
    m_Protocol.SetParameter(nr::kLevelPage, static_cast<std::uint8_t>(c.nrParameter), &value, 1);
    UpdateDiagramLooks();
}

void CNRDlg::OnChannel1NrCheck() { SwitchChannelNr(1); }
void CNRDlg::OnChannel2NrCheck() { SwitchChannelNr(2); }
void CNRDlg::OnChannel3NrCheck() { SwitchChannelNr(3); }
void CNRDlg::OnChannel4NrCheck() { SwitchChannelNr(4); }

void CNRDlg::OnColorFilterCheck() {
    m_Diagram.Send(BlockWord(kBlockMicrophoneColorFilter, m_Diagram.IsChecked(nr::kColorFilterCheck)));
    UpdateDiagramLooks();
}

void CNRDlg::OnUseUsbAudio() {
    const bool usb = m_Diagram.IsChecked(nr::kUseUsbAudio);
    LayoutUsbAudio();
    // The clicks turn the pictures over: checking unmutes the four USB paths, clearing mutes them.
    for (int mute : nr::UsbMutes()) m_Diagram.SetMuted(mute, usb);
    OnMuteUsbLeftToOutput1();
    OnMuteUsbRightToOutput2();
    OnMuteInput1ToUsbLeft();
    OnMuteInput2ToUsbRight();
}

void CNRDlg::OnInput1Amplifier() { RunAmplifierDialog(*this, nr::Channel(1).inputAmplifierIndex); }
void CNRDlg::OnInput2Amplifier() { RunAmplifierDialog(*this, nr::Channel(2).inputAmplifierIndex); }
void CNRDlg::OnInput3Amplifier() { RunAmplifierDialog(*this, nr::Channel(3).inputAmplifierIndex); }
void CNRDlg::OnInput4Amplifier() { RunAmplifierDialog(*this, nr::Channel(4).inputAmplifierIndex); }

void CNRDlg::OpenOutputAmplifier(int index) {
    if (m_bOutputAmplifiers) RunAmplifierDialog(*this, index);
}

void CNRDlg::OnOutput1Amplifier() { OpenOutputAmplifier(kOutput1AmplifierIndex); }
void CNRDlg::OnOutput2Amplifier() { OpenOutputAmplifier(kOutput2AmplifierIndex); }

void CNRDlg::OpenChannelNrProperties(int channel) {
    SetupRecord& r = TheSetup();
    std::uint16_t& level = r.ChannelNRLevel[static_cast<std::size_t>(channel - 1)];
    CNRProp dlg(this);
    dlg.m_bFarEnd = false;
    dlg.m_nChannel = channel;
    dlg.m_nLevel = level;
    dlg.m_bDeReverberation = r.Switches[setup_switch::kDereverb] != 0;
    dlg.m_nRegister = r.OutAmpBits;
    dlg.m_pLink = &m_Protocol;
    dlg.DoModal();
    // The record keeps what the dialog sent to the unit, so that a later Save does not undo it:
    // the de-reverberation, and on an older unit the level's bits of the output register.
    r.Switches[setup_switch::kDereverb] = dlg.m_bDeReverberation ? 1 : 0;
    if (dlg.HoldsRegister()) r.OutAmpBits = dlg.m_nRegister;
    // A level chosen again as it was has still gone to the unit and runs the reducer there: the
    // box shows that too, else the unit runs a reducer the panel shows off.
    if (dlg.m_nLevel == level && !dlg.m_bLevelChosen) return;
    // The dialog has sent the level already: the box only shows that the reducer runs.
    level = dlg.m_nLevel;
    m_Diagram.SetChecked(nr::Channel(channel).nrCheck, true);
    UpdateDiagramLooks();
}

void CNRDlg::OnChannel1NrProperties() { OpenChannelNrProperties(1); }
void CNRDlg::OnChannel2NrProperties() { OpenChannelNrProperties(2); }
void CNRDlg::OnChannel3NrProperties() { OpenChannelNrProperties(3); }
void CNRDlg::OnChannel4NrProperties() { OpenChannelNrProperties(4); }

void CNRDlg::OnColorFilterProperties() {
    RunBlockDialogOn(m_Diagram, nr::kColorFilterBlock, nr::kColorFilterCheck,
                     [this] { RunColorFilterDialog(*this, true); });
}

}  // namespace kv
