// The sound-card panel's strips: volumes and mutes (outputs 1 and 3, 2 and 4 kept equal), the
// amplifier dialogs, the block tips and the looks that follow the panel's state.
#include "panels/frame/BlockDialogRuns.h"
#include "panels/soundcard/CSoundCardDlg.h"
#include "panels/soundcard/SoundCardControls.h"
#include "panels/soundcard/SoundCardTips.h"
#include "panels/soundcard/SoundCardTransport.h"

namespace kv {

namespace sc = soundcard;

// Scroll messages from a null bar, or from a bar that is no strip's slider (-1), are ignored. Only
// the moved strip's row is sent. Its partner is only moved to the same position.
void CSoundCardDlg::OnHScroll(UINT, UINT, CWnd* scrollBar) {
    const int strip = scrollBar != nullptr ? sc::StripOfSlider(scrollBar->GetDlgCtrlID()) : -1;
    if (strip < 0) return;
    const ChannelRow& row = sc::RowOf(strip);
    m_Diagram.SendRow(row, {});
    // The partner drives the same channel: it follows without a word of its own.
    if (const int pair = sc::PairedStrip(strip); pair >= 0) {
        m_Diagram.SetSliderPosition(sc::RowOf(pair).slider, m_Diagram.SliderPosition(row.slider));
    }
}

// The partner's mute is set to the new state rather than toggled, so the two can never get out of
// step. For example, output 1 (strip kFirstOutput) pairs with strip kFirstOutput + 2.
void CSoundCardDlg::ToggleStripMute(int strip) {
    const ChannelRow& row = sc::RowOf(strip);
    m_Diagram.ToggleMute(row, {});
    if (const int pair = sc::PairedStrip(strip); pair >= 0) {
        m_Diagram.SetMuted(sc::RowOf(pair).muteIcon, m_Diagram.IsMuted(row.muteIcon));
    }
}

// Input n mutes strip n − 1. Output n mutes strip kFirstOutput + n − 1.
void CSoundCardDlg::OnMuteInput1() { ToggleStripMute(0); }
void CSoundCardDlg::OnMuteInput2() { ToggleStripMute(1); }
void CSoundCardDlg::OnMuteInput3() { ToggleStripMute(2); }
void CSoundCardDlg::OnMuteInput4() { ToggleStripMute(3); }
void CSoundCardDlg::OnMuteInput5() { ToggleStripMute(4); }
void CSoundCardDlg::OnMuteInput6() { ToggleStripMute(5); }
void CSoundCardDlg::OnMuteOutput1() { ToggleStripMute(sc::kFirstOutput); }
void CSoundCardDlg::OnMuteOutput2() { ToggleStripMute(sc::kFirstOutput + 1); }
void CSoundCardDlg::OnMuteOutput3() { ToggleStripMute(sc::kFirstOutput + 2); }
void CSoundCardDlg::OnMuteOutput4() { ToggleStripMute(sc::kFirstOutput + 3); }

// The dialog sends every change at once; both register bytes come back into the record.
void CSoundCardDlg::ShowAmplifierDialog(int amplifierIndex) { RunAmplifierDialog(*this, amplifierIndex); }

// Each handler opens the dialog for the amplifier index held in that input's strip entry.
void CSoundCardDlg::OnInput1Amplifier() { ShowAmplifierDialog(sc::InputStrip(0).amplifierIndex); }
void CSoundCardDlg::OnInput2Amplifier() { ShowAmplifierDialog(sc::InputStrip(1).amplifierIndex); }
void CSoundCardDlg::OnInput3Amplifier() { ShowAmplifierDialog(sc::InputStrip(2).amplifierIndex); }
void CSoundCardDlg::OnInput4Amplifier() { ShowAmplifierDialog(sc::InputStrip(3).amplifierIndex); }
void CSoundCardDlg::OnInput5Amplifier() { ShowAmplifierDialog(sc::InputStrip(4).amplifierIndex); }
void CSoundCardDlg::OnInput6Amplifier() { ShowAmplifierDialog(sc::InputStrip(5).amplifierIndex); }
// The output amplifier dialogs open only when the panel has output amplifiers, and only outputs 1
// and 2 have them.
void CSoundCardDlg::OnOutput1Amplifier() {
    if (m_bOutputAmplifiers) ShowAmplifierDialog(sc::OutputStrip(0).amplifierIndex);
}
void CSoundCardDlg::OnOutput2Amplifier() {
    if (m_bOutputAmplifiers) ShowAmplifierDialog(sc::OutputStrip(1).amplifierIndex);
}

void CSoundCardDlg::SetBlockToolTips() {
    const UINT outputs = m_bOutputAmplifiers ? MF_ENABLED : MF_GRAYED;
    m_Menu.EnableMenuItem(sc::ID_OUTPUT1_AMPLIFIER, MF_BYCOMMAND | outputs);
    m_Menu.EnableMenuItem(sc::ID_OUTPUT2_AMPLIFIER, MF_BYCOMMAND | outputs);
    // Inputs 3 to 6 are grayed when the stream has two channels or fewer. The loop depends on the
    // six input amplifier commands having consecutive IDs, so input 3 is ID_INPUT1_AMPLIFIER + 2.
    const UINT moreInputs = m_nInputChannels <= 2 ? MF_GRAYED : MF_ENABLED;
    for (UINT input = 3; input <= 6; ++input) {
        m_Menu.EnableMenuItem(sc::ID_INPUT1_AMPLIFIER + input - 1, MF_BYCOMMAND | moreInputs);
    }
    // The tips are chosen from this snapshot of channel counts, connector information and
    // amplifier presence.
    const sc::TipState state{m_nInputChannels, m_nOutputChannels, m_bNoConnectorInfo, m_bOutputAmplifiers};
    m_Diagram.AddTips(sc::AmplifierTips(state));
}

void CSoundCardDlg::UpdateDiagramLooks() {
    // Recording and playing are true only during a run, and then they lock the selection tips of
    // inputs and outputs respectively.
    const bool running = Running();
    const bool recording = running && (m_nTransportMode == sc::kTransportRecording ||
                                       m_nTransportMode == sc::kTransportPlayingAndRecording);
    const bool playing = running && (m_nTransportMode == sc::kTransportPlaying ||
                                     m_nTransportMode == sc::kTransportPlayingAndRecording);
    for (int i = 0; i < m_nInputChannels; ++i) {
        const bool marked = m_bInputSelected[static_cast<std::size_t>(i)];
        // Point icon slots 0 and 2 are the unmarked and marked input looks; 1 and 3 are the output
        // looks. Strips beyond the channel counts are left as they are.
        if (CStatic* icon = StaticItem(sc::InputStrip(i).point)) icon->SetIcon(m_hPointIcon[marked ? 2 : 0]);
        m_Diagram.Show(sc::InputStrip(i).point, true);
        m_Diagram.AddTip(recording ? sc::LockedSelectionTip(i) : sc::SelectionTip(i, marked));
    }
    for (int j = 0; j < m_nOutputChannels; ++j) {
        const auto k = static_cast<std::size_t>(j);
        const int strip = sc::kFirstOutput + j;
        const bool marked = m_bOutputSelected[k];
        if (CStatic* icon = StaticItem(sc::OutputStrip(j).point)) icon->SetIcon(m_hPointIcon[marked ? 3 : 1]);
        m_Diagram.Show(sc::OutputStrip(j).point, true);
        m_Diagram.AddTip(playing ? sc::LockedSelectionTip(strip) : sc::SelectionTip(strip, marked));
        // The one stereo file is output 1's; otherwise each marked output shows its own.
        const bool file = m_nPlaybackFormat == sc::kSingleStereoFile ? j == 0 : marked;
        // The side radio buttons appear only in the per-channel format, for a marked output whose
        // file ShowFileSides found to be stereo.
        const bool sides = m_nPlaybackFormat == sc::kFilePerChannel && marked && m_bStereoFile[k];
        m_Diagram.Show(sc::kFileButtons[k], file);
        m_Diagram.Show(sc::kFileNames[k], file);
        m_Diagram.Show(sc::kLeftButtons[k], sides);
        m_Diagram.Show(sc::kRightButtons[k], sides);
    }
    // The start buttons and the pause and stop buttons are enabled in opposite states, so only the
    // ones that make sense now can be pressed.
    m_Diagram.Enable(sc::kRecordButton, !running);
    m_Diagram.Enable(sc::kPlayButton, !running);
    m_Diagram.Enable(sc::kPlayAndRecordButton, !running);
    m_Diagram.Enable(sc::kPauseButton, running);
    m_Diagram.Enable(sc::kStopButton, running);
    SetDlgItemText(kRunButton, running ? "Stop" : "Exit");
    m_Diagram.Show(kBackButton, !running);
    // A second run cannot start on the busy engine: its commands wait for the idle panel.
    for (UINT command : {ID_RECORD_INPUTS, ID_PLAY_TO_OUTPUTS, sc::ID_PLAY_AND_RECORD}) {
        m_Menu.EnableMenuItem(command, MF_BYCOMMAND | (running ? MF_GRAYED : MF_ENABLED));
    }
    // The loop flag is read once, so the bitmap and the tip always show the same state.
    const bool loop = m_AudioWizard.m_bLoop.load();
    if (CButton* button = ButtonItem(sc::kLoopButton)) {
        button->SetBitmap((loop ? m_LoopBitmap : m_SingleBitmap).GetSafeHandle());
    }
    m_Diagram.AddTip(sc::LoopTip(loop));
}

}  // namespace kv
