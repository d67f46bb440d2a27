/*
 * The mixer and echo-canceller panel, built on CEchoPanelDlg. Its profile is made once from the
 * echo panels' shared profile and the mixer's own rows, switches, points and texts. The panel also
 * adds the hooks the frame calls around its status refresh. Before the refresh it trims the menu
 * when the line echo canceller is absent. While it connects, it hides the diagram behind a wait
 * text, which the end of the refresh takes away again. The message map ties each diagram control,
 * block and menu command to its handler.
 */
#include "panels/mixer/CMixerDlg.h"

#include "app/CKV210ControlApp.h"
#include "app/SetupRecord.h"
#include "panels/dialogs/DialogControls.h"
#include "panels/mixer/MixerControls.h"
#include "panels/mixer/MixerLayout.h"
#include "panels/mixer/MixerRows.h"
#include "panels/diagram/PanelTexts.h"
#include "panels/diagram/SetupSwitches.h"
#include "panels/frame/PinLists.h"

namespace kv {

namespace {

using namespace mixer;
namespace sw = setup_switch;

// Of the two algorithms this panel serves, only 518 counts as having a line echo canceller; 540
// gets the reduced menu and the TVB-Dect title.
constexpr int kAlgorithms[] = {518, 540};
// Each box lies on its block label. The profile has them raised at start so the labels do not
// cover them.
constexpr int kBoxesOnTop[] = {kSpeakerNrCheck,    kLineEchoCancellerCheck, kAgcCheck,
                               kMicrophoneNrCheck, kEchoCancellerCheck,     kAutoMixCheck,
                               kSpeakerColorFilterCheck, kMicrophoneColorFilterCheck};
// The microphone inputs' weights (horizontal, MixWeights), then the volumes. The USB rows drive
// two channels each and keep their byte in both.
constexpr auto kRows = [] {
    // The table is filled at compile time. It holds kInputs weight rows at indices 0 to kInputs -
    // 1, then one row per channel row.
    std::array<RecordRow, kInputs + kChannelRows.size()> rows{};
    for (std::size_t i = 0; i < kInputs; ++i) {
        // Each microphone's weight slider pairs with its select icon in the mute's place. The row
        // is horizontal, is marked as a weight, and keeps MixWeights byte i, so the third
        // microphone uses byte 2. Its other fields keep their defaults: no second byte (-1) and
        // stored.
        rows[i] = RecordRow{kMicrophoneWeight[i], kMicrophoneSelect[i], static_cast<int>(i), false, true};
    }
    const auto volumes = RecordRowsOf(kChannelRows);
    // The volume rows follow the weights, starting at index kInputs.
    for (std::size_t i = 0; i < volumes.size(); ++i) rows[kInputs + i] = volumes[i];
    return rows;
}();
// Each box shows one Switches entry, so the frame can mirror that switch between the record and
// the box.
constexpr SwitchBox kSwitchBoxes[] = {
    {kEchoCancellerCheck, sw::kEchoCanceller},
    {kMicrophoneNrCheck, sw::kMicrophoneNr},
    {kSpeakerNrCheck, sw::kSpeakerNr},
    {kAgcCheck, sw::kAgcStage},
    {kSpeakerColorFilterCheck, sw::kSpeakerColorFilter},
    {kMicrophoneColorFilterCheck, sw::kMicrophoneColorFilter},
    {kLineEchoCancellerCheck, sw::kLineEchoCanceller},
    {kAutoMixCheck, sw::kAutoMix},
};
// Switches the mixer has no box for, which the frame still keeps with the setup record.
constexpr int kKeptSwitches[] = {sw::kSection1,   sw::kSection2,     sw::kSection3,
                                 sw::kNonLinearState, sw::kNonLinear, sw::kAggressive,
                                 sw::kLineEchoTail, sw::kResidualEchoSuppression,
                                 sw::kAgc,        sw::kSpeakerAgc,   sw::kDereverb, sw::kDrc};
// The test point icons: audio in, speaker, the four microphones, then audio out.
constexpr int kPoints[] = {kAudioInPoint,       kSpeakerPoint,       kMicrophonePoint[0], kMicrophonePoint[1],
                           kMicrophonePoint[2], kMicrophonePoint[3], kAudioOutPoint};
// Handed to ResetRoutes in this order, which gives each of these test points back its own signal.
constexpr int kRoutes[] = {9, 10, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14};

PanelProfile MakeProfile() {
    // Starts from the shared echo-panel profile for the mixer's diagram and overrides only where
    // the mixer differs; every field not set below keeps that profile's value.
    PanelProfile p = CEchoPanelDlg::EchoProfile(Diagram());
    p.className = "CMixerDlg";
    p.templateId = CMixerDlg::IDD;
    p.menuId = 152;
    p.algorithms = kAlgorithms;
    p.onLineTip = "    Connected to Device";
    p.offLineTip = "    No Device is connected";
    // Setting a Save filter gives the mixer a Save command; the Save Setup as filter is set on the
    // next line.
    p.saveFilter = kKV210SetupFilter;
    p.saveAsFilter = kOrvanelSetupFilter;
    p.saveTitle = "Mixer-AEC Setup Save";
    p.loadingTitle = "Mixer-AEC Load Save";
    // At start, the record and play engine takes its sample rate from the record.
    p.setsSampleRate = true;
    p.analogPins = &MixerPins;
    p.dspLoadLabel = kDspLoadLabel;
    p.dspLoadBar = kDspLoadBar;
    p.defaultButton = kDefaultButton;
    p.checkBoxesOnTop = kBoxesOnTop;
    p.recordRows = kRows;
    p.switchBoxes = kSwitchBoxes;
    p.keptSwitches = kKeptSwitches;
    p.pointIcons = kPoints;
    p.resetRoutes = kRoutes;
    // With a wizard kind set, the frame carries the whole record and play wizard for this panel.
    p.wizard = PanelKind::Mixer;
    p.ownControls = NamedMixerControls();
    return p;
}

}  // namespace

// Built on the first call; every later call returns the same object.
const PanelProfile& CMixerDlg::TheProfile() {
    static const PanelProfile profile = MakeProfile();
    return profile;
}

// The profile and the mixer's diagram go to the echo-panel base, which does the frame's work from
// them.
CMixerDlg::CMixerDlg(CWnd* parent) : CEchoPanelDlg(TheProfile(), mixer::Diagram(), parent) {}

// Reads the setup record on each call, so the answer follows whatever setup is current at the
// time.
bool CMixerDlg::HasLineEchoCanceller() { return TheSetup().AlgorithmID == 518; }

void CMixerDlg::InitPanelBeforeRefresh() {
    // For any algorithm other than 518, the line echo canceller's and the speaker NR's property
    // commands are removed from the menu.
    if (!HasLineEchoCanceller()) {
        m_Menu.RemoveMenu(ID_LINE_ECHO_CANCELER_PROPERTIES, MF_BYCOMMAND);
        m_Menu.RemoveMenu(ID_SPEAKER_NR_PROPERTIES, MF_BYCOMMAND);
    }
    // GetDlgItem gives null when the dialog has no wait text; the font is then left alone.
    if (CWnd* wait = GetDlgItem(kWaitText)) wait->SetFont(&TheApp().m_HeadingFont, TRUE);
}

void CMixerDlg::InitPanelAfterRefresh() {
    // The wizard's idle look, with what the refresh has just said in the status line ("Device is
    // not connected !") kept.
    const std::string status = m_StatusLine.GetWindowText();
    // ResetRunView rewrites the status line, so its text is saved first and put back afterwards.
    ResetRunView();
    m_StatusLine.SetWindowText(status);
}

void CMixerDlg::ApplyPanelSetupSteps() {
    // The title follows the current algorithm: 518 gets the plain title, any other the TVB-Dect
    // one.
    SetWindowText(HasLineEchoCanceller() ? "Mixer & Echo Canceller" : "Mixer & Echo Canceller for TVB-Dect");
    ShowLineEchoCanceller();
}

// The DSP load timer stops each time a status refresh begins; KillTimer on a timer that is not
// running simply returns without effect.
void CMixerDlg::OnStatusRefreshStart() { KillTimer(kDspLoadTimer); }

void CMixerDlg::OnStatusOffLine() { SetStatusText("Device is not connected !"); }

void CMixerDlg::OnStatusConnecting() {
    // While connecting, the picture already reads on line and the diagram is hidden until the
    // refresh ends; OnStatusRefreshEnd undoes both.
    ShowOnLineState(true);
    ShowDiagram(false);
    SetDlgItemText(kWaitText, "Wait while collecting data from device ...");
    ShowControl(*this, kWaitText, true);
    // The text is painted before the long read starts.
    CHIDProtocol::PumpMessages();
}

void CMixerDlg::OnStatusRefreshEnd(bool connected) {
    // The base's end handling runs first. The mixer's own steps follow only when the diagram was
    // hidden for the read, so a refresh that never reached connecting leaves things as they are.
    CEchoPanelDlg::OnStatusRefreshEnd(connected);
    // Whatever the read came to, a diagram hidden for it comes back, and a unit that went away
    // during it is shown as gone.
    if (!m_bDiagramHidden) return;
    // The wait text is both emptied and hidden, so none of it shows once the diagram returns.
    SetDlgItemText(kWaitText, "");
    ShowControl(*this, kWaitText, false);
    // On success the status line is cleared. On failure the picture is set back to off line and
    // the "not connected" text shown.
    if (connected) {
        m_StatusLine.SetWindowText("");
    } else {
        ShowOnLineState(false);
        OnStatusOffLine();
    }
    // The diagram is shown again in both cases, since it was hidden only for the read.
    ShowDiagram(true);
}

// Both speaker-connection radios share one handler. Each amplifier and DSP block answers a
// double-click on its diagram item and its menu command through the same handler.
BEGIN_MESSAGE_MAP(CMixerDlg, CEchoPanelDlg)
    ON_BN_CLICKED(mixer::kDefaultButton, &CMixerDlg::OnDefaultButton)
    ON_BN_CLICKED(mixer::kCancelRunButton, &CMixerDlg::OnCancelRun)
    ON_STN_DBLCLK(mixer::kDspLoadLabel, &CMixerDlg::OnDspLoadDblClk)
    ON_WM_VSCROLL()
    ON_WM_HSCROLL()
    ON_STN_CLICKED(mixer::kMicrophoneMute, &CMixerDlg::OnMuteMicrophone)
    ON_STN_CLICKED(mixer::kSpeakerMute, &CMixerDlg::OnMuteSpeaker)
    ON_STN_CLICKED(mixer::kUsbToSpeakerMute, &CMixerDlg::OnMuteUsbToSpeaker)
    ON_STN_CLICKED(mixer::kMicrophoneToUsbMute, &CMixerDlg::OnMuteMicrophoneToUsb)
    ON_STN_CLICKED(mixer::kAudioInToUsbMute, &CMixerDlg::OnMuteAudioInToUsb)
    ON_STN_CLICKED(mixer::kUsbToAudioOutMute, &CMixerDlg::OnMuteUsbToAudioOut)
    ON_STN_CLICKED(mixer::kMicrophoneSelect[0], &CMixerDlg::OnSelectMicrophone1)
    ON_STN_CLICKED(mixer::kMicrophoneSelect[1], &CMixerDlg::OnSelectMicrophone2)
    ON_STN_CLICKED(mixer::kMicrophoneSelect[2], &CMixerDlg::OnSelectMicrophone3)
    ON_STN_CLICKED(mixer::kMicrophoneSelect[3], &CMixerDlg::OnSelectMicrophone4)
    ON_BN_CLICKED(mixer::kAutoMixCheck, &CMixerDlg::OnAutoMixCheck)
    ON_BN_CLICKED(mixer::kLineEchoCancellerCheck, &CMixerDlg::OnLecCheck)
    ON_BN_CLICKED(mixer::kSpeakerNrCheck, &CMixerDlg::OnSpeakerNrCheck)
    ON_BN_CLICKED(mixer::kAgcCheck, &CMixerDlg::OnMicrophoneAgcCheck)
    ON_BN_CLICKED(mixer::kMicrophoneNrCheck, &CMixerDlg::OnMicrophoneNrCheck)
    ON_BN_CLICKED(mixer::kEchoCancellerCheck, &CMixerDlg::OnAecCheck)
    ON_BN_CLICKED(mixer::kSpeakerColorFilterCheck, &CMixerDlg::OnSpeakerColorFilterCheck)
    ON_BN_CLICKED(mixer::kMicrophoneColorFilterCheck, &CMixerDlg::OnMicrophoneColorFilterCheck)
    ON_BN_CLICKED(mixer::kUseUsbAudio, &CMixerDlg::OnUseUsbAudio)
    ON_BN_CLICKED(mixer::kUseThreeWay, &CMixerDlg::OnUseThreeWay)
    ON_BN_CLICKED(mixer::kThroughUnit, &CMixerDlg::OnFarEndConnection)
    ON_BN_CLICKED(mixer::kDirectlyToFarEnd, &CMixerDlg::OnFarEndConnection)
    ON_STN_DBLCLK(mixer::kAudioInAmplifier, &CMixerDlg::OnAudioInAmplifier)
    ON_COMMAND(mixer::ID_AUDIO_IN_AMPLIFIER, &CMixerDlg::OnAudioInAmplifier)
    ON_STN_DBLCLK(mixer::kAudioOutAmplifier, &CMixerDlg::OnAudioOutAmplifier)
    ON_COMMAND(mixer::ID_AUDIO_OUT_AMPLIFIER, &CMixerDlg::OnAudioOutAmplifier)
    ON_STN_DBLCLK(mixer::kSpeakerAmplifier, &CMixerDlg::OnSpeakerAmplifier)
    ON_COMMAND(mixer::ID_SPEAKER_AMPLIFIER, &CMixerDlg::OnSpeakerAmplifier)
    ON_STN_DBLCLK(mixer::kMicrophoneAmplifier[0], &CMixerDlg::OnMicrophone1Amplifier)
    ON_COMMAND(mixer::ID_MICROPHONE_AMPLIFIER[0], &CMixerDlg::OnMicrophone1Amplifier)
    ON_STN_DBLCLK(mixer::kMicrophoneAmplifier[1], &CMixerDlg::OnMicrophone2Amplifier)
    ON_COMMAND(mixer::ID_MICROPHONE_AMPLIFIER[1], &CMixerDlg::OnMicrophone2Amplifier)
    ON_STN_DBLCLK(mixer::kMicrophoneAmplifier[2], &CMixerDlg::OnMicrophone3Amplifier)
    ON_COMMAND(mixer::ID_MICROPHONE_AMPLIFIER[2], &CMixerDlg::OnMicrophone3Amplifier)
    ON_STN_DBLCLK(mixer::kMicrophoneAmplifier[3], &CMixerDlg::OnMicrophone4Amplifier)
    ON_COMMAND(mixer::ID_MICROPHONE_AMPLIFIER[3], &CMixerDlg::OnMicrophone4Amplifier)
    ON_STN_DBLCLK(mixer::kEchoCancellerBlock, &CMixerDlg::OnEchoCancelerProperties)
    ON_COMMAND(mixer::ID_ECHO_CANCELER_PROPERTIES, &CMixerDlg::OnEchoCancelerProperties)
    ON_STN_DBLCLK(mixer::kAgcBlock, &CMixerDlg::OnMicrophoneAgcProperties)
    ON_COMMAND(mixer::ID_MICROPHONE_AGC_PROPERTIES, &CMixerDlg::OnMicrophoneAgcProperties)
    ON_STN_DBLCLK(mixer::kMicrophoneNrBlock, &CMixerDlg::OnMicrophoneNrProperties)
    ON_COMMAND(mixer::ID_MICROPHONE_NR_PROPERTIES, &CMixerDlg::OnMicrophoneNrProperties)
    ON_STN_DBLCLK(mixer::kMicrophoneColorFilterBlock, &CMixerDlg::OnMicrophoneColorFilterProperties)
    ON_COMMAND(mixer::ID_MICROPHONE_COLOR_FILTER_PROPERTIES, &CMixerDlg::OnMicrophoneColorFilterProperties)
    ON_STN_DBLCLK(mixer::kLineEchoCancellerBlock, &CMixerDlg::OnLineEchoCancelerProperties)
    ON_COMMAND(mixer::ID_LINE_ECHO_CANCELER_PROPERTIES, &CMixerDlg::OnLineEchoCancelerProperties)
    ON_STN_DBLCLK(mixer::kSpeakerNrBlock, &CMixerDlg::OnSpeakerNrProperties)
    ON_COMMAND(mixer::ID_SPEAKER_NR_PROPERTIES, &CMixerDlg::OnSpeakerNrProperties)
    ON_STN_DBLCLK(mixer::kSpeakerColorFilterBlock, &CMixerDlg::OnSpeakerColorFilterProperties)
    ON_COMMAND(mixer::ID_SPEAKER_COLOR_FILTER_PROPERTIES, &CMixerDlg::OnSpeakerColorFilterProperties)
END_MESSAGE_MAP()

}  // namespace kv
