/*
 * Describes the stereo echo-canceller panel to CPanelDlg. MakeProfile fills one PanelProfile with
 * titles, filters, buttons, block labels and the control tables below, and TheProfile builds it
 * once for all instances. The refresh list kRefresh runs from linking to the program to scaling
 * the DSP load. At each refresh start the panel notes whether the record holds the car algorithm
 * 531. The message map routes the default and cancel-run buttons, the DSP-load double-click and
 * two USB-to-speaker mute clicks.
 */
#include "panels/CStereoAECDlg.h"

#include "app/SetupRecord.h"
#include "panels/PanelTexts.h"
#include "panels/PinLists.h"

namespace kv {

namespace {

constexpr int kAlgorithms[] = {517, 531};
// These seven check boxes are the same seven ids that kSwitchBoxes pairs with switch numbers.
constexpr int kBoxesOnTop[] = {1032, 1037, 1024, 1027, 1030, 1168, 1163};
// The microphone-to-USB slider drives channels 3 and 7.
constexpr VolumeRow kRows[] = {
    {1049, 1047, 2}, {1033, 1031, 4}, {1054, 1050, 5}, {1108, 1107, 1}, {1039, 1064, 0}, {1038, 1034, 3, true, false, 7},
};
constexpr SwitchBox kSwitchBoxes[] = {{1030, 2}, {1027, 16}, {1032, 17}, {1037, 15}, {1024, 28}, {1168, 23}, {1163, 25}};
constexpr int kKeptSwitches[] = {3, 4, 5, 6, 7, 8, 14, 18, 21};
constexpr int kUsbMutes[] = {1107, 1064, 1034};
// The first two entries of kUsbMutes; the message map toggles each of them on a click.
constexpr int kUsbToSpeaker[] = {1107, 1064};
constexpr int kScopes[] = {1142, 1144, 1145, 1143, 1146, 1147, 1149};
constexpr int kPoints[] = {1069, 1070, 1073, 1072, 1075, 1076, 1077};
constexpr int kRoutes[] = {9, 10, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14};

using K = res::ControlKind;
constexpr ControlUse kOwnControls[] = {{1193, K::GroupBox}};
constexpr RefreshStep kRefresh[] = {
    RefreshStep::ConnectProgramLink, RefreshStep::ConnectorInfo, RefreshStep::HardwareConfiguration,
    RefreshStep::WaitForPlaybackDevice, RefreshStep::ReadSetup,  RefreshStep::Resume,
    RefreshStep::DspLoadScale,
};

PanelProfile MakeProfile() {
    PanelProfile p;
    p.className = "CStereoAECDlg";
    p.templateId = CStereoAECDlg::IDD;
    p.menuId = 154;
    p.title = "Stereo Acoustic Echo Canceller";
    p.algorithms = kAlgorithms;
    p.onLineTip = kConnectedToOrvanel;
    p.offLineTip = kNoOrvanelDevice;
    p.loadFilter = kOrvanelSetupFilter;
    p.saveFilter = kOrvanelSetupFilter;
    p.saveAsFilter = kKV210SetupFilter;
    p.saveTitle = "AEC Setup Save";
    p.loadingTitle = "Stereo AEC Loading Setup";
    p.loadEndsWithMirroring = true;
    // The stereo panel looks for the device's audio by these 9 characters.
    p.audioDeviceName = "Orvl KV21";
    p.clearsLoop = true;
    p.analogPins = &StereoEchoCancellerPins;
    // Label 1084 is also the control whose double-click the message map sends to OnDspLoadDblClk.
    p.dspLoadLabel = 1084;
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
    p.usbToSpeakerMutes = kUsbToSpeaker;
    p.scopes = kScopes;
    p.pointIcons = kPoints;
    p.resetRoutes = kRoutes;
    p.refreshSteps = kRefresh;
    p.ownControls = kOwnControls;
    return p;
}

}  // namespace

const PanelProfile& CStereoAECDlg::TheProfile() {
    static const PanelProfile profile = MakeProfile();
    return profile;
}

CStereoAECDlg::CStereoAECDlg(UINT templateId, CWnd* parent) : CPanelDlg(TheProfile(), parent) {
    (void)templateId;  // always 163: the profile's template
}

void CStereoAECDlg::OnStatusRefreshStart() {
    // Recomputed at every refresh start, so a record holding another algorithm changes m_bCar at
    // the next refresh. For the car variant, CheckRadioButton checks the direct-to-far-end button
    // and clears every other radio button between the two ids, including the through button.
    m_bCar = TheSetup().AlgorithmID == 531;
    if (m_bCar) CheckRadioButton(IDC_THROUGH_KV210, IDC_DIRECT_TO_FAR_END, IDC_DIRECT_TO_FAR_END);
}

void CStereoAECDlg::OnMuteUsbLeftToSpeaker() { ToggleMute(1107); }
void CStereoAECDlg::OnMuteUsbRightToSpeaker() { ToggleMute(1064); }

BEGIN_MESSAGE_MAP(CStereoAECDlg, CPanelDlg)
    ON_BN_CLICKED(1040, &CStereoAECDlg::OnDefaultButton)
    ON_BN_CLICKED(1101, &CStereoAECDlg::OnCancelRun)
    ON_STN_DBLCLK(1084, &CStereoAECDlg::OnDspLoadDblClk)
    ON_STN_CLICKED(1107, &CStereoAECDlg::OnMuteUsbLeftToSpeaker)
    ON_STN_CLICKED(1064, &CStereoAECDlg::OnMuteUsbRightToSpeaker)
END_MESSAGE_MAP()

}  // namespace kv
