// The echo-cancelling panels' volumes, mutes, block boxes and block names.
#include "panels/echo/CEchoPanelDlg.h"

#include "panels/diagram/PanelTexts.h"
#include "panels/diagram/SetupSwitches.h"
#include "panels/echo/AecControls.h"

namespace kv {

namespace sw = setup_switch;

namespace {

// The flags of the echo canceller's and the AGC's dialogs, which have no box of their own.
constexpr int kKeptSwitches[] = {sw::kSection1,   sw::kSection2, sw::kSection3,  sw::kNonLinearState, sw::kNonLinear,
                                 sw::kAggressive, sw::kAgc,      sw::kDereverb, sw::kDrc};
// Template 137's USB and 3-way paths and its scopes, which the mixer's template keeps.
constexpr int kUsbPathMutes[] = {aec::kUsbToSpeakerMute, aec::kMicrophoneToUsbMute};
// The 3-way path's two mutes, which OnUseThreeWay turns over; the stereo profile clears this list
// because it has no 3-way path.
constexpr int kThreeWayMutes[] = {aec::kAudioInToUsbMute, aec::kUsbToAudioOutMute};
// One USB-to-speaker mute in this template; the stereo profile replaces it with its left and right
// ones.
constexpr int kUsbToSpeakerMutes[] = {aec::kUsbToSpeakerMute};
// Four scopes here; the stereo profile lists seven of its own.
constexpr int kScopes[] = {aec::kAudioInScope, aec::kSpeakerScope, aec::kMicrophoneScope, aec::kAudioOutScope};

}  // namespace

// m_Echo binds to the caller's diagram by reference, so that EchoDiagram must outlive the panel;
// the stereo panel passes stereo::Diagram().
CEchoPanelDlg::CEchoPanelDlg(const PanelProfile& profile, const EchoDiagram& diagram, CWnd* parent)
    : CPanelDlg(profile, parent), m_Diagram(*this, diagram.followers), m_Echo(diagram) {}

PanelProfile CEchoPanelDlg::EchoProfile(const EchoDiagram& diagram) {
    PanelProfile p;
    p.loadFilter = kOrvanelSetupFilter;
    p.dspLoadBar = aec::kDspLoadBar;
    p.cancelRunButton = aec::kCancelRunButton;
    p.defaultButton = aec::kDefaultButton;
    p.saveButton = kSaveButton;
    p.throughRadio = true;
    p.keptSwitches = kKeptSwitches;
    // The block boxes and names are read from the diagram, so each panel's own ids land in the
    // profile and the base needs none of them.
    p.agcStageBox = diagram.agcCheck;
    p.agcLabel = diagram.agcBlock;
    p.nrLabel = diagram.microphoneNrBlock;
    p.aecLabel = diagram.echoCancellerBlock;
    p.useUsbAudioBox = diagram.useUsbAudio;
    p.usbAudioMutes = kUsbPathMutes;
    p.threeWayBox = diagram.useThreeWay;
    p.threeWayMutes = kThreeWayMutes;
    p.usbToSpeakerMutes = kUsbToSpeakerMutes;
    p.scopes = kScopes;
    p.refreshSteps = kRefreshWithDspLoad;
    p.blockLabelKind = res::ControlKind::EtchedFrame;
    return p;
}

// A slider id is looked up first and a mute icon id second, so one lookup serves both OnVScroll
// and ToggleRowMute; an id in neither gives nullptr.
const ChannelRow* CEchoPanelDlg::RowOf(int id) const {
    const ChannelRow* row = RowWithSlider(m_Echo.rows, id);
    return row != nullptr ? row : RowWithMuteIcon(m_Echo.rows, id);
}

// A null scrollBar, or a scroll bar that is no row's slider, sends nothing; otherwise the row's
// volume goes out with the panel's channel choice.
void CEchoPanelDlg::OnVScroll(UINT, UINT, CWnd* scrollBar) {
    const ChannelRow* row = scrollBar != nullptr ? RowOf(scrollBar->GetDlgCtrlID()) : nullptr;
    if (row != nullptr) m_Diagram.SendRow(*row, Choice());
}

// An icon with no row does nothing; otherwise the row's mute is turned over through the diagram.
void CEchoPanelDlg::ToggleRowMute(int muteIcon) {
    if (const ChannelRow* row = RowOf(muteIcon)) m_Diagram.ToggleMute(*row, Choice());
}

void CEchoPanelDlg::OnMuteSpeaker() { ToggleRowMute(m_Echo.speakerMute); }
void CEchoPanelDlg::OnMuteMicrophone() { ToggleRowMute(m_Echo.microphoneMute); }
void CEchoPanelDlg::OnMuteUsbToSpeaker() { ToggleRowMute(m_Echo.usbToSpeakerMute); }
void CEchoPanelDlg::OnMuteMicrophoneToUsb() { ToggleRowMute(m_Echo.microphoneToUsbMute); }
void CEchoPanelDlg::OnMuteAudioInToUsb() { ToggleRowMute(m_Echo.audioInToUsbMute); }
void CEchoPanelDlg::OnMuteUsbToAudioOut() { ToggleRowMute(m_Echo.usbToAudioOutMute); }

// Reads the box's state after the click, stores it in the switch flag unless switchIndex is
// negative, sends the block's word, then redraws the names and measures the load after the DSP has
// the change.
void CEchoPanelDlg::SwitchBlock(int box, int block, int switchIndex) {
    const bool on = m_Diagram.IsChecked(box);
    // switchIndex must lie within m_bSwitch; the cast is unchecked.
    if (switchIndex >= 0) m_bSwitch[static_cast<std::size_t>(switchIndex)] = on;
    m_Diagram.Send(BlockWord(block, on));
    UpdateDiagramLooks();
    MeasureDspLoad();
}

// -1: the speaker noise reducer stores no switch flag, so only its word and looks change.
void CEchoPanelDlg::OnSpeakerNrCheck() { SwitchBlock(m_Echo.speakerNrCheck, kBlockSpeakerNr, -1); }
void CEchoPanelDlg::OnSpeakerColorFilterCheck() {
    SwitchBlock(m_Echo.speakerColorFilterCheck, kBlockSpeakerColorFilter, sw::kSpeakerColorFilter);
}
void CEchoPanelDlg::OnMicrophoneColorFilterCheck() {
    SwitchBlock(m_Echo.microphoneColorFilterCheck, kBlockMicrophoneColorFilter, sw::kMicrophoneColorFilter);
}

// The aggressive and non-linear flags come from the echo canceller's dialog, which has no box, so
// the words carry whatever that dialog last stored.
void CEchoPanelDlg::OnAecCheck() {
    const bool on = m_Diagram.IsChecked(m_Echo.echoCancellerCheck);
    UpdateDiagramLooks();
    m_Diagram.Send(EchoCancellerWords(on, m_bSwitch[sw::kAggressive], m_bSwitch[sw::kNonLinear]));
    MeasureDspLoad();
}

// MicrophoneNrWords decides from the diagram's NrRule whether the AGC box must be unchecked or
// enabled; both are applied before UpdateDiagramLooks, so the AGC block's look follows the box's
// new state.
void CEchoPanelDlg::OnMicrophoneNrCheck() {
    const bool on = m_Diagram.IsChecked(m_Echo.microphoneNrCheck);
    const MicrophoneNrStep step =
        MicrophoneNrWords(on, m_bSwitch[sw::kDereverb], m_bSwitch[sw::kAgc], m_Echo.microphoneNrRule);
    m_Diagram.Send(step.words);
    if (step.uncheckAgcBox) m_Diagram.SetChecked(m_Echo.agcCheck, false);
    // enableAgcBox is optional: with no value the AGC box keeps its enabled state.
    if (step.enableAgcBox) m_Diagram.Enable(m_Echo.agcCheck, *step.enableAgcBox);
    UpdateDiagramLooks();
    // Raised last, so the AGC box stays above its block name after the enabling and redrawing.
    m_Diagram.BringToTop(m_Echo.agcCheck);
    MeasureDspLoad();
}

void CEchoPanelDlg::OnMicrophoneAgcCheck() {
    const bool on = m_Diagram.IsChecked(m_Echo.agcCheck);
    // The stage flag is stored before the looks and words, so the flag already matches the box
    // when they run.
    m_bSwitch[sw::kAgcStage] = on;
    UpdateDiagramLooks();
    const AgcStageStep step = AgcStageWords(on, m_bSwitch[sw::kAgc]);
    m_Diagram.Send(step.words);
    // The DRC flag is only ever set here, never cleared.
    if (step.drcFlagSet) m_bSwitch[sw::kDrc] = true;
    MeasureDspLoad();
}

// The echo canceller, microphone NR and AGC blocks are disabled while off; the AGC block needs
// both the microphone NR box and its own box, so unchecking NR disables it even with AGC checked.
// The remaining three blocks only grey their names.
void CEchoPanelDlg::UpdateDiagramLooks() {
    const bool micNr = m_Diagram.IsChecked(m_Echo.microphoneNrCheck);
    m_Diagram.Enable(m_Echo.echoCancellerBlock, m_Diagram.IsChecked(m_Echo.echoCancellerCheck));
    m_Diagram.Enable(m_Echo.microphoneNrBlock, micNr);
    m_Diagram.Enable(m_Echo.agcBlock, micNr && m_Diagram.IsChecked(m_Echo.agcCheck));
    m_Diagram.SetGreyName(m_Echo.speakerNrBlock, !m_Diagram.IsChecked(m_Echo.speakerNrCheck));
    m_Diagram.SetGreyName(m_Echo.speakerColorFilterBlock, !m_Diagram.IsChecked(m_Echo.speakerColorFilterCheck));
    m_Diagram.SetGreyName(m_Echo.microphoneColorFilterBlock, !m_Diagram.IsChecked(m_Echo.microphoneColorFilterCheck));
}

void CEchoPanelDlg::AfterDspRestart() {
    // Apply may have found the unit gone, or back, while the panel thought otherwise.
    if (!m_Protocol.IsConnected()) {
        UpdateDeviceStatus();
    } else {
        MeasureDspLoad();
    }
}

}  // namespace kv
