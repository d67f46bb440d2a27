/*
 * Runs the start dialog, the program's main window, through two pages. Page 1 chooses between a
 * new setup, continuing from the device's setup and loading a setup file; page 2 chooses the
 * algorithm family and opens the setup page on top. The connection bitmap and tooltip are kept
 * current from kernel device changes and from other instances' codes, with presence checks
 * suppressed while m_bBusy marks a transfer or a programming run. Transfers run inside
 * WithoutDeviceChanges, which holds device notices off for their length and checks presence once
 * afterwards. Continuing or loading ends in RunMainLoop, which steps through the panels of the
 * record's algorithm, and Exit on page 1 saves the automatic setup file.
 */
#include "app/CKV210ControlDlg.h"

#include <cstdio>
#include <filesystem>

#include "app/CAboutDlg.h"
#include "app/CKV210ControlApp.h"
#include "app/CNumInputsBWDlg.h"
#include "app/CWinPos.h"
#include "app/PanelLoop.h"
#include "app/PanelTable.h"
#include "app/PathSettings.h"
#include "app/ProgramLink.h"
#include "app/SetupFileBoxes.h"
#include "app/SetupRecord.h"
#include "app/SetupTransferHold.h"
#include "app/ShowDeviceIdentification.h"
#include "platform/system/Clock.h"
#include "platform/system/DeviceChangeMonitor.h"
#include "platform/system/DeviceChangeNotice.h"
#include "platform/system/DeviceEventReceiver.h"
#include "platform/system/InstanceSocketFolder.h"
#include "platform/system/MessagePump.h"
#include "platform/system/PromptService.h"
#include "platform/ui/Pictures.h"

namespace kv {

namespace {

constexpr const char* kHeading = "Orvanel SDK – please select one of the following options:";
constexpr const char* kNext = "Next -->";
constexpr const char* kProgrammingWarning = "Do not disconnect the device while programming !";
constexpr const char* kSetupFilter = "Orvanel SDK Setup files (*.psf)|*.psf|All Files (*.*)|*.*||";
// Page-2 radios in the order OnNext numbers families: index 0 is noise reduction (1004), and index
// 4 is 1003, the radio of the beam-former id 519.
constexpr int kRadios[] = {1004, 1000, 1001, 1002, 1003, 1006};

// The product ids of the main model line; other units may be of the family that can be loaded
// with this line's firmware.
bool IsMainModelLine(std::uint32_t productId) {
    // Units with other product ids are asked in LoadSetupAndContinue whether to take the main
    // line's firmware.
    switch (productId) {
        case 24: case 25: case 26: case 27: case 29: case 32767: return true;
        default: return false;
    }
}

// The page-2 radio that stands for an algorithm id (0 for none).
int RadioOfAlgorithm(int id) {
    // Page 2's check follows the record's algorithm; an unlisted id such as 530 or 0 leaves every
    // radio unchecked.
    switch (id) {
        case 512: case 513: case 520: case 521: return 1004;
        case 514: case 515: case 516: case 523: return 1000;
        case 517: case 531: return 1001;
        case 518: case 540: return 1002;
        case 519: return 1003;
        case 526: case 527: case 528: case 529: return 1006;
        default: return 0;
    }
}

// The file name without folder or extension, for the error boxes.
std::string FileTitle(const std::string& path) { return std::filesystem::path(path).stem().string(); }

}  // namespace

CKV210ControlDlg::CKV210ControlDlg(CWnd* parent) : CDialog(IDD, parent) {}

CKV210ControlDlg::~CKV210ControlDlg() {
    // Clears the registration only while it still points at this dialog.
    if (TheApp().m_pMainWnd == this) TheApp().m_pMainWnd = nullptr;
}

void CKV210ControlDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, 1102, m_Heading);
    DDX_Control(pDX, 1088, m_StatusText);
    DDX_Control(pDX, 1148, m_Connection);
    DDX_Control(pDX, 1005, m_Next);
    DDX_Control(pDX, 1008, m_Back);
    DDX_Control(pDX, 1087, m_Progress);
}

BOOL CKV210ControlDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    TheApp().m_pMainWnd = this;
    CWinPos().Restore(this, 0, false);

    m_Menu.LoadMenu(149);
    SetMenu(&m_Menu);
    HICON icon = LoadIcon(128);
    SetIcon(icon, TRUE);
    SetIcon(icon, FALSE);

    m_hConnected = LoadBitmap(156);
    m_hNotConnected = LoadBitmap(158);
    m_ToolTip.SetParentWindow(this);

    CKV210ControlApp& app = TheApp();
    m_Heading.SetFont(&app.m_HeadingFont);
    for (int id : kRadios) {
        if (CWnd* radio = GetDlgItem(id)) radio->SetFont(&app.m_OptionFont);
    }

    // Device changes from the kernel (or the simulated device) and codes from other instances.
    m_pDeviceChanges = app.m_bKernelDeviceEvents ? std::make_unique<DeviceChangeMonitor>(m_hWnd)
                                                 : std::make_unique<DeviceChangeMonitor>(m_hWnd, UniqueFd());
    m_pDeviceEvents = std::make_unique<DeviceEventReceiver>(
        m_hWnd, app.m_strInstanceFolder.empty() ? DefaultInstanceSocketFolder() : app.m_strInstanceFolder);

    m_pOpenPanel = nullptr;
    m_bBusy = false;
    m_nPage = 1;
    // The first connect happens here, before the setup object gets its progress and status hooks.
    UpdateDeviceStatus();
    m_DeviceSetup.m_pProgress = &m_ProgressAdapter;
    m_DeviceSetup.m_pStatusText = &m_StatusAdapter;

    // The automatic setup file; a missing one leaves the initial record.
    m_DeviceSetup.LoadSetupFile("", false);

    // Page 1 opens with its first choice, Start a new setup, checked.
    CheckRadioButton(1000, 1002, 1000);
    ShowPage(1);
    return TRUE;
}

BOOL CKV210ControlDlg::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_MOUSEMOVE) {
        POINT point = msg->pt;
        // Tooltips are hit-tested in client coordinates.
        ScreenToClient(&point);
        m_LastMouse = point;
        m_ToolTip.ShowToolTip(point);
    } else if (msg->message == WM_MOUSELEAVE) {
        m_ToolTip.PointerLeft();
    }
    return CDialog::PreTranslateMessage(msg);
}

void CKV210ControlDlg::SetStatusToolTip(UINT id, const std::string& line1, const std::string& line2,
                                        const std::string& line3) {
    // The first line is always kept, empty or not; the later lines only when they are not empty.
    std::vector<std::string> lines{line1};
    if (!line2.empty()) lines.push_back(line2);
    if (!line3.empty()) lines.push_back(line3);
    m_ToolTip.RemoveTool(id);
    // The old tool is removed first, so all-empty text leaves no tooltip at all.
    if (!(line1 + line2 + line3).empty()) m_ToolTip.AddTool(id, lines, kToolTipBackground, kToolTipText);
}

void CKV210ControlDlg::UpdateDeviceStatus() {
    CHIDProtocol& link = TheProgramLink();
    const bool connected = link.Connect(kFamilyKV210, false, true) && link.IsConnected();
    if (connected) {
        link.SendCommand(0x071C, 1000);
        ShowOnLineState(true);
        m_strDeniedNode.clear();
        return;
    }
    ShowOnLineState(false);
    if (link.m_accessDenied && link.m_openPath != m_strDeniedNode) {
        // Said once per node: the status refreshes after every panel and device change.
        m_strDeniedNode = link.m_openPath;
        std::fprintf(stderr,
                     "kv210control: %s is present but may not be opened by this user; "
                     "see \"Device access\" in README.md for the udev rule.\n",
                     link.m_openPath.c_str());
    }
}

void CKV210ControlDlg::ShowOnLineState(bool onLine) {
    m_Connection.SetBitmap(onLine ? m_hConnected : m_hNotConnected);
    if (onLine) {
        SetStatusToolTip(1148, "On Line", "    Connected to Orvanel Device", "");
    } else {
        SetStatusToolTip(1148, "Off Line", "    No Orvanel Device is connected", "");
    }
}

void CKV210ControlDlg::ShowPage(int page) {
    m_nPage = page;
    m_Heading.SetWindowText(kHeading);
    if (page == 1) {
        SetWindowText("Orvanel SDK - 1");
        SetDlgItemText(1000, "Start a new setup");
        SetDlgItemText(1001, "Continue from current setup");
        SetDlgItemText(1002, "Load setup and continue");
        SetDlgItemText(1008, "Exit");
        // Page 1 shows only the first three radios, relabelled; page 2 reuses the same three with
        // algorithm names.
        for (int id : {1004, 1003, 1006}) GetDlgItem(id)->ShowWindow(SW_HIDE);
        for (int id : {1000, 1001, 1002}) GetDlgItem(id)->ShowWindow(SW_SHOW);
        return;
    }
    SetWindowText("Orvanel SDK - 2");
    SetDlgItemText(1000, "Acoustic Echo Canceller");
    SetDlgItemText(1001, "Stereo Acoustic Echo Canceller (Dual Reference)");
    SetDlgItemText(1002, "Multi Channel Mixer and Acoustic Echo Canceller");
    SetDlgItemText(1008, "<-- Back");
    const int checked = RadioOfAlgorithm(TheSetup().AlgorithmID);
    for (int id : kRadios) {
        GetDlgItem(id)->ShowWindow(SW_SHOW);
        // Every radio is set explicitly, so a check left over from page 1 does not carry into page
        // 2.
        CheckDlgButton(id, id == checked ? BST_CHECKED : BST_UNCHECKED);
    }
}

template <class F>
bool CKV210ControlDlg::WithoutDeviceChanges(F&& transfer) {
    // m_bBusy is saved and restored, so a nested transfer does not clear it early and only the
    // outermost one checks presence afterwards.
    const bool wasBusy = m_bBusy;
    m_bBusy = true;
    bool ok = false;
    {
        // The hold lives only for the transfer and reports presence through ShowOnLineState.
        const SetupTransferHold hold(*this, TheProgramLink(), [this](bool present) { ShowOnLineState(present); });
        ok = transfer();
    }
    m_bBusy = wasBusy;
    if (!m_bBusy) CheckDevicePresence();
    return ok;
}

void CKV210ControlDlg::OnNext() {
    if (m_nPage == 2) {
        for (int i = 0; i < 6; ++i) {
            // The last checked radio in kRadios order wins; with none checked, m_nFamily keeps its
            // previous value.
            if (IsDlgButtonChecked(kRadios[i]) == BST_CHECKED) m_nFamily = i;
        }
        // Family 4 is radio 1003, the radio of id 519.
        if (m_nFamily == 4) {
            MessageBox("Will be available soon !  ", "Orvanel SDK", MB_ICONINFORMATION);
            return;
        }
        CWinPos().Save(this);
        CNumInputsBWDlg page(this);
        // While the page is modal, m_pOpenPanel lets CloseFrontWindow and device-change notices
        // reach it.
        m_pOpenPanel = &page;
        page.DoModal();
        m_pOpenPanel = nullptr;
        UpdateDeviceStatus();
        CWinPos().Restore(this, SW_SHOWNORMAL, false);
        return;
    }
    // On page 1, Start a new setup goes to page 2; the other two choices lead into the panel loop.
    const bool continueSetup = IsDlgButtonChecked(1001) == BST_CHECKED;
    const bool loadSetup = IsDlgButtonChecked(1002) == BST_CHECKED;
    if (!continueSetup && !loadSetup) {
        ShowPage(2);
        return;
    }
    m_Next.SetWindowText("Wait ...");
    m_Next.EnableWindow(FALSE);
    if (continueSetup) {
        CHIDProtocol& link = TheProgramLink();
        // Upgrades only when a connected device runs a known algorithm whose data file is newer
        // than its firmware, such as firmware 5 against data version 6.
        if (m_DeviceSetup.SetAlgorithm(static_cast<std::int16_t>(link.m_algorithmId)) &&
            static_cast<std::uint32_t>(link.m_firmwareNumber) < TheSetup().DataFileVersion) {
            m_Heading.SetWindowText("Orvanel SDK – Upgrading firmware version");
            ShowWindow(SW_SHOW);
            m_StatusText.SetWindowText(kProgrammingWarning);
            m_StatusText.ShowWindow(SW_SHOW);
            WithoutDeviceChanges([this] {
                // The device's setup is read first so the update writes it back after programming,
                // and it is stored only when the update succeeds. The lambda returns true whatever
                // happened.
                m_DeviceSetup.LoadSetupFromDevice();
                if (m_DeviceSetup.UpdateDevice()) m_DeviceSetup.StoreSetupInDevice();
                return true;
            });
            m_StatusText.ShowWindow(SW_HIDE);
        }
    } else if (!LoadSetupAndContinue()) {
        RestoreStartPage();
        return;
    }
    RunMainLoop();
    RestoreStartPage();
}

void CKV210ControlDlg::RestoreStartPage() {
    m_Heading.SetWindowText(kHeading);
    m_Next.SetWindowText(kNext);
    m_Next.EnableWindow(TRUE);
}

void CKV210ControlDlg::RunMainLoop() {
    m_Heading.SetWindowText("Orvanel SDK – loading setup from device ...");
    PanelLoopSteps steps;
    steps.algorithmId = [] { return static_cast<int>(TheSetup().AlgorithmID); };
    steps.setOpenPanel = [this](CDialog* panel) { m_pOpenPanel = panel; };
    steps.afterPanel = [this] { UpdateDeviceStatus(); };
    const PanelLoopResult result = RunPanelLoop(ThePanelTable(), this, steps);
    // Any end other than NoPanel just returns; NoPanel gets an explanation box instead.
    if (result.end != PanelLoopEnd::NoPanel) return;
    // 1023 is the algorithm id this message treats as a device started from backup.
    if (TheProgramLink().m_algorithmId == 1023) {
        MessageBox("This device is started from Backup.\n\rEither start a new setup or load a setup file.  ",
                   "Orvanel SDK", MB_ICONINFORMATION);
    } else {
        MessageBox("This device is not loaded with any setup.\n\rEither start a new setup or load a setup from "
                   "the 'File' menu.  ",
                   "Orvanel SDK", MB_ICONINFORMATION);
    }
    ShowWindow(SW_SHOW);
}

bool CKV210ControlDlg::LoadSetupAndContinue() {
    CHIDProtocol& link = TheProgramLink();
    // Only a unit outside the main model line that connects as the other family is asked;
    // declining closes the device and returns false.
    if (!IsMainModelLine(link.m_productId) && link.Connect(kFamilyKV520, false, true)) {
        const int answer = MessageBox(
            "An KV520 is conneted.   \nDo you want to load it with one of the KV210 SDK firmwares?  ",
            "Orvanel SDK", MB_YESNO | MB_ICONQUESTION);
        if (answer != IDYES) {
            link.CloseDevice();
            m_Next.SetWindowText(kNext);
            m_Next.EnableWindow(TRUE);
            return false;
        }
    }
    FileDialogRequest request;
    request.open = true;
    request.defaultExt = ".psf";
    request.initialName = ThePathSettings().LastLoadFile;
    request.filter = kSetupFilter;
    // Created before the dialog so that the dialog can open there.
    CDeviceSetup::PrepareSetupsFolder();
    std::string path;
    // Cancelling the dialog returns false, and the caller restores the start page.
    if (!Prompts().FileDialog(m_hWnd, request, path)) return false;

    m_StatusText.SetWindowText(kProgrammingWarning);
    m_StatusText.ShowWindow(SW_SHOW);
    // The work below lets no events through: the line is drawn now, over what the file dialog
    // left, or the user sees it only once the work is over.
    UpdateWindow();
    bool loaded = false;
    // Parse failure, transfer failure and success all end with the status line hidden again.
    if (m_DeviceSetup.LoadSetupFile(path, false) != 1) {
        MessageBox("Can't load setup " + FileTitle(path), kSetupBoxTitle, MB_ICONEXCLAMATION);
    } else if (WithoutDeviceChanges([this] { return m_DeviceSetup.UpdateDevice(); })) {
        // Stored only after a successful update; the store's own result is not checked.
        m_DeviceSetup.StoreSetupInDevice();
        UpdateDeviceStatus();
        loaded = true;
    } else {
        MessageBox("Can't load setup " + FileTitle(path) + " to your device", kSetupBoxTitle, MB_ICONEXCLAMATION);
    }
    m_StatusText.ShowWindow(SW_HIDE);
    return loaded;
}

void CKV210ControlDlg::OnLoadSetup() { LoadSetupAndContinue(); }

void CKV210ControlDlg::OnSaveSetupAs() {
    FileDialogRequest request;
    request.open = false;
    request.defaultExt = ".psf";
    request.initialName = ThePathSettings().LastSaveFile;
    request.filter = kSetupFilter;
    CDeviceSetup::PrepareSetupsFolder();
    std::string path;
    if (!Prompts().FileDialog(m_hWnd, request, path)) return;
    SaveChosenSetupFile(m_DeviceSetup, *this, path);
}

void CKV210ControlDlg::OnDeviceInformation() { ShowDeviceIdentification(TheProgramLink()); }

void CKV210ControlDlg::OnAbout() {
    CAboutDlg about;
    about.DoModal();
}

void CKV210ControlDlg::OnBack() {
    if (m_nPage == 2) {
        ShowPage(1);
        return;
    }
    // Exit from page 1 saves the record to the automatic file, which OnInitDialog loads on the
    // next start.
    m_DeviceSetup.SaveSetupFile("");
    EndDialog(1);
}

void CKV210ControlDlg::CloseFrontWindow() {
    // A modal panel takes the close when one is open, otherwise the start dialog itself.
    CDialog* front = m_pOpenPanel != nullptr ? m_pOpenPanel : this;
    front->SendMessage(WM_CLOSE, 0, 0);
}

void CKV210ControlDlg::OnDestroy() {
    if (TheApp().m_pMainWnd == this) TheApp().m_pMainWnd = nullptr;
    CWinPos().Save(this);
    // Both event sources are released during destruction, after the position is saved.
    m_pDeviceEvents.reset();
    m_pDeviceChanges.reset();
}

LRESULT CKV210ControlDlg::OnDeviceChange(WPARAM event, LPARAM) {
    // Notices during a transfer are dropped; WithoutDeviceChanges checks presence once when the
    // transfer ends.
    if (m_bBusy) return TRUE;
    if (event != DBT_DEVNODES_CHANGED && event != DBT_DEVICEARRIVAL && event != DBT_DEVICEREMOVECOMPLETE) return TRUE;
    // The check pumps messages, so another notice can arrive inside it: it is answered by one
    // more check when this one ends, not by a nested one.
    if (m_bInDeviceChange) {
        m_bCheckAgain = true;
        return TRUE;
    }
    m_bInDeviceChange = true;
    do {
        m_bCheckAgain = false;
        // Each round waits 200 ms and pumps pending messages before checking presence.
        CurrentClock().SleepFor(std::chrono::milliseconds(200));
        PumpPendingMessages();
        CheckDevicePresence();
    } while (m_bCheckAgain && !m_bBusy);
    m_bInDeviceChange = false;
    return TRUE;
}

void CKV210ControlDlg::CheckDevicePresence() {
    CHIDProtocol& link = TheProgramLink();
    // Nothing changes while presence matches the link's open state, for example present and open,
    // or absent and closed.
    if (link.IsDevicePresent(kFamilyKV210) == link.m_open) return;
    UpdateDeviceStatus();
    // The open panel is told by a posted message, so it handles the change after the current
    // message ends.
    if (m_pOpenPanel != nullptr) m_pOpenPanel->PostMessage(WM_DEVICE_EVENT, 0, DEVICE_EVENT_DEVICE_CHANGED);
}

LRESULT CKV210ControlDlg::OnDeviceEvent(WPARAM, LPARAM code) {
    switch (code) {
        // Codes from other instances: exit ends the dialog, and programming start and end set and
        // clear m_bBusy so device notices are ignored in between.
        case DEVICE_EVENT_EXIT: EndDialog(0); break;
        case DEVICE_EVENT_PROGRAMMING_STARTED: m_bBusy = true; break;
        case DEVICE_EVENT_PROGRAMMING_ENDED:
            m_bBusy = false;
            UpdateDeviceStatus();
            break;
        default: break;
    }
    return 0;
}

BEGIN_MESSAGE_MAP(CKV210ControlDlg, CDialog)
    ON_WM_DESTROY()
    ON_MESSAGE(WM_DEVICECHANGE, &CKV210ControlDlg::OnDeviceChange)
    ON_MESSAGE(WM_DEVICE_EVENT, &CKV210ControlDlg::OnDeviceEvent)
    ON_BN_CLICKED(1005, &CKV210ControlDlg::OnNext)
    ON_BN_CLICKED(1008, &CKV210ControlDlg::OnBack)
    ON_COMMAND(32600, &CKV210ControlDlg::OnLoadSetup)
    ON_COMMAND(32601, &CKV210ControlDlg::OnSaveSetupAs)
    ON_COMMAND(32602, &CKV210ControlDlg::OnDeviceInformation)
    ON_COMMAND(32603, &CKV210ControlDlg::OnAbout)
END_MESSAGE_MAP()

}  // namespace kv
