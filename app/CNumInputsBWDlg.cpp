/*
 * Runs the page where, once the main dialog has chosen an algorithm family, the user picks channel
 * count and bandwidth. The dialog then derives an algorithm id from these choices and the board's
 * limits, programs the device when it runs another algorithm or older firmware, and hands control
 * to the panel loop. OnInitDialog hides the main dialog, shows the on-line state through
 * UpdateDeviceStatus and fills the buttons with ConfigureControls. The click handlers keep the
 * buttons within the limits that Limited reports, and OnNext turns them into an id. Family reads
 * the main dialog's m_nFamily, and ConfigureControls writes it back when the current id belongs to
 * a family.
 */
#include "app/CNumInputsBWDlg.h"

#include "app/AlgorithmTable.h"
#include "app/CAboutDlg.h"
#include "app/CKV210ControlApp.h"
#include "app/CKV210ControlDlg.h"
#include "app/CWinPos.h"
#include "app/PanelLoop.h"
#include "app/PanelTable.h"
#include "app/ProgramLink.h"
#include "app/SetupRecord.h"
#include "app/ShowDeviceIdentification.h"
#include "platform/system/MessagePump.h"
#include "platform/ui/Pictures.h"
#include "platform/ui/ProcessExit.h"

namespace kv {

namespace {

enum Family { kNoiseReduction = 0, kEchoCanceller = 1, kStereo = 2, kMixer = 3, kBeamFormer = 4, kSoundCard = 5 };

constexpr std::uint32_t kSlowDsp = 5506;    // a DSP that runs only the small programs
constexpr std::uint32_t kSlowClockMHz = 108;  // the KV210-S board

// The family an algorithm id belongs to, -1 for none.
int FamilyOf(int id) {
    // Any other id gives -1; ConfigureControls then leaves m_nFamily as it is and sets an empty
    // title.
    switch (id) {
        case 512: case 513: case 520: case 521: return kNoiseReduction;
        case 514: case 515: case 516: case 523: return kEchoCanceller;
        case 517: case 531: return kStereo;
        case 518: case 540: return kMixer;
        case 526: case 527: case 528: case 529: return kSoundCard;
        default: return -1;
    }
}

bool OneOf(int id, std::initializer_list<int> ids) {
    for (int i : ids) {
        if (i == id) return true;
    }
    return false;
}

constexpr const char* kProgramFailed =
    "Program failed to load !  \nYou have to boot the device from its backup:\n    1. Un-power the device.\n"
    "    2. Set the jumper J5 (right to the USB connector).\n    3. Power the device.\n"
    "    4. Remove the jumper J5.\n    5. Push the OK button to close this window.\n"
    "    6. Click the 'Next ->' button again.";

}  // namespace

CNumInputsBWDlg::CNumInputsBWDlg(CKV210ControlDlg* mainDlg) : CDialog(IDD, mainDlg), m_pMainDlg(mainDlg) {}

void CNumInputsBWDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, 1088, m_StatusText);
    DDX_Control(pDX, 1148, m_Connection);
    DDX_Control(pDX, 1087, m_Progress);
}

bool CNumInputsBWDlg::Limited() const {
    // Read live, so each Check on the emulate box 1086 changes later answers, as does
    // ConfigureControls zeroing the configuration.
    return m_HwConfig.clockMHz == kSlowClockMHz || m_HwConfig.dspType == kSlowDsp || Checked(1086);
}

// -1 without a main dialog, which falls to the default case of every family switch.
int CNumInputsBWDlg::Family() const { return m_pMainDlg != nullptr ? m_pMainDlg->m_nFamily : -1; }

void CNumInputsBWDlg::Enable(int id, bool enabled) {
    if (CWnd* item = GetDlgItem(id)) item->EnableWindow(enabled ? TRUE : FALSE);
}

BOOL CNumInputsBWDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (m_pMainDlg != nullptr) m_pMainDlg->ShowWindow(SW_HIDE);

    // Progress and status from setup transfers go to this dialog's own bar and text.
    m_DeviceSetup.m_pProgress = &m_ProgressAdapter;
    m_DeviceSetup.m_pStatusText = &m_StatusAdapter;
    CWinPos().Restore(this, 0, false);
    m_Menu.LoadMenu(149);
    SetMenu(&m_Menu);
    m_hConnected = LoadBitmap(156);
    m_hNotConnected = LoadBitmap(158);
    m_ToolTip.SetParentWindow(this);
    // The choices in the start dialog's size, as the page before this one writes its own.
    for (int id : {1017, 1018, 1086, 1010, 1011, 1015, 1016}) {
        if (CWnd* choice = GetDlgItem(id)) choice->SetFont(&TheApp().m_OptionFont);
    }

    UpdateDeviceStatus();
    // When ConfigureControls refuses the family, the dialog ends at once with kChoosePanelAgain
    // instead of being shown.
    if (!ConfigureControls(true)) EndDialog(kChoosePanelAgain);
    return TRUE;
}

void CNumInputsBWDlg::UpdateDeviceStatus() {
    // Counts as connected only when Connect succeeds and the link then reports open. The tip for
    // 1148 is removed first because AddTool does not replace an existing one.
    m_bConnected = m_Protocol.Connect(kFamilyKV210, false, true) && m_Protocol.IsConnected();
    m_ToolTip.RemoveTool(1148);
    if (m_bConnected) {
        m_Protocol.SendCommand(0x071C, 1000);
        m_Connection.SetBitmap(m_hConnected);
        m_ToolTip.AddTool(1148, {"On Line", "    Connected to Orvanel device"}, kToolTipBackground, kToolTipText);
    } else {
        m_Connection.SetBitmap(m_hNotConnected);
        m_ToolTip.AddTool(1148, {"Off Line", "    No Orvanel device is connected"}, kToolTipBackground, kToolTipText);
    }
}

bool CNumInputsBWDlg::ConfigureControls(bool checkPlatform) {
    // Cleared so Limited and the 192 MHz test in DeriveAlgorithmId see only what this call reads
    // or sets.
    m_HwConfig.dspType = 0;
    m_HwConfig.clockMHz = 0;
    int id = TheSetup().AlgorithmID;
    if (m_bConnected) {
        // Off line the id comes from the saved setup; on line the id the device reports replaces
        // it.
        id = static_cast<int>(m_Protocol.m_algorithmId);
        Enable(1017, false);
        Enable(1018, false);
        // A failed read or any clock other than 108 is taken as model T, with the emulate box
        // offered; only a 108 MHz board selects S and hides the box.
        if (!m_Protocol.ReadHardwareConfiguration(m_HwConfig) || m_HwConfig.clockMHz != 108) {
            GetDlgItem(1086)->ShowWindow(SW_SHOW);
            Check(1018, true);
            Check(1017, false);
        } else {
            GetDlgItem(1086)->ShowWindow(SW_HIDE);
            Check(1017, true);
            Check(1018, false);
        }
    } else {
        Enable(1017, true);
        Enable(1018, true);
        // Off line both models stay selectable with T chosen, and dspType is set to 5507, so the
        // slow-DSP refusals below do not apply.
        CheckRadioButton(1017, 1018, 1018);
        m_HwConfig.dspType = 5507;
    }

    const int family = Family();
    // Checked only on the first fill: a slow DSP refuses mixer and stereo, and returning false
    // makes OnInitDialog end the dialog.
    if (checkPlatform && m_HwConfig.dspType == kSlowDsp) {
        if (family == kMixer) {
            MessageBox("Multi Channel Mixer and Acoustic Echo Canceller can not run on your platform !  ",
                       "Orvanel SDK", MB_ICONINFORMATION);
            return false;
        }
        if (family == kStereo) {
            MessageBox("Stereo Acoustic Echo Canceller can not run on your platform !  ", "Orvanel SDK",
                       MB_ICONINFORMATION);
            return false;
        }
    }
    // When the current id belongs to another family, a default id for the chosen family replaces
    // it, model T taking the larger variant: echo canceller gives 523 with T checked and 514 with
    // S. A family without a case keeps the old id.
    if (checkPlatform && FamilyOf(id) != family) {
        const bool modelT = Checked(1018);
        switch (family) {
            case kNoiseReduction: id = modelT ? 521 : 512; break;
            case kEchoCanceller: id = modelT ? 523 : 514; break;
            case kStereo: id = 531; break;
            case kMixer: id = 518; break;
            case kSoundCard: id = modelT ? 529 : 527; break;
            default: break;
        }
    }
    // Ticked for exactly the ids that DeriveAlgorithmId returns only when Limited is true, so the
    // buttons reproduce the id. For example, 520 ticks it and checks Two Channel and 16 kHz.
    Check(1086, OneOf(id, {512, 514, 520, 526, 527}));
    const bool limited = Limited();

    const int idFamily = FamilyOf(id);
    if (idFamily >= 0 && m_pMainDlg != nullptr) m_pMainDlg->m_nFamily = idFamily;
    switch (idFamily) {
        case kNoiseReduction:
            SetDlgItemText(1010, "Two Channel");
            SetDlgItemText(1011, "Four Channels");
            SetDlgItemText(1015, "8 kHz");
            SetDlgItemText(1016, "16 kHz");
            SetWindowText("Noise Reduction");
            Enable(1015, true);
            Enable(1016, true);
            // A limited board gets only the two-channel button and a full board only the
            // four-channel one.
            Enable(1010, limited);
            Enable(1011, !limited);
            Check(1010, OneOf(id, {512, 520}));
            Check(1011, OneOf(id, {513, 521}));
            Check(1015, OneOf(id, {512, 513}));
            Check(1016, OneOf(id, {520, 521}));
            break;
        case kEchoCanceller:
            SetDlgItemText(1010, "One Channel");
            SetDlgItemText(1011, "Two Channels");
            SetDlgItemText(1015, "8 kHz");
            SetDlgItemText(1016, "16 kHz");
            SetWindowText("Acoustic Echo Canceller");
            Enable(1010, true);
            Enable(1015, true);
            // A second channel and 16 kHz need a board that is not limited.
            Enable(1011, !limited);
            Enable(1016, !limited);
            Check(1010, OneOf(id, {514, 515, 523}));
            Check(1011, id == 516);
            Check(1015, OneOf(id, {514, 515, 516}));
            Check(1016, id == 523);
            break;
        case kStereo:
            SetDlgItemText(1010, "One Channel");
            SetDlgItemText(1011, "Two Channel");
            SetDlgItemText(1015, "8 kHz (Dual Ref)");
            SetDlgItemText(1016, "16 kHz (Single Ref)");
            SetWindowText("Stereo Acoustic Echo Canceller");
            Enable(1010, true);
            Enable(1015, true);
            Enable(1016, true);
            // Stereo offers one channel only, and clears and disables emulate, so Limited falls
            // back to the board's values.
            Enable(1011, false);
            Check(1086, false);
            Enable(1086, false);
            Check(1011, false);
            Check(1010, true);
            Check(1015, id == 517);
            Check(1016, id == 531);
            break;
        case kMixer:
            SetDlgItemText(1010, "Four Channels");
            SetDlgItemText(1011, "Eight Channels");
            SetDlgItemText(1015, "8 kHz");
            SetDlgItemText(1016, "16 kHz");
            SetWindowText("Multi Channel Mixer and Acoustic Echo Canceller");
            Enable(1010, true);
            Enable(1015, true);
            Check(1011, false);
            Check(1016, false);
            Check(1010, true);
            Check(1015, true);
            Enable(1011, false);
            Enable(1016, false);
            Check(1086, false);
            Enable(1086, false);
            break;
        case kSoundCard:
            SetDlgItemText(1010, "Two Channel");
            SetDlgItemText(1011, "Six Channels");
            SetDlgItemText(1015, "8 kHz");
            SetDlgItemText(1016, "16 kHz");
            SetWindowText(OneOf(id, {526, 527}) ? "Stereo Sound Card" : "Multi-Channel Sound Card");
            Enable(1015, true);
            Enable(1016, true);
            Enable(1010, limited);
            Enable(1011, !limited);
            // A limited board ticks the two-channel choice and a full board the six-channel one,
            // whatever the id.
            Check(1010, limited || OneOf(id, {526, 527}));
            Check(1011, !limited || OneOf(id, {528, 529}));
            Check(1015, OneOf(id, {526, 528}));
            Check(1016, OneOf(id, {527, 529}));
            break;
        default: SetWindowText(""); break;
    }
    return true;
}

// Returns 0 when no id applies; a non-empty refusal means the choice is known but not allowed on
// this board. Narrow is tested before wide, so narrow wins if both are ticked.
int CNumInputsBWDlg::DeriveAlgorithmId(std::string& refusal) {
    refusal.clear();
    const bool limited = Limited();
    const bool narrow = Checked(1015);
    const bool wide = Checked(1016);
    switch (Family()) {
        case kNoiseReduction:
            // Example: a limited board at 8 kHz gives 512, and a full board at 16 kHz gives 521.
            if (narrow) return limited ? 512 : 513;
            if (wide) return limited ? 520 : 521;
            return 0;
        case kEchoCanceller:
            if (Checked(1010)) {
                if (narrow) return limited ? 514 : 515;
                if (wide) {
                    if (!limited) return 523;
                    refusal = "Acoustic Echo Canceller at 16kHz bandwidth can not run on your platform !  ";
                }
                return 0;
            }
            if (Checked(1011)) {
                // Two channels need a 192 MHz clock; off line that clock comes from OnNext's model
                // choice.
                if (m_HwConfig.clockMHz != 192) {
                    refusal = "Two Channel Acoustic Echo Canceller can not run on your platform !  ";
                } else if (wide) {
                    refusal = "Two Channel Acoustic Echo Canceller can not run with 16kHz bandwidth !  ";
                } else if (narrow) {
                    return 516;
                }
            }
            return 0;
        case kStereo:
            if (narrow) return 517;
            if (wide) return 531;
            return 0;
        // The mixer has a single id, whatever the buttons show.
        case kMixer: return 518;
        case kSoundCard:
            if (narrow) return limited ? 526 : 528;
            if (wide) return limited ? 527 : 529;
            return 0;
        default: return 0;
    }
}

void CNumInputsBWDlg::OnNext() {
    // Off line no clock was read, so the model button stands in: T as 192 and S as 108, which also
    // makes Limited true for S.
    if (!m_bConnected) m_HwConfig.clockMHz = Checked(1018) ? 192 : 108;
    std::string refusal;
    const int id = DeriveAlgorithmId(refusal);
    if (!refusal.empty()) {
        MessageBox(refusal, "Orvanel SDK", MB_ICONINFORMATION);
        return;
    }
    // No choice made: nothing to set up or program.
    if (id == 0) return;
    m_DeviceSetup.SetAlgorithm(static_cast<std::int16_t>(id));

    // Programs the device only on line, and only when it runs another algorithm or firmware older
    // than the setup's data file version.
    if (m_bConnected && (m_Protocol.m_algorithmId != static_cast<std::uint32_t>(id) ||
                         static_cast<std::uint32_t>(m_Protocol.m_firmwareNumber) < TheSetup().DataFileVersion)) {
        m_StatusText.ShowWindow(SW_SHOW);
        UpdateWindow();
        // On failure the dialog stays on this page with the recovery steps shown, so Next can be
        // pressed again.
        if (!m_DeviceSetup.ProgramFirmware("")) {
            MessageBox(kProgramFailed, "Orvanel SDK", MB_ICONEXCLAMATION);
            m_StatusText.ShowWindow(SW_HIDE);
            return;
        }
        m_Protocol.Connect(kFamilyKV210, false, true);
    }
    // Bandwidth 1 stands for 8 kHz and 2 for anything else.
    TheSetup().Bandwidth = Checked(1015) ? 1 : 2;
    RunPanels();
}

void CNumInputsBWDlg::RunPanels() {
    PanelLoopSteps steps;
    steps.beforeChoice = [this] {
        PumpPendingMessages();
        // Before each choice pending messages are handled and the buttons refilled without the
        // platform check, so no refusal box or default id replaces the setup's current id.
        ConfigureControls(false);
    };
    steps.algorithmId = [] { return static_cast<int>(TheSetup().AlgorithmID); };
    steps.beforeOpen = [](CDialog&) {
        // The channel count comes from the algorithm table for the setup's id; an id not in the
        // table keeps the old count.
        if (const AlgorithmInfo* info = FindAlgorithm(TheSetup().AlgorithmID)) TheSetup().NumChannels = info->numChannels;
    };
    steps.setOpenPanel = [this](CDialog* panel) {
        // While no panel is open, the main dialog's front window is this dialog, so its
        // CloseFrontWindow closes this page.
        if (m_pMainDlg != nullptr) m_pMainDlg->m_pOpenPanel = panel != nullptr ? panel : this;
    };
    steps.afterPanel = [this] { UpdateDeviceStatus(); };
    RunPanelLoop(ThePanelTable(), this, steps);
    m_StatusText.ShowWindow(SW_HIDE);
}

void CNumInputsBWDlg::OnBack() {
    // Saves the position before ending with 1; OnDestroy saves it again as the window goes.
    CWinPos().Save(this);
    EndDialog(1);
}

// Cancel exits the whole program instead of returning to the main dialog.
void CNumInputsBWDlg::OnCancel() { ExitProgram(0); }

void CNumInputsBWDlg::OnDestroy() { CWinPos().Save(this); }

void CNumInputsBWDlg::OnAbout() {
    CAboutDlg about;
    about.DoModal();
}

void CNumInputsBWDlg::OnDeviceInformation() { ShowDeviceIdentification(TheProgramLink()); }

LRESULT CNumInputsBWDlg::OnDeviceEvent(WPARAM, LPARAM code) {
    // Only device changes refresh the status; other event codes are ignored.
    if (code == DEVICE_EVENT_DEVICE_CHANGED) UpdateDeviceStatus();
    return 0;
}

LRESULT CNumInputsBWDlg::OnAudioUpdate(WPARAM value, LPARAM what) {
    // wParam carries a pointer to an int, read only during handling: code 1 sets the range 0..n
    // and shows the bar, 2 hides it, and 3 moves it. A null pointer still lets code 1 show the
    // bar.
    const int* number = reinterpret_cast<const int*>(value);
    switch (what) {
        case 1:
            if (number != nullptr) m_Progress.SetRange32(0, *number);
            m_Progress.ShowWindow(SW_SHOW);
            break;
        case 2: m_Progress.ShowWindow(SW_HIDE); break;
        case 3:
            if (number != nullptr) m_Progress.SetPos(*number);
            break;
        default: break;
    }
    return 0;
}

void CNumInputsBWDlg::OnEmulate() {
    const int family = Family();
    // Ticking emulate narrows the choices as a limited board would: noise reduction and echo
    // canceller get the first channel button only, echo canceller also 8 kHz only, and sound card
    // two channels only.
    if (Checked(1086)) {
        if (family == kNoiseReduction || family == kEchoCanceller) {
            Check(1010, true);
            Check(1011, false);
            Enable(1010, true);
            Enable(1011, false);
        }
        if (family == kEchoCanceller) {
            Check(1015, true);
            Check(1016, false);
            Enable(1015, true);
            Enable(1016, false);
        }
        if (family == kSoundCard) {
            Enable(1010, true);
            Enable(1011, false);
            Check(1010, true);
            Check(1011, false);
        }
        return;
    }
    // Unticking reopens the second channel and 16 kHz buttons, and moves noise reduction and sound
    // card to the larger channel count, the only one a full board offers.
    Enable(1011, true);
    Enable(1016, true);
    if (family == kNoiseReduction) {
        Check(1010, false);
        Check(1011, true);
        Enable(1010, false);
    }
    if (family == kSoundCard) {
        Enable(1010, false);
        Enable(1011, true);
        Check(1010, false);
        Check(1011, true);
    }
}

void CNumInputsBWDlg::OnModelS() {
    // Model S clears and disables emulate; noise reduction and echo canceller fall back to the
    // first channel button and 8 kHz, with the others disabled.
    Check(1086, false);
    Enable(1086, false);
    const int family = Family();
    if (family == kNoiseReduction || family == kEchoCanceller) {
        Check(1010, true);
        Check(1011, false);
        Enable(1011, false);
        Check(1015, true);
        Check(1016, false);
        Enable(1016, false);
    }
}

void CNumInputsBWDlg::OnModelT() {
    // Model T reopens emulate, the second channel and 16 kHz; noise reduction moves to the larger
    // channel count as on a full board.
    Enable(1086, true);
    Enable(1011, true);
    Enable(1016, true);
    if (Family() == kNoiseReduction) {
        Check(1010, false);
        Check(1011, true);
        Enable(1010, false);
    }
}

void CNumInputsBWDlg::OnFirstChannels() {
    // For the echo canceller, one channel makes 16 kHz possible again, but only on a board that is
    // not limited.
    if (Family() == kEchoCanceller && !Limited()) Enable(1016, true);
}

void CNumInputsBWDlg::OnSecondChannels() {
    // Two echo-canceller channels force 8 kHz, matching the refusal of 16 kHz for two channels in
    // DeriveAlgorithmId.
    if (Family() == kEchoCanceller) {
        Check(1015, true);
        Check(1016, false);
        Enable(1016, false);
    }
}

void CNumInputsBWDlg::OnFirstBandwidth() {
    // For the echo canceller, choosing 8 kHz makes the second channel possible again, but only on
    // a board that is not limited.
    if (Family() == kEchoCanceller && !Limited()) Enable(1011, true);
}

void CNumInputsBWDlg::OnSecondBandwidth() {
    // 16 kHz for the echo canceller forces one channel, for the same reason as OnSecondChannels.
    if (Family() == kEchoCanceller) {
        Check(1010, true);
        Check(1011, false);
        Enable(1011, false);
    }
}

BEGIN_MESSAGE_MAP(CNumInputsBWDlg, CDialog)
    ON_WM_DESTROY()
    ON_BN_CLICKED(1008, &CNumInputsBWDlg::OnBack)
    ON_BN_CLICKED(1005, &CNumInputsBWDlg::OnNext)
    ON_COMMAND(32603, &CNumInputsBWDlg::OnAbout)
    ON_COMMAND(32602, &CNumInputsBWDlg::OnDeviceInformation)
    ON_MESSAGE(WM_DEVICE_EVENT, &CNumInputsBWDlg::OnDeviceEvent)
    ON_MESSAGE(WM_AUDIO_UPDATE, &CNumInputsBWDlg::OnAudioUpdate)
    ON_BN_CLICKED(1086, &CNumInputsBWDlg::OnEmulate)
    ON_BN_CLICKED(1017, &CNumInputsBWDlg::OnModelS)
    ON_BN_CLICKED(1018, &CNumInputsBWDlg::OnModelT)
    ON_BN_CLICKED(1010, &CNumInputsBWDlg::OnFirstChannels)
    ON_BN_CLICKED(1011, &CNumInputsBWDlg::OnSecondChannels)
    ON_BN_CLICKED(1015, &CNumInputsBWDlg::OnFirstBandwidth)
    ON_BN_CLICKED(1016, &CNumInputsBWDlg::OnSecondBandwidth)
END_MESSAGE_MAP()

}  // namespace kv
