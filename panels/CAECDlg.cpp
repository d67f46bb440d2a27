/*
 * Builds the profile that the shared panel base is constructed with: template, menu, titles, file
 * filters, control ids and the tables of rows, switches, mutes, scopes and refresh steps. It also
 * overrides the base's hooks for the echo-canceller algorithms. Those hooks load the amplifier
 * pictures, show the far-end delay parts and three-way box only for the algorithms that have them,
 * and set up the channel combo and USB labels by channel count.
 */
#include "panels/CAECDlg.h"

#include "app/CKV210ControlApp.h"
#include "app/SetupRecord.h"
#include "panels/PanelFilters.h"
#include "panels/PinLists.h"
#include "platform/ui/Pictures.h"

namespace kv {

namespace {

// These are the algorithms this panel serves; HasThreeWay narrows them to 514 and 515.
constexpr int kAlgorithms[] = {514, 515, 516, 522, 523, 524};
constexpr int kBoxesOnTop[] = {1032, 1024, 1027, 1030, 1168, 1163};
constexpr VolumeRow kRows[] = {
    {1035, 1058, 2}, {1033, 1031, 4}, {1036, 1059, 1}, {1038, 1034, 3}, {1050, 1066, 6}, {1049, 1060, 5},
};
constexpr SwitchBox kSwitchBoxes[] = {{1030, 2}, {1027, 16}, {1032, 17}, {1024, 28}, {1168, 23}, {1163, 25}};
constexpr int kKeptSwitches[] = {3, 4, 5, 6, 7, 8, 14, 18, 21};
constexpr int kUsbMutes[] = {1059, 1034};
constexpr int kThreeWayMutes[] = {1066, 1060};
constexpr int kUsbToSpeaker[] = {1059};
constexpr int kScopes[] = {1142, 1144, 1145, 1143};
constexpr int kPoints[] = {1069, 1070, 1073, 1072};
constexpr int kRoutes[] = {9, 10, 3, 4, 5, 6, 11, 12, 13, 14};
// The profile takes this array as it stands, so the order of the steps here is the order in which
// the refresh runs them.
constexpr RefreshStep kRefresh[] = {
    RefreshStep::ConnectProgramLink, RefreshStep::WaitForPlaybackDevice, RefreshStep::ReadSetup,
    RefreshStep::Resume,             RefreshStep::DspLoadScale,          RefreshStep::ConnectorInfo,
    RefreshStep::HardwareConfiguration,
};

constexpr UINT ID_ENABLE_FE_DELAY = 32705;
constexpr UINT ID_FE_DELAY_VALUE = 32703;
constexpr UINT ID_MEASURE_FE_DELAY = 32706;
constexpr int IDC_DELAY_BLOCK = 1169;
constexpr int IDC_USE_THREE_WAY = 1097;
constexpr int IDC_CHANNEL = 1141;

// Every table field points at a namespace-scope array with static storage, so the profile never
// holds dangling spans.
PanelProfile MakeProfile() {
    PanelProfile p;
    p.className = "CAECDlg";
    p.templateId = CAECDlg::IDD;
    p.menuId = 150;
    p.title = "Acoustic Echo Canceller";
    p.algorithms = kAlgorithms;
    p.onLineTip = "    Connected to KV210 Device";
    p.offLineTip = "    No KV210 Device is connected";
    p.loadFilter = kOrvanelSetupFilter;
    p.saveFilter = kOrvanelSetupFilter;
    p.saveAsFilter = kOrvanelSetupFilter;
    p.saveTitle = "AEC Setup Save";
    p.loadingTitle = "AEC Loading Setup";
    p.clearsLoop = true;
    p.analogPins = &EchoCancellerPins;
    p.dspLoadLabel = 1081;
    p.dspLoadBar = 1088;
    p.cancelRunButton = 1101;
    p.defaultButton = 1040;
    p.saveButton = 1082;
    p.throughRadio = true;
    p.checkBoxesOnTop = kBoxesOnTop;
    p.volumeRows = kRows;
    p.switchBoxes = kSwitchBoxes;
    p.keptSwitches = kKeptSwitches;
    p.agcStageBox = 1024;
    p.agcLabel = 1063;
    p.nrLabel = 1202;
    p.aecLabel = 1067;
    p.useUsbAudioBox = 1095;
    p.usbAudioMutes = kUsbMutes;
    p.threeWayBox = IDC_USE_THREE_WAY;
    p.threeWayMutes = kThreeWayMutes;
    p.usbToSpeakerMutes = kUsbToSpeaker;
    p.scopes = kScopes;
    p.pointIcons = kPoints;
    p.resetRoutes = kRoutes;
    p.refreshSteps = kRefresh;
    return p;
}

}  // namespace

// A function-local static is built once, on the first call, and C++ makes that first build
// thread-safe. The constructor calls this too, so the profile exists before the base class is
// constructed.
const PanelProfile& CAECDlg::TheProfile() {
    static const PanelProfile profile = MakeProfile();
    return profile;
}

CAECDlg::CAECDlg(CWnd* parent) : CPanelDlg(TheProfile(), parent) {}

bool CAECDlg::HasThreeWay() const {
    const int id = TheSetup().AlgorithmID;
    // Only 514 and 515 have the three-way layout; any other id gives false.
    return id == 514 || id == 515;
}

void CAECDlg::InitPanelBeforeRefresh() {
    if (CWnd* label = GetDlgItem(m_Profile.dspLoadLabel)) label->SetFont(&TheApp().m_SmallBoldFont, TRUE);
    const UINT amplifiers[4] = {136, 147, 139, 148};
    // The loop bound is the icon array's size, four, which matches the four resource ids in order.
    for (std::size_t i = 0; i < m_hAmplifierIcon.size(); ++i) m_hAmplifierIcon[i] = LoadIcon(amplifiers[i], 32, 32);
    // The panel starts on channel 1, which matches the combo being set to its first entry once the
    // title is in place.
    m_nSelectedChannel = 1;
}

void CAECDlg::ApplyPanelSetupSteps() {
    const SetupRecord& r = TheSetup();
    if (r.AlgorithmID != 515) {
        // Only algorithm 515 has the far-end delay.
        ShowItem(IDC_DELAY_BLOCK, false);
        m_Menu.RemoveMenu(ID_ENABLE_FE_DELAY, MF_BYCOMMAND);
        m_Menu.RemoveMenu(ID_FE_DELAY_VALUE, MF_BYCOMMAND);
        m_Menu.RemoveMenu(ID_MEASURE_FE_DELAY, MF_BYCOMMAND);
        // Algorithm 514 keeps the three-way box; every algorithm but 514 and 515 hides it. The
        // early return leaves the menu items below untouched, and for these algorithms they have
        // just been removed.
        if (r.AlgorithmID != 514) ShowItem(IDC_USE_THREE_WAY, false);
        return;
    }
    // Any delay of 1 or more counts as on. For example, a delay of 0 unchecks the enable item,
    // greys the value and measure items, and hides the delay block.
    const bool delayOn = r.FarEndDelay >= 1;
    m_Menu.CheckMenuItem(ID_ENABLE_FE_DELAY, MF_BYCOMMAND | (delayOn ? MF_CHECKED : MF_UNCHECKED));
    m_Menu.EnableMenuItem(ID_FE_DELAY_VALUE, MF_BYCOMMAND | (delayOn ? MF_ENABLED : MF_GRAYED));
    m_Menu.EnableMenuItem(ID_MEASURE_FE_DELAY, MF_BYCOMMAND | (delayOn ? MF_ENABLED : MF_GRAYED));
    ShowItem(IDC_DELAY_BLOCK, delayOn);
}

void CAECDlg::InitPanelAfterTitle() {
    // With one channel the combo is hidden. Otherwise it is set to its first entry, to match
    // m_nSelectedChannel.
    const bool oneChannel = TheSetup().NumChannels == 1;
    if (CComboBox* channel = dynamic_cast<CComboBox*>(GetDlgItem(IDC_CHANNEL))) {
        if (oneChannel) {
            channel->ShowWindow(SW_HIDE);
        } else {
            channel->SetCurSel(0);
        }
    }
    // The "-L" suffix appears only with two channels, because a single channel has no left and
    // right.
    SetDlgItemText(1089, oneChannel ? "From USB" : "From USB-L");
    SetDlgItemText(1090, oneChannel ? "To USB" : "To USB-L");
}

// Icon 1059 is the profile's USB-to-speaker mute.
void CAECDlg::OnMuteUsbToSpeaker() { ToggleMute(1059); }

// These are the same ids the profile gives as the default button, the cancel-run button and the
// DSP load label, plus the USB-to-speaker mute icon.
BEGIN_MESSAGE_MAP(CAECDlg, CPanelDlg)
    ON_BN_CLICKED(1040, &CAECDlg::OnDefaultButton)
    ON_BN_CLICKED(1101, &CAECDlg::OnCancelRun)
    ON_STN_DBLCLK(1081, &CAECDlg::OnDspLoadDblClk)
    ON_STN_CLICKED(1059, &CAECDlg::OnMuteUsbToSpeaker)
END_MESSAGE_MAP()

}  // namespace kv
