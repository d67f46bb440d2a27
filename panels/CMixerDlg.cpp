/*
 * Builds the profile of the mixer panel shared by algorithms 518 and 540, and overrides the base's
 * hooks for it. While the setup is read, the diagram is hidden behind a wait text. The
 * refresh-start hook stops the DSP load timer. The connecting hook hides the diagram, shows the
 * wait text and pumps messages so the text gets painted. The refresh-end hook restores the
 * diagram. m_bDiagramHidden connects these hooks, so a refresh that ends offline only restores a
 * diagram that a connecting step actually hid.
 */
#include "panels/CMixerDlg.h"

#include "app/CKV210ControlApp.h"
#include "app/SetupRecord.h"
#include "panels/PanelTexts.h"
#include "panels/PinLists.h"

namespace kv {

namespace {

constexpr int kAlgorithms[] = {518, 540};
constexpr int kBoxesOnTop[] = {1157, 1047, 1159, 1119, 1158, 1048, 1168, 1163};
// The last six rows are the same slider, mute and number triples as the echo-canceller panel's
// rows.
constexpr VolumeRow kRows[] = {
    // The microphone inputs' weights (horizontal, MixWeights), then the volumes.
    {1043, 1039, 0, false, true}, {1044, 1040, 1, false, true}, {1045, 1041, 2, false, true},
    {1046, 1042, 3, false, true}, {1035, 1058, 2},              {1033, 1031, 4},
    {1036, 1059, 1},              {1038, 1034, 3},              {1050, 1066, 6},
    {1049, 1060, 5},
};
// The first six switch numbers match the echo-canceller panel's but sit on different boxes. The
// boxes 1047 and 1048 add switches 11 and 20.
constexpr SwitchBox kSwitchBoxes[] = {{1158, 2},  {1119, 16}, {1157, 17}, {1159, 28},
                                      {1168, 23}, {1163, 25}, {1047, 11}, {1048, 20}};
// This is the echo-canceller panel's list of kept switches with 12, 13 and 15 added.
constexpr int kKeptSwitches[] = {3, 4, 5, 6, 7, 8, 12, 13, 14, 15, 18, 21};
constexpr int kUsbMutes[] = {1059, 1034};
constexpr int kThreeWayMutes[] = {1066, 1060};
constexpr int kUsbToSpeaker[] = {1059};
constexpr int kScopes[] = {1142, 1144, 1145, 1143};
constexpr int kPoints[] = {1069, 1070, 1164, 1165, 1166, 1086, 1072};
constexpr int kRoutes[] = {9, 10, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14};

constexpr int IDC_WAIT_TEXT = 1232;
constexpr UINT ID_LINE_ECHO_CANCELLER = 32628;
constexpr UINT ID_SPEAKER_NR = 32682;

// Everything the diagram is drawn with, for hiding it while the setup is read.
constexpr int kDiagram[] = {
    1077, 1078, 1068, 1149, 1081, 1084, 1085,                    // amplifiers
    1080, 1098, 1082,                                            // status, DSP load, Save
    1155, 1047, 1154, 1157, 1167, 1168, 1150, 1158, 1151, 1119,  // blocks and their boxes
    1152, 1159, 1162, 1163, 1074, 1048,                          //
    1193, 1191, 1192, 1095, 1097,                                // layout switches
    1058, 1031, 1059, 1034, 1066, 1060, 1039, 1040, 1041, 1042,  // mute and select icons
    1035, 1033, 1036, 1038, 1050, 1049, 1043, 1044, 1045, 1046,  // sliders
    1089, 1090,                                                  // USB labels
};
// The line echo canceller and the speaker noise reducer exist for algorithm 518 only.
constexpr int kOnlyFor518[] = {1155, 1047, 1154, 1157};

using K = res::ControlKind;
// These are controls this panel declares itself, each with its kind, including the wait text that
// the refresh hooks use.
constexpr ControlUse kOwnControls[] = {
    {IDC_WAIT_TEXT, K::Text}, {1193, K::GroupBox}, {1077, K::Icon}, {1078, K::Icon}, {1068, K::Icon},
    {1149, K::Icon},          {1081, K::Icon},     {1084, K::Icon}, {1085, K::Icon}, {1155, K::Text},
    {1154, K::Text},          {1167, K::Text},     {1150, K::Text}, {1151, K::Text}, {1152, K::Text},
    {1162, K::Text},          {1074, K::Text},     {1089, K::Text}, {1090, K::Text},
};

// Load and save-as use one filter and save uses another. No title is set here, because
// ApplyPanelSetupSteps sets the window text from the algorithm.
PanelProfile MakeProfile() {
    PanelProfile p;
    p.className = "CMixerDlg";
    p.templateId = CMixerDlg::IDD;
    p.menuId = 152;
    p.algorithms = kAlgorithms;
    p.onLineTip = "    Connected to Device";
    p.offLineTip = "    No Device is connected";
    p.loadFilter = kOrvanelSetupFilter;
    p.saveFilter = kKV210SetupFilter;
    p.saveAsFilter = kOrvanelSetupFilter;
    p.saveTitle = "Mixer-AEC Setup Save";
    p.loadingTitle = "Mixer-AEC Load Save";
    p.setsSampleRate = true;
    p.analogPins = &MixerPins;
    p.dspLoadLabel = 1098;
    p.dspLoadBar = 1100;
    p.cancelRunButton = 1101;
    p.defaultButton = 1051;
    p.saveButton = 1082;
    p.throughRadio = true;
    p.checkBoxesOnTop = kBoxesOnTop;
    p.volumeRows = kRows;
    p.switchBoxes = kSwitchBoxes;
    p.keptSwitches = kKeptSwitches;
    p.agcStageBox = 1159;
    p.agcLabel = 1152;
    p.nrLabel = 1151;
    p.aecLabel = 1150;
    p.useUsbAudioBox = 1095;
    p.usbAudioMutes = kUsbMutes;
    p.threeWayBox = 1097;
    p.threeWayMutes = kThreeWayMutes;
    p.usbToSpeakerMutes = kUsbToSpeaker;
    p.scopes = kScopes;
    p.pointIcons = kPoints;
    p.resetRoutes = kRoutes;
    p.refreshSteps = kRefreshWithDspLoad;
    p.ownControls = kOwnControls;
    return p;
}

}  // namespace

// As with the other panels, the profile is built once, on the first call, before the base is
// constructed.
const PanelProfile& CMixerDlg::TheProfile() {
    static const PanelProfile profile = MakeProfile();
    return profile;
}

CMixerDlg::CMixerDlg(CWnd* parent) : CPanelDlg(TheProfile(), parent) {}

void CMixerDlg::InitPanelBeforeRefresh() {
    // Removing these two menu items matches ShowDiagram hiding the line echo canceller and speaker
    // noise reducer controls for any algorithm but 518.
    if (TheSetup().AlgorithmID == 540) {
        m_Menu.RemoveMenu(ID_LINE_ECHO_CANCELLER, MF_BYCOMMAND);
        m_Menu.RemoveMenu(ID_SPEAKER_NR, MF_BYCOMMAND);
    }
    if (CWnd* wait = GetDlgItem(IDC_WAIT_TEXT)) wait->SetFont(&TheApp().m_HeadingFont, TRUE);
}

void CMixerDlg::InitPanelAfterRefresh() { ResetRunView(); }

// 518 gets its own title; 540, or any other id, gets the TVB-Dect title.
void CMixerDlg::ApplyPanelSetupSteps() {
    SetWindowText(TheSetup().AlgorithmID == 518 ? "Mixer & Echo Canceller" : "Mixer & Echo Canceller for TVB-Dect");
}

// The DSP load timer is killed at the start of every refresh.
void CMixerDlg::OnStatusRefreshStart() { KillTimer(kDspLoadTimer); }

void CMixerDlg::OnStatusOffLine() { SetStatusText("Device is not connected !"); }

// The online look is set first, then the diagram is hidden. Hiding the diagram marks it hidden,
// which OnStatusRefreshEnd checks later.
void CMixerDlg::OnStatusConnecting() {
    ShowOnLineState(true);
    ShowDiagram(false);
    SetDlgItemText(IDC_WAIT_TEXT, "Wait while collecting data from device ...");
    ShowItem(IDC_WAIT_TEXT, true);
    // The text is painted before the long read starts.
    CHIDProtocol::PumpMessages();
}

// For example, if connected is false and the diagram is still shown, nothing changes. If connected
// is false after a connecting step hid the diagram, the code falls through and the diagram comes
// back.
void CMixerDlg::OnStatusRefreshEnd(bool connected) {
    // A unit that went away during the read leaves no hidden diagram behind either.
    if (!connected && !m_bDiagramHidden) return;
    m_StatusLine.SetWindowText("");
    SetDlgItemText(IDC_WAIT_TEXT, "");
    ShowItem(IDC_WAIT_TEXT, false);
    ShowDiagram(true);
}

// The order matters. The blanket show comes first, then the parts only 518 has are hidden again,
// and LayoutUsbAudio runs last, so its choices override the loop for the USB parts.
void CMixerDlg::ShowDiagram(bool show) {
    m_bDiagramHidden = !show;
    for (int id : kDiagram) ShowItem(id, show);
    if (show && TheSetup().AlgorithmID != 518) {
        for (int id : kOnlyFor518) ShowItem(id, false);
    }
    if (show) LayoutUsbAudio();
}

// Icon 1059 is the profile's USB-to-speaker mute.
void CMixerDlg::OnMuteUsbToSpeaker() { ToggleMute(1059); }

// These are the profile's default button, cancel-run button and DSP load label ids, plus the
// USB-to-speaker mute icon.
BEGIN_MESSAGE_MAP(CMixerDlg, CPanelDlg)
    ON_BN_CLICKED(1051, &CMixerDlg::OnDefaultButton)
    ON_BN_CLICKED(1101, &CMixerDlg::OnCancelRun)
    ON_STN_DBLCLK(1098, &CMixerDlg::OnDspLoadDblClk)
    ON_STN_CLICKED(1059, &CMixerDlg::OnMuteUsbToSpeaker)
END_MESSAGE_MAP()

}  // namespace kv
