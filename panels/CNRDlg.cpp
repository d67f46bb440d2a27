/*
 * Describes the noise-reduction panel to the shared CPanelDlg frame and adds a few hooks of its
 * own. MakeProfile fills one PanelProfile with the template, menu, titles, file filters, buttons
 * and the control-id tables below. TheProfile builds it once, and the constructor hands that
 * single instance to CPanelDlg. Before the first refresh the panel measures its window, hides its
 * point icons and resets its level bars; after the title it sets the test points; at each refresh
 * start it stops the DSP-load timer.
 */
#include "panels/CNRDlg.h"

#include <iterator>

#include "panels/PanelTexts.h"
#include "panels/PinLists.h"

namespace kv {

namespace {

constexpr int kAlgorithms[] = {512, 513, 520, 521};
constexpr int kBoxesOnTop[] = {1219, 1220, 1221, 1222, 1149};
// Each row's first two numbers are a volume slider and its mute icon; the mute icons of the last
// four rows (1107, 1064, 1060, 1065) are exactly the ones kUsbMutes lists.
constexpr VolumeRow kRows[] = {
    {1121, 1122, 2, false}, {1038, 1062, 4, false}, {1043, 1066, 5, false}, {1044, 1111, 6, false},
    {1108, 1107, 1, false}, {1039, 1064, 0, false}, {1037, 1060, 3, false}, {1040, 1065, 7, false},
};
constexpr SwitchBox kSwitchBoxes[] = {{1149, 25}};
// These four boxes plus switch box 1149 are exactly the entries of kBoxesOnTop.
constexpr int kNrLevelBoxes[] = {1219, 1220, 1221, 1222};
constexpr int kUsbMutes[] = {1107, 1064, 1060, 1065};
constexpr int kScopes[] = {1142, 1144};
constexpr int kPoints[] = {1069, 1070, 1073, 1072, 1075, 1076, 1116, 1117};
// Eight bars, the same count as kPoints; kOwnControls declares each one as a vertical progress
// control, and InitPanelBeforeRefresh sets them up and hides them.
constexpr int kLevelBars[] = {1137, 1139, 1138, 1140, 1141, 1145, 1143, 1146};
constexpr int kRoutes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
constexpr int IDC_COLOR_FILTER_BLOCK = 1147;

using K = res::ControlKind;
constexpr ControlUse kOwnControls[] = {
    {IDC_COLOR_FILTER_BLOCK, K::Text}, {1137, K::ProgressVertical}, {1139, K::ProgressVertical},
    {1138, K::ProgressVertical},       {1140, K::ProgressVertical}, {1141, K::ProgressVertical},
    {1145, K::ProgressVertical},       {1143, K::ProgressVertical}, {1146, K::ProgressVertical},
};

PanelProfile MakeProfile() {
    PanelProfile p;
    p.className = "CNRDlg";
    p.templateId = CNRDlg::IDD;
    p.menuId = 151;
    p.title = "Noise Reduction";
    p.algorithms = kAlgorithms;
    p.onLineTip = kConnectedToOrvanel;
    p.offLineTip = kNoOrvanelDevice;
    p.loadFilter = kKV210SetupFilter;
    p.saveFilter = kOrvanelSetupFilter;
    p.saveAsFilter = kKV210SetupFilter;
    p.saveTitle = "Noise Reduction Setup Save";
    p.loadingTitle = "NR Loading Setup";
    p.loadEndsWithMirroring = true;
    p.setsSampleRate = true;
    p.hasSoundCardMixer = false;
    p.analogPins = &NoiseReductionPins;
    p.cancelRunButton = 1086;
    p.defaultButton = 1041;
    p.saveButton = 1082;
    p.checkBoxesOnTop = kBoxesOnTop;
    p.checksBoxesAtStart = true;
    p.volumeRows = kRows;
    p.switchBoxes = kSwitchBoxes;
    p.nrLevelBoxes = kNrLevelBoxes;
    p.useUsbAudioBox = 1120;
    p.usbAudioMutes = kUsbMutes;
    p.scopes = kScopes;
    p.pointIcons = kPoints;
    p.resetRoutes = kRoutes;
    p.refreshSteps = kRefreshWithoutDspLoad;
    p.ownControls = kOwnControls;
    return p;
}

}  // namespace

// A function-local static, so the profile is built on the first call and every panel object shares
// that one instance.
const PanelProfile& CNRDlg::TheProfile() {
    static const PanelProfile profile = MakeProfile();
    return profile;
}

CNRDlg::CNRDlg(CWnd* parent) : CPanelDlg(TheProfile(), parent) {}

void CNRDlg::InitPanelBeforeRefresh() {
    RECT window{};
    GetWindowRect(&window);
    m_nDialogHeight = window.bottom - window.top;
    m_nDialogWidth = window.right - window.left;
    if (CWnd* block = GetDlgItem(IDC_COLOR_FILTER_BLOCK)) {
        RECT r{};
        block->GetWindowRect(&r);
        m_nColorFilterHeight = r.bottom - r.top;
    }
    if (CWnd* back = GetDlgItem(IDC_BACK)) back->GetClientRect(&m_rcBackButton);
    m_bFourChannelLayout = true;
    // kPoints has eight entries, matching the eight record and play flags it indexes here.
    for (std::size_t i = 0; i < std::size(kPoints); ++i) {
        ShowItem(kPoints[i], false);
        m_bRecordPoint[i] = false;
        m_bPlayPoint[i] = false;
    }
    for (int id : kLevelBars) {
        auto* bar = dynamic_cast<CProgressCtrl*>(GetDlgItem(id));
        if (bar == nullptr) continue;
        bar->SetRange32(56, 90);
        bar->SetPos(0);
        bar->SetBarColor(RGB(255, 0, 0));
        bar->ShowWindow(SW_HIDE);
    }
}

void CNRDlg::InitPanelAfterTitle() { m_TestPoints = {3, 4, 5, 6, 11, 12, 13, 14}; }

// Stops the DSP-load timer when a refresh begins; this profile's refresh steps are the set named
// without a DSP load.
void CNRDlg::OnStatusRefreshStart() { KillTimer(kDspLoadTimer); }

BEGIN_MESSAGE_MAP(CNRDlg, CPanelDlg)
    ON_BN_CLICKED(1041, &CNRDlg::OnDefaultButton)
    ON_BN_CLICKED(1086, &CNRDlg::OnCancelRun)
END_MESSAGE_MAP()

}  // namespace kv
