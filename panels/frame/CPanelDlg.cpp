// The panel frame: construction, opening, tool tips, the frame's menu commands and the endings.
#include "panels/frame/CPanelDlg.h"

#include <algorithm>

#include "app/CAboutDlg.h"
#include "app/CKV210ControlApp.h"
#include "app/CKV210ControlDlg.h"
#include "app/CRegHelper.h"
#include "app/PanelLoop.h"
#include "app/PathSettings.h"
#include "app/ProgramLink.h"
#include "app/SetupRecord.h"
#include "app/ShowDeviceIdentification.h"
#include "panels/frame/DiagramControls.h"
#include "panels/frame/PinLists.h"
#include "panels/wizard/WizardDriver.h"
#include "platform/ui/Pictures.h"
#include "platform/ui/ProcessExit.h"

namespace kv {

namespace {

// These are the colours of every tip AddControlToolTip adds: a pale yellow background with dark
// text.
constexpr COLORREF kTipBackground = RGB(255, 255, 170);
constexpr COLORREF kTipText = RGB(0, 40, 40);

}  // namespace

// The profile chooses the dialog template. m_pParent is the window hidden once the panel has
// opened and shown again by OnBack and EndForAnotherAlgorithm.
CPanelDlg::CPanelDlg(const PanelProfile& profile, CWnd* parent)
    : CDialog(profile.templateId, parent), m_pParent(parent), m_Profile(profile) {}

CPanelDlg::~CPanelDlg() = default;

// This is a linear search of the created scopes by control id. It returns nullptr for an id that
// has no scope, including one whose Create failed in CreateScope.
COSCView* CPanelDlg::Scope(int id) {
    for (const auto& scope : m_Scopes) {
        if (scope->GetDlgCtrlID() == id) return scope.get();
    }
    return nullptr;
}

void CPanelDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kStatusLine, m_StatusLine);
    DDX_Control(pDX, kOnLinePicture, m_OnLine);
    DDX_Control(pDX, kRunProgress, m_RunProgress);
    DDX_Control(pDX, kAnalogPinList, m_PinListAnalog);
    DDX_Control(pDX, kDigitalPinList, m_PinListDigital);
    // Only a profile with a DSP load meter binds the label and bar, so other templates need not
    // have those ids.
    if (m_Profile.HasDspLoad()) {
        DDX_Control(pDX, m_Profile.dspLoadLabel, m_DspLoad.m_Label);
        DDX_Control(pDX, m_Profile.dspLoadBar, m_DspLoad.m_Bar);
    }
}

BOOL CPanelDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (m_Profile.readsPlaybackDevice) ReadPlaybackDeviceSetting();
    if (m_Profile.clearsLoop) m_AudioWizard.m_bLoop = false;
    // The menu must be loaded before the DSP load items are unchecked and the pin item is removed
    // further down, since both act on m_Menu.
    LoadMenu();
    m_OnLineBitmap.LoadBitmap(156);
    m_OffLineBitmap.LoadBitmap(158);
    AttachSetupControls();
    m_AudioWizard.m_strRecordDevice = m_Profile.audioDeviceName;
    if (m_Profile.setsSampleRate) m_AudioWizard.m_nSampleRate = static_cast<int>(TheSetup().SampleRate);
    SetStatusLineFont();
    // The boxes lie on their block labels.
    for (int id : m_Profile.checkBoxesOnTop) {
        // An id that is not found as a button is skipped.
        if (CButton* box = ButtonItem(id)) {
            box->BringWindowToTop();
            if (m_Profile.checksBoxesAtStart) box->SetCheck(BST_CHECKED);
        }
    }
    if (m_Profile.throughRadio) CheckDlgButton(aec::kThroughUnit, BST_CHECKED);
    m_nRunState = 0;
    InitPanelBeforeRefresh();
    LoadPanelIcons();
    m_ToolTip.SetParentWindow(this);
    // The sizes are set before the scopes are created, because each scope is reset with 2048 * 136
    // / 2 = 139264.
    m_nScopeBufferBytes = 2048;
    m_nScopeBuffers = 136;
    for (int id : m_Profile.scopes) CreateScope(id);
    // Each record row's slider gets the range 0 to 24 with ticks every 3, which gives nine marks.
    for (const RecordRow& row : m_Profile.recordRows) PrepareSlider(row.slider);
    FillPinLists();
    if (m_Profile.HasDspLoad()) {
        // The DSP load meter starts off, with both its menu items unchecked, scale 1, the meter
        // hidden and the bar red.
        m_DspLoad.m_nDspLoadMode = DspLoadMeter::kOff;
        m_Menu.CheckMenuItem(ID_MAX_DSP_LOAD, MF_BYCOMMAND | MF_UNCHECKED);
        m_Menu.CheckMenuItem(ID_INSTANT_DSP_LOAD, MF_BYCOMMAND | MF_UNCHECKED);
        m_DspLoad.SetScale(1);
        m_DspLoad.Hide();
        m_DspLoad.m_Bar.SetBarColor(RGB(255, 0, 0));
    }

    UpdateDeviceStatus();
    InitPanelAfterRefresh();
    SetBlockToolTips();
    RemovePinMenuWithoutConnectorInfo();
    // A unit already connected gets the profile's reset routes. Without a connection,
    // ApplySetupToControls runs instead.
    if (m_Protocol.IsConnected()) {
        ResetRoutes();
    } else {
        ApplySetupToControls();
    }
    if (m_Profile.title != nullptr) SetWindowText(m_Profile.title);
    InitPanelAfterTitle();
    // The route request is primed with the command's two header bytes and zeros. SendRoute
    // rebuilds it whole for each route anyway.
    m_RouteRequest = {0xF0, 0x06, 0, 0, 0, 0, 0, 0};
    // A panel that ended while it opened has shown the window that runs the panels again.
    if (!IsEnded() && m_pParent != nullptr) m_pParent->ShowWindow(SW_HIDE);
    return TRUE;
}

void CPanelDlg::ReadPlaybackDeviceSetting() {
    const CRegHelper key(kSettingsKey, HKEY_CURRENT_USER);
    // The playback device read here also becomes the wizard's monitor device.
    key.QueryStringValue(kPlaybackDeviceValue, m_strPlaybackDevice);
    m_AudioWizard.m_strMonitorDevice = m_strPlaybackDevice;
}

void CPanelDlg::LoadMenu() {
    m_Menu.LoadMenu(m_Profile.menuId);
    SetMenu(&m_Menu);
}

void CPanelDlg::AttachSetupControls() {
    m_DeviceSetup.m_pProgress = &m_ProgressAdapter;
    m_DeviceSetup.m_pStatusText = &m_StatusAdapter;
}

void CPanelDlg::SetStatusLineFont() {
    m_StatusLine.SetFont(&TheApp().m_SmallBoldFont, TRUE);
    m_StatusLine.SetWindowText("");
}

void CPanelDlg::LoadPanelIcons() {
    const UINT points[4] = {145, 146, 143, 144};
    // The loop runs m_hPointIcon.size() times over a table of four icon ids, so the array must not
    // hold more than four.
    for (std::size_t i = 0; i < m_hPointIcon.size(); ++i) m_hPointIcon[i] = LoadIcon(points[i], 32, 32);
    m_hMutedIcon = LoadIcon(184, 32, 32);
    m_hUnmutedIcon = LoadIcon(185, 32, 32);
}

void CPanelDlg::CreateScope(int id) {
    auto scope = std::make_unique<COSCView>();
    // A scope whose window fails to create is dropped, and the rest start hidden.
    if (scope->Create(this, id) == 0) return;
    scope->Reset(m_nScopeBufferBytes * m_nScopeBuffers / 2, 0);
    scope->ShowWindow(SW_HIDE);
    m_Scopes.push_back(std::move(scope));
}

void CPanelDlg::PrepareSlider(int id) {
    CSliderCtrl* slider = SliderItem(id);
    if (slider == nullptr) return;
    // Ticks every 3 over 0 to 24. Arrow keys move the slider by 1 and page keys by 4.
    slider->SetRange(0, 24, FALSE);
    slider->SetPos(0);
    slider->SetTicFreq(3);
    slider->SetLineSize(1);
    slider->SetPageSize(4);
}

void CPanelDlg::FillPinLists() {
    // Both lists are hidden and emptied first, so a refill never doubles their lines.
    m_PinListAnalog.ShowWindow(SW_HIDE);
    m_PinListDigital.ShowWindow(SW_HIDE);
    m_PinListAnalog.ResetContent();
    m_PinListDigital.ResetContent();
    const int channels = TheSetup().NumChannels;
    // Analog lines come only from a profile that gives a pin function, which is called with the
    // record's channel count.
    if (m_Profile.analogPins != nullptr) {
        for (const std::string& line : AnalogPinLines(m_Profile.analogPins(channels))) m_PinListAnalog.AddString(line);
    }
    for (const std::string& line : DigitalPinLines()) m_PinListDigital.AddString(line);
}

void CPanelDlg::RemovePinMenuWithoutConnectorInfo() {
    if (m_bNoConnectorInfo) m_Menu.RemoveMenu(ID_SHOW_CONNECTOR_PINS, MF_BYCOMMAND);
}

BOOL CPanelDlg::PreTranslateMessage(MSG* msg) {
    // Each mouse move records the screen point and asks the tip control with the client point. The
    // message still goes on to CDialog below.
    if (msg->message == WM_MOUSEMOVE) {
        m_ptMouse = msg->pt;
        POINT client = msg->pt;
        ScreenToClient(&client);
        m_ToolTip.ShowToolTip(client);
    } else if (msg->message == WM_MOUSELEAVE) {
        // A tip drawn on the panel goes with the pointer, and comes back when it does.
        m_ToolTip.PointerLeft();
    }
    return CDialog::PreTranslateMessage(msg);
}

void CPanelDlg::AddControlToolTip(UINT id, std::string line1, std::string line2, std::string line3) {
    std::vector<std::string> lines{line1};
    if (!line2.empty()) lines.push_back(line2);
    if (!line3.empty()) lines.push_back(line3);
    // The old tip of the id is always removed first, so a call with three empty lines just clears
    // it. line1 is kept even when empty: for "", "x", "" the tool gets the lines {"", "x"}.
    m_ToolTip.RemoveTool(id);
    if (!(line1 + line2 + line3).empty()) m_ToolTip.AddTool(id, lines, kTipBackground, kTipText);
}

void CPanelDlg::SetStatusText(const std::string& text) {
    m_StatusLine.SetWindowText(text);
    m_StatusLine.ShowWindow(SW_SHOW);
}

// Controls by id.

CStatic* CPanelDlg::StaticItem(int id) const { return dynamic_cast<CStatic*>(GetDlgItem(id)); }
CButton* CPanelDlg::ButtonItem(int id) const { return dynamic_cast<CButton*>(GetDlgItem(id)); }
CSliderCtrl* CPanelDlg::SliderItem(int id) const { return dynamic_cast<CSliderCtrl*>(GetDlgItem(id)); }

bool CPanelDlg::IsMuted(int muteIcon) const {
    const CStatic* icon = StaticItem(muteIcon);
    // Muted means the icon shows m_hMutedIcon now. A missing control counts as unmuted.
    return icon != nullptr && icon->GetIcon() == m_hMutedIcon;
}

void CPanelDlg::SetMuted(int muteIcon, bool muted) {
    if (CStatic* icon = StaticItem(muteIcon)) icon->SetIcon(muted ? m_hMutedIcon : m_hUnmutedIcon);
}

void CPanelDlg::ClickItem(int id) {
    CWnd* item = GetDlgItem(id);
    const auto control = reinterpret_cast<LPARAM>(item != nullptr ? item->m_hWnd : nullptr);
    // BN_CLICKED is sent synchronously, with the control's handle or null, so the button's handler
    // runs before this returns, as it would for a user click.
    SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(id), BN_CLICKED), control);
}

bool CPanelDlg::MenuChecked(UINT command) const {
    const UINT state = m_Menu.GetMenuState(command, MF_BYCOMMAND);
    // An item that is not on the menu reads as unchecked.
    return state != MENU_NOT_FOUND && (state & MF_CHECKED) != 0;
}

// Routes.

void CPanelDlg::ConnectPoints(std::uint8_t source, std::uint8_t destination) {
    RememberRoute(source, destination);
    SendRoute(source, destination);
}

void CPanelDlg::RememberRoute(std::uint8_t source, std::uint8_t destination) {
    // Kept also while the unit is away: it is what the unit must carry when it comes back.
    std::erase_if(m_RoutesSet, [&](const auto& route) { return route.second == destination; });
    m_RoutesSet.emplace_back(source, destination);
}

bool CPanelDlg::SendRoute(std::uint8_t source, std::uint8_t destination) {
    // This returns false when the unit is not connected or when SendReceive reports -1. The answer
    // overwrites m_RouteRequest.
    if (!m_Protocol.IsConnected()) return false;
    // Built whole each time: a request that kept bytes of an earlier answer would route wrongly.
    const std::array<std::uint8_t, 8> request{0xF0, 0x06, 0, 0, 0, 0, source, destination};
    m_RouteRequest = request;
    return m_Protocol.SendReceive(request, m_RouteRequest, CHIDProtocol::kDefaultTimeoutMs) != -1;
}

void CPanelDlg::ResetRoutes() {
    bool reached = true;
    // Every reset point is routed to itself and remembered. One failed send marks the reset as
    // unreached, but the loop still sends the remaining points.
    for (int point : m_Profile.resetRoutes) {
        const auto p = static_cast<std::uint8_t>(point);
        RememberRoute(p, p);
        if (!SendRoute(p, p)) reached = false;
    }
    // A reset the unit did not get (it was away) stays owed: a unit that comes back without
    // restarting still carries the routes of the run or choice that ended meanwhile.
    if (reached) m_RoutesSet.clear();
}

void CPanelDlg::RouteRunAgain() {
    bool reached = true;
    // Every remembered route is sent again in order, and a failure does not stop the remaining
    // sends.
    for (const auto& [source, destination] : m_RoutesSet) {
        if (!SendRoute(source, destination)) reached = false;
    }
    // A reset owed since the unit was away is paid once every point has its own signal back.
    const bool onlyOwnSignals = std::all_of(m_RoutesSet.begin(), m_RoutesSet.end(),
                                            [](const auto& route) { return route.first == route.second; });
    if (reached && onlyOwnSignals) m_RoutesSet.clear();
}

// Runs.

bool CPanelDlg::RunInProgress() const {
    // Either engine flag being nonzero counts as a run in progress.
    return m_AudioWizard.m_bMicRunning.load() != 0 || m_AudioWizard.m_bSpeakerRunning.load() != 0;
}

// Endings.

void CPanelDlg::StoreAndSaveLastSetup() {
    // The controls are stored into the record before the file is written, so the file holds the
    // panel's last values.
    StoreControlsToSetup();
    m_DeviceSetup.SaveSetupFile("");
}

void CPanelDlg::OnCancel() {
    // A run still going on is ended first, so its recording is a whole file. A choice is dropped
    // as Cancel drops it: the unit must not go on carrying a playback it has routed already.
    if (RunInProgress()) {
        StopAudioRun();
    } else if (HasWizard()) {
        RunPlan(PlanCancelRun(Context()));
    }
    StoreAndSaveLastSetup();
    // ExitProgram runs only after the setup has been saved.
    ExitProgram(0);
}

void CPanelDlg::OnBack() {
    if (RunInProgress()) StopAudioRun();
    StoreAndSaveLastSetup();
    if (m_pParent != nullptr) m_pParent->ShowWindow(SW_SHOW);
    // EndDialog returns 1, which tells the caller that the user went back.
    EndDialog(1);
}

// Unlike OnBack, this neither stores nor saves the setup, and it ends with kChoosePanelAgain
// instead of 1.
void CPanelDlg::EndForAnotherAlgorithm() {
    if (RunInProgress()) StopAudioRun();
    if (m_pParent != nullptr) m_pParent->ShowWindow(SW_SHOW);
    EndDialog(kChoosePanelAgain);
}

LRESULT CPanelDlg::OnDeviceEvent(WPARAM, LPARAM code) {
    // Only the device-changed code refreshes the status; other codes are ignored.
    if (code == DEVICE_EVENT_DEVICE_CHANGED) UpdateDeviceStatus();
    return 0;
}

// Menu commands of the frame.

void CPanelDlg::OnShowConnectorPins() {
    // The menu's check mark is the only record of whether the pins are shown, so the toggle reads
    // the next state from it.
    const bool show = !MenuChecked(ID_SHOW_CONNECTOR_PINS);
    m_Menu.CheckMenuItem(ID_SHOW_CONNECTOR_PINS, MF_BYCOMMAND | (show ? MF_CHECKED : MF_UNCHECKED));
    m_PinListAnalog.ShowWindow(show ? SW_SHOW : SW_HIDE);
    m_PinListDigital.ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CPanelDlg::OnDeviceInformation() { ShowDeviceIdentification(TheProgramLink()); }

void CPanelDlg::OnAbout() {
    CAboutDlg about;
    about.DoModal();
}

void CPanelDlg::OnDefaultButton() {
    // Enter while the wizard is choosing points or running must not load a setup under it.
    if (m_nRunState != 0) return;
    OnLoadSetup();
}

BEGIN_MESSAGE_MAP(CPanelDlg, CDialog)
    ON_COMMAND(ID_LOAD_SETUP, &CPanelDlg::OnLoadSetup)
    ON_COMMAND(ID_SAVE_SETUP_AS, &CPanelDlg::OnSaveSetupAs)
    ON_COMMAND(ID_DEVICE_INFORMATION, &CPanelDlg::OnDeviceInformation)
    ON_COMMAND(ID_SHOW_CONNECTOR_PINS, &CPanelDlg::OnShowConnectorPins)
    ON_COMMAND(ID_ABOUT, &CPanelDlg::OnAbout)
    ON_COMMAND(ID_SELECT_PLAYBACK_DEVICE, &CPanelDlg::OnSelectPlaybackDevice)
    ON_COMMAND(ID_MAX_DSP_LOAD, &CPanelDlg::OnMaxDspLoad)
    ON_COMMAND(ID_INSTANT_DSP_LOAD, &CPanelDlg::OnInstantDspLoad)
    ON_BN_CLICKED(kBackButton, &CPanelDlg::OnBack)
    ON_BN_CLICKED(kSaveButton, &CPanelDlg::OnSave)
    ON_BN_CLICKED(kRunButton, &CPanelDlg::OnRunButton)
    ON_COMMAND(ID_RECORD_INPUTS, &CPanelDlg::OnRecordInputs)
    ON_COMMAND(ID_RECORD_OUTPUTS, &CPanelDlg::OnRecordOutputs)
    ON_COMMAND(ID_MONITOR, &CPanelDlg::OnMonitor)
    ON_COMMAND(ID_NR_MONITOR, &CPanelDlg::OnMonitor)
    ON_COMMAND(ID_PLAY_TO_OUTPUTS, &CPanelDlg::OnPlayToOutputs)
    ON_COMMAND(ID_PLAY_TO_INPUTS_RECORD_OUTPUTS, &CPanelDlg::OnPlayToInputsRecordOutputs)
    ON_COMMAND(ID_PLAY_TO_INPUTS_MONITOR_OUTPUTS, &CPanelDlg::OnPlayToInputsMonitorOutputs)
    ON_COMMAND(ID_PLAY_TO_AUDIO_DEVICE, &CPanelDlg::OnPlayToAudioDevice)
    ON_MESSAGE(WM_AUDIO_FINISHED, &CPanelDlg::OnAudioFinished)
    ON_MESSAGE(WM_AUDIO_UPDATE, &CPanelDlg::OnAudioUpdate)
    ON_MESSAGE(WM_AUDIO_PLAYED, &CPanelDlg::OnAudioPlayed)
    ON_MESSAGE(WM_DEVICE_EVENT, &CPanelDlg::OnDeviceEvent)
    ON_WM_TIMER()
END_MESSAGE_MAP()

void CPanelDlg::RunBlockDialogOn(DiagramControls& diagram, int blockLabel, int checkBox,
                                 const std::function<void()>& run) {
    // The block's label is disabled while the dialog runs and enabled again after. The looks are
    // then redrawn and the check box is brought back on top of the label it lies on.
    diagram.Enable(blockLabel, false);
    run();
    diagram.Enable(blockLabel, true);
    UpdateDiagramLooks();
    diagram.BringToTop(checkBox);
}

}  // namespace kv
