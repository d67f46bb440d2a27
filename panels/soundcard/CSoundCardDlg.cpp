// The sound-card panel: its profile, its own opening sequence, the two-channel compaction, the
// volumes read from the unit, Save Setup to the Device and the message map.
#include "panels/soundcard/CSoundCardDlg.h"

#include <algorithm>

#include "app/SetupRecord.h"
#include "link/WireFormat.h"
#include "panels/diagram/PanelTexts.h"
#include "panels/frame/PinLists.h"
#include "panels/soundcard/SoundCardControls.h"
#include "panels/soundcard/SoundCardTips.h"
#include "panels/soundcard/SoundCardTransport.h"
#include "panels/diagram/VolumeWords.h"
#include "platform/ui/Pictures.h"

namespace kv {

namespace sc = soundcard;

namespace {

// Static storage, so the profile's algorithms outlive every panel that reads them.
constexpr int kAlgorithms[] = {526, 527, 528, 529};
// One row a strip, in strip order. Outputs 3 and 4 show the bytes of outputs 1 and 2 and are not
// stored on their own.
constexpr auto kRows = [] {
    // One RecordRow per entry of sc::kChannelRows, so kRows can be indexed by strip.
    auto rows = RecordRowsOf(sc::kChannelRows);
    // kFirstOutput + 2 and + 3 are outputs 3 and 4 in strip order. Only their stored flags change.
    for (int strip : {sc::kFirstOutput + 2, sc::kFirstOutput + 3}) rows[static_cast<std::size_t>(strip)].stored = false;
    return rows;
}();

// Everything the shared frame reads to run this panel: ids, tips, file filters, load and refresh
// behaviour, analog pins, record rows and its own controls.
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
    p.recordRows = kRows;
    // These refresh steps go with OnStatusRefreshStart, which kills kDspLoadTimer when a refresh
    // begins.
    p.refreshSteps = kRefreshWithoutDspLoad;
    p.ownControls = sc::NamedSoundCardControls();
    p.blockLabelKind = res::ControlKind::EtchedFrame;
    return p;
}

}  // namespace

// A function-local static, built on the first call and shared by every panel of this class. The
// reference the constructor passes therefore outlives the panel.
const PanelProfile& CSoundCardDlg::TheProfile() {
    static const PanelProfile profile = MakeProfile();
    return profile;
}

// TheProfile() runs before CPanelDlg is built, so the base gets a finished profile. m_Diagram
// takes the sound-card drawing followers.
CSoundCardDlg::CSoundCardDlg(CWnd* parent) : CPanelDlg(TheProfile(), parent), m_Diagram(*this, sc::DrawingFollowers()) {}

// Binds the five transport buttons to their CBitmapButton members after the base's own exchange.
void CSoundCardDlg::DoDataExchange(CDataExchange* pDX) {
    CPanelDlg::DoDataExchange(pDX);
    DDX_Control(pDX, sc::kRecordButton, m_RecordButton);
    DDX_Control(pDX, sc::kPlayButton, m_PlayButton);
    DDX_Control(pDX, sc::kPlayAndRecordButton, m_PlayRecordButton);
    DDX_Control(pDX, sc::kPauseButton, m_PauseButton);
    DDX_Control(pDX, sc::kStopButton, m_StopButton);
}

// A row is in use only if its slider belongs to a strip in use, and a slider in no strip (s < 0)
// never is. Inputs count while s < m_nInputChannels, and outputs while their offset from
// kFirstOutput is below m_nOutputChannels. Example: with two outputs, strip kFirstOutput + 3 gives
// 3 < 2, false.
bool CSoundCardDlg::RowInUse(const RecordRow& row) const {
    const int s = sc::StripOfSlider(row.slider);
    if (s < 0) return false;
    return sc::IsOutput(s) ? s - sc::kFirstOutput < m_nOutputChannels : s < m_nInputChannels;
}

// strip indexes sc::Strips() directly and is not range-checked here.
void CSoundCardDlg::ShowStrip(int strip) {
    const sc::Strip& s = sc::Strips()[static_cast<std::size_t>(strip)];
    for (int id : {s.slider, s.muteIcon, s.amplifier, s.jack, s.wire}) m_Diagram.Show(id, true);
}

// Calls CDialog's OnInitDialog rather than CPanelDlg's, so the steps below stand in for the
// frame's opening sequence.
BOOL CSoundCardDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    LoadMenu();
    // Playback starts as a file per output, and the menu checks are set to match: mono files for
    // recording, a file for each channel, no single stereo file.
    m_nPlaybackFormat = sc::kFilePerChannel;
    m_Menu.CheckMenuItem(sc::ID_RECORD_MULTI_MONO_FILES, MF_BYCOMMAND | MF_CHECKED);
    m_Menu.CheckMenuItem(sc::ID_SELECT_FILE_FOR_EACH_CHANNEL, MF_BYCOMMAND | MF_CHECKED);
    m_Menu.CheckMenuItem(sc::ID_PLAY_SINGLE_STEREO_FILE, MF_BYCOMMAND | MF_UNCHECKED);

    m_OnLineBitmap.LoadBitmap(156);
    m_OffLineBitmap.LoadBitmap(158);
    m_LoopBitmap.LoadBitmap(171);
    m_SingleBitmap.LoadBitmap(174);
    // The loop button starts on the single-play picture, as do LoopTip(false) and
    // m_AudioWizard.m_bLoop = false below.
    if (CButton* loop = ButtonItem(sc::kLoopButton)) loop->SetBitmap(m_SingleBitmap.GetSafeHandle());
    m_StopButton.LoadBitmaps(164, 162, 164, 162);
    m_PauseButton.LoadBitmaps(167, 168, 167, 169);
    m_PlayButton.LoadBitmaps(163, 170, 163, 170);
    m_RecordButton.LoadBitmaps(166, 165, 166, 165);
    m_PlayRecordButton.LoadBitmaps(172, 173, 172, 173);

    AttachSetupControls();
    SetStatusLineFont();
    LoadPanelIcons();
    m_ToolTip.SetParentWindow(this);
    m_Diagram.AddTips(sc::TransportTips());
    m_Diagram.AddTip(sc::LoopTip(false));

    // Scope buffering of 136 buffers of 2048 bytes, 278528 bytes in all.
    m_nScopeBufferBytes = 2048;
    m_nScopeBuffers = 136;
    m_nTransportMode = sc::kTransportIdle;
    // Clamped to 0..kMaxInputs because the count bounds the strip loops and the indexes into
    // m_bInputSelected. A count above kMaxInputs becomes kMaxInputs.
    m_nInputChannels = std::clamp<int>(TheSetup().NumChannels, 0, sc::kMaxInputs);
    m_nOutputChannels = sc::OutputChannelsFor(m_nInputChannels);

    // Each input in use gets its strip, scope and slider, and starts marked for recording.
    for (int i = 0; i < m_nInputChannels; ++i) {
        ShowStrip(i);
        CreateScope(sc::InputStrip(i).scope);
        m_bInputSelected[static_cast<std::size_t>(i)] = true;
        PrepareSlider(sc::InputStrip(i).slider);
    }
    // Outputs get strip and slider here. Their scopes, marks and file icons come in the loop after
    // FillPinLists.
    for (int j = 0; j < m_nOutputChannels; ++j) {
        ShowStrip(sc::kFirstOutput + j);
        PrepareSlider(sc::OutputStrip(j).slider);
    }
    // Tips are added only for the strips in use, after those strips are shown.
    m_Diagram.AddTips(sc::StripTips(m_nInputChannels, m_nOutputChannels));
    // Every channel starts marked, so the selected counts equal the channel counts.
    m_nInputsSelected = m_nInputChannels;
    m_nOutputsSelected = m_nOutputChannels;
    FillPinLists();
    const HICON fileIcon = LoadIcon(171, 32, 32);
    for (int j = 0; j < m_nOutputChannels; ++j) {
        CreateScope(sc::OutputStrip(j).scope);
        m_bOutputSelected[static_cast<std::size_t>(j)] = true;
        if (CButton* file = ButtonItem(sc::kFileButtons[static_cast<std::size_t>(j)])) file->SetIcon(fileIcon);
    }
    // Exactly one of the two USB blocks is shown, chosen by whether there are two inputs.
    m_Diagram.Show(sc::kUsbBlockTwoChannels, m_nInputChannels == 2);
    m_Diagram.Show(sc::kUsbBlockSixChannels, m_nInputChannels != 2);
    CheckDlgButton(sc::kRightButtons[1], BST_CHECKED);
    UpdateDiagramLooks();
    // Compaction comes after the looks are set, and moves only the bottom row, the status line and
    // the progress bar.
    if (m_nInputChannels == 2) CompactForTwoChannels();

    UpdateDeviceStatus();
    SetBlockToolTips();
    RemovePinMenuWithoutConnectorInfo();
    m_AudioWizard.m_strRecordDevice = m_Profile.audioDeviceName;
    m_AudioWizard.m_strPlayDevice = m_Profile.audioDeviceName;
    m_AudioWizard.m_bLoop = false;
    // On line, the volumes wait for the playback device. Off line, the controls take the record's
    // values at once.
    if (m_Protocol.IsConnected()) {
        m_AudioWizard.WaitForPlaybackDevice();
    } else {
        ApplySetupToControls();
    }
    m_RouteRequest = {0xF0, 0x06, 0, 0, 0, 0, 0, 0};
    // Hides the parent while this panel is up, unless opening has already ended the panel.
    if (!IsEnded() && m_pParent != nullptr) m_pParent->ShowWindow(SW_HIDE);
    return TRUE;
}

// Works in client coordinates: each control keeps its left edge and size and gets only a new top.
// Worked: a window 600 high with Back at top 540 and 25 high gives y = 540 − 210 = 330. The status
// line goes to 305, the progress bar to 330 − 42 = 288, and the window becomes 390 high.
void CSoundCardDlg::CompactForTwoChannels() {
    RECT window{};
    GetWindowRect(&window);
    const int oldHeight = window.bottom - window.top;
    CWnd* back = GetDlgItem(kBackButton);
    // Without the Back button there is no reference row, so nothing moves and the height stays.
    if (back == nullptr) return;
    RECT b{};
    back->GetWindowRect(&b);
    ScreenToClient(&b);
    const int h = b.bottom - b.top;
    const int y = b.top - static_cast<int>(oldHeight * 0.35);
    auto moveTo = [this](int id, int top) {
        CWnd* item = GetDlgItem(id);
        // A missing control is skipped; the others still move.
        if (item == nullptr) return;
        RECT r{};
        item->GetWindowRect(&r);
        ScreenToClient(&r);
        item->MoveWindow(r.left, top, r.right - r.left, r.bottom - r.top, TRUE);
    };
    // The on-line picture rides with the bottom row, so it stays inside the shorter window.
    for (int id : {kBackButton, kRunButton, sc::kRecordButton, sc::kPlayButton, sc::kLoopButton,
                   sc::kPlayAndRecordButton, sc::kPauseButton, sc::kStopButton, kOnLinePicture}) {
        moveTo(id, y);
    }
    // The status line sits one button height above the bottom row, and the progress bar 1.7
    // heights above it.
    moveTo(kStatusLine, y - h);
    moveTo(kRunProgress, y - static_cast<int>(h * 1.7));
    // Only the height changes; the window keeps its position and width.
    MoveWindow(window.left, window.top, window.right - window.left, static_cast<int>(oldHeight * 0.65), TRUE);
    // Repaints at once so the moved controls draw in their new places.
    Invalidate();
    UpdateWindow();
}

void CSoundCardDlg::OnStatusRefreshStart() { KillTimer(kDspLoadTimer); }

// For this panel, reading the setup from the device means reading only the volumes.
void CSoundCardDlg::ReadSetupFromDevice() { ReadVolumesFromDevice(); }

// Each read sends one volume-read word for the strip's device channel and shows the answer on the
// strip's mute icon and slider. The inputs in use are read, then outputs 1 and 2 always. Outputs 3
// and 4 are copied, not read.
void CSoundCardDlg::ReadVolumesFromDevice() {
    const auto& rows = m_Profile.recordRows;
    auto read = [&](int strip) {
        const RecordRow& row = rows[static_cast<std::size_t>(strip)];
        const std::uint32_t answer = m_Protocol.SendCommand(
            VolumeReadWord(sc::Strips()[static_cast<std::size_t>(strip)].volumeChannel), CHIDProtocol::kDefaultTimeoutMs);
        if (answer == CHIDProtocol::kFailed) {
            // An unanswered read is no volume: the row keeps what the record holds, rather than
            // showing muted at full level and storing that.
            ApplyVolumeRow(row);
            return;
        }
        // One answer carries both the mute flag and the level.
        const VolumeByte volume = VolumeByte::FromByte(answer);
        m_Diagram.SetMuted(row.muteIcon, volume.muted);
        m_Diagram.SetSliderPosition(row.slider, volume.level);
    };
    for (int k = 0; k < m_nInputChannels; ++k) read(k);
    read(sc::kFirstOutput);
    read(sc::kFirstOutput + 1);
    // Only with four outputs do strips 3 and 4 exist. They copy the values now on outputs 1 and 2,
    // so those must be read first.
    if (m_nOutputChannels == sc::kMaxOutputs) {
        // Outputs 3 and 4 share the channels of outputs 1 and 2.
        for (int j : {sc::kFirstOutput + 2, sc::kFirstOutput + 3}) {
            const sc::Strip& pair = sc::Strips()[static_cast<std::size_t>(sc::PairedStrip(j))];
            const sc::Strip& strip = sc::Strips()[static_cast<std::size_t>(j)];
            m_Diagram.SetMuted(strip.muteIcon, m_Diagram.IsMuted(pair.muteIcon));
            m_Diagram.SetSliderPosition(strip.slider, m_Diagram.SliderPosition(pair.slider));
        }
    }
}

// Off line, nothing happens and no message is shown.
void CSoundCardDlg::OnSaveSetupToDevice() {
    // Every change was sent at once: the device only has to keep its setup.
    if (!m_Protocol.IsConnected()) return;
    // One store request; its result is reported under the profile's save title.
    if (m_DeviceSetup.StoreSetupInDevice()) {
        MessageBox("Setup has been successfully saved to the device.    ", m_Profile.saveTitle, MB_ICONINFORMATION);
    } else {
        MessageBox("Setup could not be saved to the device !  ", m_Profile.saveTitle, MB_ICONEXCLAMATION);
    }
}

// The strips' controls by table row: inputs 1 to 6 are rows 0 to 5, outputs 1 to 4 rows 6 to 9.
constexpr const auto& S = sc::kStripTable;

// Handlers reach the strips' controls through kStripTable rows. Mutes and points cover rows 0 to
// 9, but amplifier double-clicks cover only rows 0 to 7 (six inputs, outputs 1 and 2). The Tools
// items of input amplifiers are ID_INPUT1_AMPLIFIER plus 0 to 5.
BEGIN_MESSAGE_MAP(CSoundCardDlg, CPanelDlg)
    ON_COMMAND(sc::ID_SAVE_SETUP_TO_DEVICE, &CSoundCardDlg::OnSaveSetupToDevice)
    ON_WM_HSCROLL()
    ON_STN_CLICKED(S[0].muteIcon, &CSoundCardDlg::OnMuteInput1)
    ON_STN_CLICKED(S[1].muteIcon, &CSoundCardDlg::OnMuteInput2)
    ON_STN_CLICKED(S[2].muteIcon, &CSoundCardDlg::OnMuteInput3)
    ON_STN_CLICKED(S[3].muteIcon, &CSoundCardDlg::OnMuteInput4)
    ON_STN_CLICKED(S[4].muteIcon, &CSoundCardDlg::OnMuteInput5)
    ON_STN_CLICKED(S[5].muteIcon, &CSoundCardDlg::OnMuteInput6)
    ON_STN_CLICKED(S[6].muteIcon, &CSoundCardDlg::OnMuteOutput1)
    ON_STN_CLICKED(S[7].muteIcon, &CSoundCardDlg::OnMuteOutput2)
    ON_STN_CLICKED(S[8].muteIcon, &CSoundCardDlg::OnMuteOutput3)
    ON_STN_CLICKED(S[9].muteIcon, &CSoundCardDlg::OnMuteOutput4)
    ON_COMMAND(sc::ID_INPUT1_AMPLIFIER, &CSoundCardDlg::OnInput1Amplifier)
    ON_COMMAND(sc::ID_INPUT1_AMPLIFIER + 1, &CSoundCardDlg::OnInput2Amplifier)
    ON_COMMAND(sc::ID_INPUT1_AMPLIFIER + 2, &CSoundCardDlg::OnInput3Amplifier)
    ON_COMMAND(sc::ID_INPUT1_AMPLIFIER + 3, &CSoundCardDlg::OnInput4Amplifier)
    ON_COMMAND(sc::ID_INPUT1_AMPLIFIER + 4, &CSoundCardDlg::OnInput5Amplifier)
    ON_COMMAND(sc::ID_INPUT1_AMPLIFIER + 5, &CSoundCardDlg::OnInput6Amplifier)
    ON_COMMAND(sc::ID_OUTPUT1_AMPLIFIER, &CSoundCardDlg::OnOutput1Amplifier)
    ON_COMMAND(sc::ID_OUTPUT2_AMPLIFIER, &CSoundCardDlg::OnOutput2Amplifier)
    ON_STN_DBLCLK(S[0].amplifier, &CSoundCardDlg::OnInput1Amplifier)
    ON_STN_DBLCLK(S[1].amplifier, &CSoundCardDlg::OnInput2Amplifier)
    ON_STN_DBLCLK(S[2].amplifier, &CSoundCardDlg::OnInput3Amplifier)
    ON_STN_DBLCLK(S[3].amplifier, &CSoundCardDlg::OnInput4Amplifier)
    ON_STN_DBLCLK(S[4].amplifier, &CSoundCardDlg::OnInput5Amplifier)
    ON_STN_DBLCLK(S[5].amplifier, &CSoundCardDlg::OnInput6Amplifier)
    ON_STN_DBLCLK(S[6].amplifier, &CSoundCardDlg::OnOutput1Amplifier)
    ON_STN_DBLCLK(S[7].amplifier, &CSoundCardDlg::OnOutput2Amplifier)
    ON_STN_CLICKED(S[0].point, &CSoundCardDlg::OnInput1Point)
    ON_STN_CLICKED(S[1].point, &CSoundCardDlg::OnInput2Point)
    ON_STN_CLICKED(S[2].point, &CSoundCardDlg::OnInput3Point)
    ON_STN_CLICKED(S[3].point, &CSoundCardDlg::OnInput4Point)
    ON_STN_CLICKED(S[4].point, &CSoundCardDlg::OnInput5Point)
    ON_STN_CLICKED(S[5].point, &CSoundCardDlg::OnInput6Point)
    ON_STN_CLICKED(S[6].point, &CSoundCardDlg::OnOutput1Point)
    ON_STN_CLICKED(S[7].point, &CSoundCardDlg::OnOutput2Point)
    ON_STN_CLICKED(S[8].point, &CSoundCardDlg::OnOutput3Point)
    ON_STN_CLICKED(S[9].point, &CSoundCardDlg::OnOutput4Point)
    ON_BN_CLICKED(sc::kFileButtons[0], &CSoundCardDlg::OnSelectChannel1File)
    ON_BN_CLICKED(sc::kFileButtons[1], &CSoundCardDlg::OnSelectChannel2File)
    ON_BN_CLICKED(sc::kFileButtons[2], &CSoundCardDlg::OnSelectChannel3File)
    ON_BN_CLICKED(sc::kFileButtons[3], &CSoundCardDlg::OnSelectChannel4File)
    ON_EN_KILLFOCUS(sc::kFileNames[0], &CSoundCardDlg::OnChannel1FileChange)
    ON_EN_KILLFOCUS(sc::kFileNames[1], &CSoundCardDlg::OnChannel2FileChange)
    ON_EN_KILLFOCUS(sc::kFileNames[2], &CSoundCardDlg::OnChannel3FileChange)
    ON_EN_KILLFOCUS(sc::kFileNames[3], &CSoundCardDlg::OnChannel4FileChange)
    ON_COMMAND(sc::ID_PLAY_SINGLE_STEREO_FILE, &CSoundCardDlg::OnPlaySingleStereoFile)
    ON_COMMAND(sc::ID_SELECT_FILE_FOR_EACH_CHANNEL, &CSoundCardDlg::OnSelectFileForEachChannel)
    ON_COMMAND(sc::ID_RECORD_MULTI_MONO_FILES, &CSoundCardDlg::OnRecordMultiMonoFiles)
    ON_COMMAND(sc::ID_RECORD_MULTI_STEREO_FILES, &CSoundCardDlg::OnRecordMultiStereoFiles)
    ON_COMMAND(sc::ID_RECORD_SINGLE_MULTICHANNEL_FILE, &CSoundCardDlg::OnRecordSingleMultiChannelFile)
    ON_COMMAND(ID_RECORD_INPUTS, &CSoundCardDlg::OnRecordChannels)
    ON_COMMAND(ID_PLAY_TO_OUTPUTS, &CSoundCardDlg::OnPlayChannels)
    ON_COMMAND(sc::ID_PLAY_AND_RECORD, &CSoundCardDlg::OnPlayAndRecord)
    ON_COMMAND(sc::ID_LOOP_PLAY, &CSoundCardDlg::OnLoopPlay)
    ON_BN_CLICKED(sc::kRecordButton, &CSoundCardDlg::OnRecordButton)
    ON_BN_CLICKED(sc::kPlayButton, &CSoundCardDlg::OnPlayButton)
    ON_BN_CLICKED(sc::kPlayAndRecordButton, &CSoundCardDlg::OnPlayAndRecordButton)
    ON_BN_CLICKED(sc::kLoopButton, &CSoundCardDlg::OnLoopButton)
    ON_BN_CLICKED(sc::kPauseButton, &CSoundCardDlg::OnPause)
    ON_BN_CLICKED(sc::kStopButton, &CSoundCardDlg::OnStopButton)
    ON_BN_CLICKED(kRunButton, &CSoundCardDlg::OnRunButton)
    ON_MESSAGE(WM_AUDIO_UPDATE, &CSoundCardDlg::OnAudioUpdate)
    ON_MESSAGE(WM_AUDIO_PLAYED, &CSoundCardDlg::OnAudioPlayed)
END_MESSAGE_MAP()

}  // namespace kv
