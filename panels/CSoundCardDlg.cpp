/*
 * Describes the multi-channel sound-card panel to CPanelDlg and builds its strip layout at
 * start-up. Ten strips, six inputs then four outputs, sit in kStrips in the same order as kRows,
 * so one index reaches both a strip's controls and its volume row. OnInitDialog reads the channel
 * count from the setup record, shows and wires the first N input strips and M output strips, and
 * shrinks the window when N is 2. RowInUse and ReadVolumesFromDevice use the same counts to decide
 * which rows are live and which volumes are read. The Save Setup to Device command asks the device
 * to keep its setup and reports the result.
 */
#include "panels/CSoundCardDlg.h"

#include <algorithm>

#include "app/SetupRecord.h"
#include "link/WireFormat.h"
#include "panels/PanelTexts.h"
#include "panels/PinLists.h"
#include "platform/ui/Pictures.h"

namespace kv {

namespace {

constexpr int kAlgorithms[] = {526, 527, 528, 529};
// Inputs 1 to 6 drive channels 2 to 7; outputs 1 and 3 channel 1, outputs 2 and 4 channel 0.
// Outputs 3 and 4 show the bytes of outputs 1 and 2 and are not stored on their own.
constexpr VolumeRow kRows[] = {
    {1043, 1039, 2, false}, {1044, 1040, 3, false}, {1045, 1041, 4, false},        {1046, 1042, 5, false},
    {1051, 1048, 6, false}, {1053, 1052, 7, false}, {1049, 1047, 1, false},        {1054, 1050, 0, false},
    {1056, 1055, 1, false, false, -1, false},       {1058, 1057, 0, false, false, -1, false},
};
// Each line's slider, mute icon and volume channel equal those of kRows at the same index;
// ReadVolumesFromDevice relies on this when it pairs rows[index] with kStrips[index].
constexpr std::array<SoundCardStrip, 10> kStrips{{
    {1043, 1039, 1109, 1167, 1123, 1069, 1142, 2},
    {1044, 1040, 1081, 1168, 1124, 1070, 1144, 3},
    {1045, 1041, 1085, 1169, 1125, 1073, 1145, 4},
    {1046, 1042, 1113, 1170, 1126, 1072, 1143, 5},
    {1051, 1048, 1088, 1171, 1127, 1075, 1146, 6},
    {1053, 1052, 1094, 1172, 1128, 1076, 1147, 7},
    {1049, 1047, 1110, 1173, 1102, 1071, 1149, 1},
    {1054, 1050, 1079, 1174, 1103, 1074, 1150, 0},
    {1056, 1055, 1084, 1175, 1133, 1077, 1151, 1},
    {1058, 1057, 1112, 1176, 1134, 1078, 1152, 0},
}};

constexpr UINT ID_RECORD_SINGLE_CHANNEL_FILES = 32648;
constexpr UINT ID_PLAY_SINGLE_STEREO_FILE = 32650;
constexpr UINT ID_FILE_FOR_EACH_CHANNEL = 32651;
constexpr UINT ID_SAVE_SETUP_TO_DEVICE = 32655;
constexpr int IDC_RECORD = 1178;
constexpr int IDC_PLAY = 1179;
constexpr int IDC_PAUSE = 1180;
constexpr int IDC_STOP = 1181;
constexpr int IDC_PLAY_AND_RECORD = 1191;
constexpr int IDC_LOOP = 1192;

// The strips' controls, the output files' controls and the transport.
std::vector<ControlUse> OwnControls() {
    using K = res::ControlKind;
    // Ten strips give five entries each, four outputs give four each and the transport gives six,
    // so the list has 72 entries in all.
    std::vector<ControlUse> used;
    for (const SoundCardStrip& s : kStrips) {
        used.insert(used.end(), {{s.amplifier, K::Icon}, {s.jack, K::Icon}, {s.wire, K::Text}, {s.point, K::Icon},
                                 {s.scope, K::OwnerDrawn}});
    }
    for (std::size_t j = 0; j < 4; ++j) {
        used.insert(used.end(), {{CSoundCardDlg::kFileButtons[j], K::PushButton},
                                 {CSoundCardDlg::kFileNames[j], K::Edit},
                                 {CSoundCardDlg::kLeftButtons[j], K::RadioButton},
                                 {CSoundCardDlg::kRightButtons[j], K::RadioButton}});
    }
    for (int id : {IDC_RECORD, IDC_PLAY, IDC_PAUSE, IDC_STOP, IDC_PLAY_AND_RECORD, IDC_LOOP}) {
        used.push_back({id, K::PushButton});
    }
    return used;
}

PanelProfile MakeProfile() {
    PanelProfile p;
    p.className = "CSoundCardDlg";
    p.templateId = CSoundCardDlg::IDD;
    p.menuId = 153;
    p.algorithms = kAlgorithms;
    p.onLineTip = kConnectedToOrvanel;
    p.offLineTip = kNoOrvanelDevice;
    p.loadFilter = kOrvanelSetupFilter;
    p.saveAsFilter = kOrvanelSetupFilter;
    p.saveTitle = "Sound Card Setup Save";
    p.loadingTitle = "SC Loading Setup";
    p.loadEndsWithMirroring = true;
    p.readsPlaybackDevice = false;
    p.clearsLoop = true;
    p.hasSoundCardMixer = false;
    p.analogPins = &SoundCardPins;
    p.volumeRows = kRows;
    p.refreshSteps = kRefreshWithoutDspLoad;
    // Built once on the first call, so the vector outlives MakeProfile and is shared by every
    // later profile build.
    static const std::vector<ControlUse> own = OwnControls();
    p.ownControls = own;
    return p;
}

// Two inputs give two outputs; any other count (0, 1, or 3 to 6) gives four.
int OutputChannelsFor(int inputs) { return inputs == 2 ? 2 : 4; }

}  // namespace

const PanelProfile& CSoundCardDlg::TheProfile() {
    static const PanelProfile profile = MakeProfile();
    return profile;
}

const std::array<SoundCardStrip, 10>& CSoundCardDlg::Strips() { return kStrips; }

CSoundCardDlg::CSoundCardDlg(CWnd* parent) : CPanelDlg(TheProfile(), parent) {}

void CSoundCardDlg::DoDataExchange(CDataExchange* pDX) {
    CPanelDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_RECORD, m_RecordButton);
    DDX_Control(pDX, IDC_PLAY, m_PlayButton);
    DDX_Control(pDX, IDC_PLAY_AND_RECORD, m_PlayRecordButton);
    DDX_Control(pDX, IDC_PAUSE, m_PauseButton);
    DDX_Control(pDX, IDC_STOP, m_StopButton);
}

// Finds the strip with the row's slider. Strips 0 to 5 are inputs and count while their index is
// below the input count; strips 6 to 9 are outputs and count while the index minus 6 is below the
// output count. With two outputs, strip 8 gives 2 < 2, so output 3 is out of use. A slider that
// belongs to no strip is never in use.
bool CSoundCardDlg::RowInUse(const VolumeRow& row) const {
    for (std::size_t i = 0; i < kStrips.size(); ++i) {
        if (kStrips[i].slider != row.slider) continue;
        return i < 6 ? static_cast<int>(i) < m_nInputChannels : static_cast<int>(i) - 6 < m_nOutputChannels;
    }
    return false;
}

void CSoundCardDlg::ShowStrip(const SoundCardStrip& strip) {
    for (int id : {strip.slider, strip.muteIcon, strip.amplifier, strip.jack, strip.wire}) ShowItem(id, true);
}

BOOL CSoundCardDlg::OnInitDialog() {
    // Calls CDialog's own start-up rather than CPanelDlg's, then performs the panel's set-up steps
    // itself in the order below.
    CDialog::OnInitDialog();
    LoadMenu();
    // Playback starts as a file per output, which matches the menu checks set next.
    m_nPlaybackFormat = 2;
    m_Menu.CheckMenuItem(ID_RECORD_SINGLE_CHANNEL_FILES, MF_BYCOMMAND | MF_CHECKED);
    m_Menu.CheckMenuItem(ID_FILE_FOR_EACH_CHANNEL, MF_BYCOMMAND | MF_CHECKED);
    m_Menu.CheckMenuItem(ID_PLAY_SINGLE_STEREO_FILE, MF_BYCOMMAND | MF_UNCHECKED);

    m_OnLineBitmap.LoadBitmap(156);
    m_OffLineBitmap.LoadBitmap(158);
    m_LoopBitmap.LoadBitmap(171);
    m_SingleBitmap.LoadBitmap(174);
    if (CButton* loop = ButtonItem(IDC_LOOP)) loop->SetBitmap(m_SingleBitmap.GetSafeHandle());
    m_StopButton.LoadBitmaps(164, 162, 164, 162);
    m_PauseButton.LoadBitmaps(167, 168, 167, 169);
    m_PlayButton.LoadBitmaps(163, 170, 163, 170);
    m_RecordButton.LoadBitmaps(166, 165, 166, 165);
    m_PlayRecordButton.LoadBitmaps(172, 173, 172, 173);

    AttachSetupControls();
    SetStatusLineFont();
    LoadPanelIcons();
    m_ToolTip.SetParentWindow(this);
    AddControlToolTip(IDC_RECORD, "Record ", "", "");
    AddControlToolTip(IDC_PLAY, "Play ", "", "");
    AddControlToolTip(IDC_PLAY_AND_RECORD, "Play and Record", "", "");
    AddControlToolTip(IDC_LOOP, "Single Play ", "    Click to set Loop Play mode", "");
    AddControlToolTip(IDC_PAUSE, "Puase ", "", "");
    AddControlToolTip(IDC_STOP, "Stop ", "", "");
    m_PauseButton.EnableWindow(FALSE);
    m_StopButton.EnableWindow(FALSE);
    m_RecordButton.EnableWindow(TRUE);
    m_PlayButton.EnableWindow(TRUE);
    m_PlayRecordButton.EnableWindow(TRUE);

    m_nScopeBufferBytes = 2048;
    m_nScopeBuffers = 136;
    m_nTransportMode = 0;
    // The record's count is clamped to 0..6, the number of input strips, so kStrips[i] stays in
    // range. For example, 8 becomes 6 inputs and 4 outputs, while 2 gives 2 inputs and 2 outputs.
    const int inputs = std::clamp<int>(TheSetup().NumChannels, 0, 6);
    m_nInputChannels = inputs;
    m_nOutputChannels = OutputChannelsFor(inputs);

    for (int i = 0; i < m_nInputChannels; ++i) {
        const SoundCardStrip& strip = kStrips[static_cast<std::size_t>(i)];
        ShowStrip(strip);
        CreateScope(strip.scope);
        if (CStatic* point = StaticItem(strip.point)) point->SetIcon(m_hPointIcon[2]);
        ShowItem(strip.point, true);
        m_bInputSelected[static_cast<std::size_t>(i)] = true;
        const std::string n = std::to_string(i + 1);
        AddControlToolTip(static_cast<UINT>(strip.slider), "Input " + n + " Volume", "", "");
        AddControlToolTip(static_cast<UINT>(strip.muteIcon), "Input " + n + " Mute", "", "");
        AddControlToolTip(static_cast<UINT>(strip.point), "Channel is selected for recording.", "Click to cancel selection.", "");
        PrepareSlider(strip.slider);
    }
    // Outputs start at strip 6. This pass only shows them and sets their slider and mute tips;
    // their scopes, points and file controls are added after FillPinLists.
    for (int j = 0; j < m_nOutputChannels; ++j) {
        const SoundCardStrip& strip = kStrips[static_cast<std::size_t>(6 + j)];
        ShowStrip(strip);
        const std::string n = std::to_string(j + 1);
        AddControlToolTip(static_cast<UINT>(strip.slider), "Output " + n + " Volume", "", "");
        AddControlToolTip(static_cast<UINT>(strip.muteIcon), "Output " + n + " Mute", "", "");
        PrepareSlider(strip.slider);
    }
    // Every used channel starts selected, so the selected counts equal the channel counts before
    // FillPinLists runs.
    m_nInputsSelected = m_nInputChannels;
    m_nOutputsSelected = m_nOutputChannels;
    FillPinLists();
    for (int j = 0; j < m_nOutputChannels; ++j) {
        const auto k = static_cast<std::size_t>(j);
        const SoundCardStrip& strip = kStrips[6 + k];
        CreateScope(strip.scope);
        if (CStatic* point = StaticItem(strip.point)) point->SetIcon(m_hPointIcon[3]);
        ShowItem(strip.point, true);
        m_bOutputSelected[k] = true;
        AddControlToolTip(static_cast<UINT>(strip.point), "Channel is selected for playback.", "Click to cancel selection.", "");
        if (CButton* file = ButtonItem(kFileButtons[k])) file->SetIcon(LoadIcon(171, 32, 32));
        ShowItem(kFileButtons[k], true);
        ShowItem(kFileNames[k], true);
    }
    // Output 2 starts on its Right radio button; no other Left or Right button is checked here.
    CheckDlgButton(kRightButtons[1], BST_CHECKED);
    if (m_nInputChannels == 2) CompactForTwoChannels();

    UpdateDeviceStatus();
    SetBlockToolTips();
    RemovePinMenuWithoutConnectorInfo();
    m_AudioWizard.m_strRecordDevice = m_Profile.audioDeviceName;
    m_AudioWizard.m_strPlayDevice = m_Profile.audioDeviceName;
    m_AudioWizard.m_bLoop = false;
    // When connected, the audio wizard waits for the playback device. When offline,
    // ApplySetupToControls fills the controls at once instead.
    if (m_Protocol.IsConnected()) {
        m_AudioWizard.WaitForPlaybackDevice();
    } else {
        ApplySetupToControls();
    }
    m_RouteRequest = {0xF0, 0x06, 0, 0, 0, 0, 0, 0};
    if (!IsEnded() && m_pParent != nullptr) m_pParent->ShowWindow(SW_HIDE);
    return TRUE;
}

// Moves the bottom row up by 0.35 of the old height and cuts the window to 0.65 of it. For
// example, take a 600-pixel window with a 24-pixel back button at top 560: y = 560 − 210 = 350,
// the status line goes to 326, the run progress goes to 350 − 40 = 310, and the window becomes 390
// high. If the back button is missing, nothing moves.
void CSoundCardDlg::CompactForTwoChannels() {
    RECT window{};
    GetWindowRect(&window);
    const int oldHeight = window.bottom - window.top;
    CWnd* back = GetDlgItem(IDC_BACK);
    if (back == nullptr) return;
    RECT b{};
    back->GetWindowRect(&b);
    ScreenToClient(&b);
    const int h = b.bottom - b.top;
    const int y = b.top - static_cast<int>(oldHeight * 0.35);
    // Keeps each control's left edge, width and height and changes only its top; ids that are not
    // found are skipped.
    auto moveTo = [this](int id, int top) {
        CWnd* item = GetDlgItem(id);
        if (item == nullptr) return;
        RECT r{};
        item->GetWindowRect(&r);
        ScreenToClient(&r);
        item->MoveWindow(r.left, top, r.right - r.left, r.bottom - r.top, TRUE);
    };
    // The on-line picture rides with the bottom row, so it stays inside the shorter window.
    for (int id : {IDC_BACK, IDC_RUN_BUTTON, IDC_RECORD, IDC_PLAY, IDC_LOOP, IDC_PLAY_AND_RECORD, IDC_PAUSE, IDC_STOP,
                   IDC_ON_LINE}) {
        moveTo(id, y);
    }
    moveTo(IDC_STATUS_LINE, y - h);
    moveTo(IDC_RUN_PROGRESS, y - static_cast<int>(h * 1.7));
    MoveWindow(window.left, window.top, window.right - window.left, static_cast<int>(oldHeight * 0.65), TRUE);
    Invalidate();
    UpdateWindow();
}

void CSoundCardDlg::OnStatusRefreshStart() { KillTimer(kDspLoadTimer); }

void CSoundCardDlg::ReadSetupFromDevice() { ReadVolumesFromDevice(); }

// Asks the device only for the used input rows and for outputs 1 and 2. Outputs 3 and 4 are never
// asked; with four outputs they copy the mute and position already set on outputs 1 and 2.
void CSoundCardDlg::ReadVolumesFromDevice() {
    const auto& rows = m_Profile.volumeRows;
    auto read = [&](std::size_t index) {
        const VolumeRow& row = rows[index];
        // The strip's volume channel goes into the high byte, so channel 5 sends CMD_GET_VOLUME |
        // 0x0500. In the answer, bit 7 is the mute and the low seven bits are the slider position,
        // 0 to 127; for example, 0xA4 means muted at 36.
        const std::uint32_t answer = m_Protocol.SendCommand(
            static_cast<std::uint16_t>(CMD_GET_VOLUME | kStrips[index].volumeChannel << 8), CHIDProtocol::kDefaultTimeoutMs);
        if (answer == CHIDProtocol::kFailed) {
            // An unanswered read is no volume: the row keeps what the record holds, rather than
            // showing muted at full level and storing that.
            ApplyVolumeRow(row);
            return;
        }
        SetMuted(row.muteIcon, (answer & 0x80) != 0);
        if (CSliderCtrl* slider = SliderItem(row.slider)) slider->SetPos(static_cast<int>(answer & 0x7F));
    };
    for (int k = 0; k < m_nInputChannels; ++k) read(static_cast<std::size_t>(k));
    // Rows 6 and 7 are read whatever the output count, because OutputChannelsFor only ever returns
    // 2 or 4.
    read(6);
    read(7);
    if (m_nOutputChannels == 4) {
        // Outputs 3 and 4 share the channels of outputs 1 and 2.
        for (std::size_t j : {8u, 9u}) {
            // Row 8 copies from row 6 and row 9 from row 7; the slider copy is skipped if either
            // slider is missing.
            const VolumeRow& pair = rows[j - 2];
            SetMuted(rows[j].muteIcon, IsMuted(pair.muteIcon));
            const CSliderCtrl* from = SliderItem(pair.slider);
            if (CSliderCtrl* to = SliderItem(rows[j].slider); to != nullptr && from != nullptr) to->SetPos(from->GetPos());
        }
    }
}

void CSoundCardDlg::OnSaveSetupToDevice() {
    // Every change was sent at once: the device only has to keep its setup.
    if (!m_Protocol.IsConnected()) return;
    // The outcome appears in a message box titled with the profile's save title; when the device
    // is offline the command returns without any message.
    if (m_DeviceSetup.StoreSetupInDevice()) {
        MessageBox("Setup has been successfully saved to the device.    ", m_Profile.saveTitle, MB_ICONINFORMATION);
    } else {
        MessageBox("Setup could not be saved to the device !  ", m_Profile.saveTitle, MB_ICONEXCLAMATION);
    }
}

BEGIN_MESSAGE_MAP(CSoundCardDlg, CPanelDlg)
    ON_COMMAND(ID_SAVE_SETUP_TO_DEVICE, &CSoundCardDlg::OnSaveSetupToDevice)
END_MESSAGE_MAP()

}  // namespace kv
