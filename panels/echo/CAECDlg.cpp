/*
 * Builds the echo-canceller panel's profile and hooks it into the shared echo-panel machinery.
 * MakeProfile starts from the echo panels' common profile and fills in this panel's titles,
 * algorithms, check boxes, record rows, switch boxes, test points and routes. TheProfile builds
 * that profile once, and the constructor passes it to the base class. The overrides then adapt the
 * shared behaviour to the channel shown and to the setup's algorithm: which rows count, which
 * record bytes a row writes, and which delay and 3-way controls exist. The message map sends each
 * control click, double-click and menu command to its handler.
 */
#include "panels/echo/CAECDlg.h"

#include "app/CKV210ControlApp.h"
#include "app/SetupRecord.h"
#include "panels/echo/AecControls.h"
#include "panels/echo/AecLayout.h"
#include "panels/echo/AecRows.h"
#include "panels/echo/AmplifierPictures.h"
#include "panels/diagram/PanelTexts.h"
#include "panels/diagram/SetupSwitches.h"
#include "panels/frame/PinLists.h"
#include "platform/ui/Pictures.h"

namespace kv {

namespace {

using namespace aec;
namespace sw = setup_switch;

// The algorithm IDs of the setups this panel serves; the profile hands them on as p.algorithms.
constexpr int kAlgorithms[] = {514, 515, 516, 522, 523, 524};
// The check boxes the profile keeps above the diagram.
constexpr int kBoxesOnTop[] = {kSpeakerNrCheck,          kAgcCheck,       kMicrophoneNrCheck, kEchoCancellerCheck,
                               kSpeakerColorFilterCheck, kMicrophoneColorFilterCheck};
// The rows hold the bytes of "Channel 1"; RowBytes maps them to the channel shown.
constexpr auto kRows = RecordRowsOf(kChannelRows);
// Pairs each block's check box with the setup switch it turns on and off.
constexpr SwitchBox kSwitchBoxes[] = {
    {kEchoCancellerCheck, sw::kEchoCanceller},
    {kMicrophoneNrCheck, sw::kMicrophoneNr},
    {kSpeakerNrCheck, sw::kSpeakerNr},
    {kAgcCheck, sw::kAgcStage},
    {kSpeakerColorFilterCheck, sw::kSpeakerColorFilter},
    {kMicrophoneColorFilterCheck, sw::kMicrophoneColorFilter},
};
// The test-point icons handed to the profile, in the order Audio In, speaker, microphone, Audio
// Out.
constexpr int kPoints[] = {kAudioInPoint, kSpeakerPoint, kMicrophonePoint, kAudioOutPoint};
constexpr int kRoutes[] = {9, 10, 3, 4, 5, 6, 11, 12, 13, 14};

// Only the fields set here differ from the echo panels' common profile; any other field keeps what
// EchoProfile gave it.
PanelProfile MakeProfile() {
    PanelProfile p = CEchoPanelDlg::EchoProfile(Diagram());
    p.className = "CAECDlg";
    p.templateId = CAECDlg::IDD;
    p.menuId = 150;
    p.title = "Acoustic Echo Canceller";
    p.algorithms = kAlgorithms;
    p.onLineTip = "    Connected to KV210 Device";
    p.offLineTip = "    No KV210 Device is connected";
    p.saveFilter = kOrvanelSetupFilter;
    p.saveAsFilter = kOrvanelSetupFilter;
    p.saveTitle = "AEC Setup Save";
    p.loadingTitle = "AEC Loading Setup";
    p.clearsLoop = true;
    p.analogPins = &EchoCancellerPins;
    p.dspLoadLabel = kDspLoadLabel;
    p.checkBoxesOnTop = kBoxesOnTop;
    p.recordRows = kRows;
    p.switchBoxes = kSwitchBoxes;
    p.pointIcons = kPoints;
    p.resetRoutes = kRoutes;
    p.wizard = PanelKind::EchoCanceller;
    p.ownControls = NamedAecControls();
    return p;
}

}  // namespace

// The function-local static is built on the first call and then shared by every CAECDlg. The
// constructor can therefore pass it to the base class before the panel itself exists.
const PanelProfile& CAECDlg::TheProfile() {
    static const PanelProfile profile = MakeProfile();
    return profile;
}

CAECDlg::CAECDlg(CWnd* parent) : CEchoPanelDlg(TheProfile(), aec::Diagram(), parent) {}

// Whether the 3-way rows and paths apply depends only on the algorithm in the loaded setup.
bool CAECDlg::HasThreeWay() const { return aec::HasThreeWay(TheSetup().AlgorithmID); }

PanelVariant CAECDlg::WizardVariant() const {
    PanelVariant v = CPanelDlg::WizardVariant();
    // The test points follow the channel shown; a one-channel unit has only "Channel 1".
    v.channel = TheSetup().NumChannels == 2 ? m_nSelectedChannel : 1;
    return v;
}

// A row outside the channel table is always in use. A 3-way row is in use only while the setup's
// algorithm has the 3-way path.
bool CAECDlg::RowInUse(const RecordRow& row) const {
    // Elsewhere channels 5 and 6 are "Channel 2"'s speaker and microphone: the 3-way rows keep
    // out of them.
    const ChannelRow* r = aec::RowOfSlider(row.slider);
    return r == nullptr || !aec::IsThreeWayRow(*r) || HasThreeWay();
}

std::pair<int, int> CAECDlg::RowBytes(const RecordRow& row) const {
    // A row holds the bytes of the channels it drives in the selection shown, both of them
    // when it drives two, so that the next transfer to the unit keeps what the panel shows.
    const ChannelRow* r = aec::RowOfSlider(row.slider);
    // A row outside the channel table keeps the base panel's bytes.
    if (r == nullptr) return CPanelDlg::RowBytes(row);
    const ChannelPair channels = r->Channels(Choice());
    return {channels.first, channels.second};
}

// Loads the icons in kAmplifierPictures' order, so that AmplifierPictureIndex later picks the
// right one. The panel always opens on "Channel 1".
void CAECDlg::InitPanelBeforeRefresh() {
    if (CWnd* label = GetDlgItem(m_Profile.dspLoadLabel)) label->SetFont(&TheApp().m_SmallBoldFont, TRUE);
    for (std::size_t i = 0; i < m_hAmplifierIcon.size(); ++i) {
        m_hAmplifierIcon[i] = LoadIcon(kAmplifierPictures[i].picture, 32, 32);
    }
    m_nSelectedChannel = 1;
}

// For a setup other than algorithm 515, the delay block and its three menu items are dropped. The
// 3-way switch stays only for 514, so it can appear for 514 and 515 alone.
void CAECDlg::ApplyPanelSetupSteps() {
    const SetupRecord& r = TheSetup();
    if (r.AlgorithmID != 515) {
        // Only algorithm 515 has the far-end delay.
        m_Diagram.Show(aec::kDelayBlock, false);
        m_Menu.RemoveMenu(aec::ID_ENABLE_FE_DELAY, MF_BYCOMMAND);
        m_Menu.RemoveMenu(aec::ID_FE_DELAY_VALUE, MF_BYCOMMAND);
        m_Menu.RemoveMenu(aec::ID_MEASURE_FE_DELAY, MF_BYCOMMAND);
        if (r.AlgorithmID != 514) m_Diagram.Show(aec::kUseThreeWay, false);
        return;
    }
    // The delay counts as on for any value of 1 or more. For example, FarEndDelay 0 unchecks the
    // switch, greys the value and measurement items and hides the "Delay" block.
    ShowFarEndDelayState(r.FarEndDelay >= 1);
}

// A one-channel unit hides the channel combo and drops the "-L" from the USB labels. On a
// two-channel unit the combo starts on its first entry, "Channel 1", matching the "-L" labels.
void CAECDlg::InitPanelAfterTitle() {
    const bool oneChannel = TheSetup().NumChannels == 1;
    if (CComboBox* channel = dynamic_cast<CComboBox*>(GetDlgItem(aec::kChannelCombo))) {
        if (oneChannel) {
            channel->ShowWindow(SW_HIDE);
        } else {
            channel->SetCurSel(0);
        }
    }
    SetDlgItemText(aec::kFromUsbLabel, oneChannel ? "From USB" : "From USB-L");
    SetDlgItemText(aec::kToUsbLabel, oneChannel ? "To USB" : "To USB-L");
}

// Each amplifier and block can be reached both by a double-click and by its menu command, and both
// lead to one handler. The two far-end connection buttons share OnFarEndConnection.
BEGIN_MESSAGE_MAP(CAECDlg, CEchoPanelDlg)
    ON_BN_CLICKED(aec::kDefaultButton, &CAECDlg::OnDefaultButton)
    ON_BN_CLICKED(aec::kCancelRunButton, &CAECDlg::OnCancelRun)
    ON_STN_DBLCLK(aec::kDspLoadLabel, &CAECDlg::OnDspLoadDblClk)
    ON_WM_VSCROLL()
    ON_STN_CLICKED(aec::kSpeakerMute, &CAECDlg::OnMuteSpeaker)
    ON_STN_CLICKED(aec::kMicrophoneMute, &CAECDlg::OnMuteMicrophone)
    ON_STN_CLICKED(aec::kUsbToSpeakerMute, &CAECDlg::OnMuteUsbToSpeaker)
    ON_STN_CLICKED(aec::kMicrophoneToUsbMute, &CAECDlg::OnMuteMicrophoneToUsb)
    ON_STN_CLICKED(aec::kAudioInToUsbMute, &CAECDlg::OnMuteAudioInToUsb)
    ON_STN_CLICKED(aec::kUsbToAudioOutMute, &CAECDlg::OnMuteUsbToAudioOut)
    ON_BN_CLICKED(aec::kSpeakerNrCheck, &CAECDlg::OnSpeakerNrCheck)
    ON_BN_CLICKED(aec::kAgcCheck, &CAECDlg::OnMicrophoneAgcCheck)
    ON_BN_CLICKED(aec::kMicrophoneNrCheck, &CAECDlg::OnMicrophoneNrCheck)
    ON_BN_CLICKED(aec::kEchoCancellerCheck, &CAECDlg::OnAecCheck)
    ON_BN_CLICKED(aec::kSpeakerColorFilterCheck, &CAECDlg::OnSpeakerColorFilterCheck)
    ON_BN_CLICKED(aec::kMicrophoneColorFilterCheck, &CAECDlg::OnMicrophoneColorFilterCheck)
    ON_BN_CLICKED(aec::kUseUsbAudio, &CAECDlg::OnUseUsbAudio)
    ON_BN_CLICKED(aec::kUseThreeWay, &CAECDlg::OnUseThreeWay)
    ON_BN_CLICKED(aec::kThroughUnit, &CAECDlg::OnFarEndConnection)
    ON_BN_CLICKED(aec::kDirectlyToFarEnd, &CAECDlg::OnFarEndConnection)
    ON_CBN_SELCHANGE(aec::kChannelCombo, &CAECDlg::OnSelChangeChannel)
    ON_STN_DBLCLK(aec::kAudioInAmplifier, &CAECDlg::OnAudioInAmplifier)
    ON_COMMAND(aec::ID_AUDIO_IN_AMPLIFIER, &CAECDlg::OnAudioInAmplifier)
    ON_STN_DBLCLK(aec::kAudioOutAmplifier, &CAECDlg::OnAudioOutAmplifier)
    ON_COMMAND(aec::ID_AUDIO_OUT_AMPLIFIER, &CAECDlg::OnAudioOutAmplifier)
    ON_STN_DBLCLK(aec::kMicrophoneAmplifier, &CAECDlg::OnMicrophoneAmplifier)
    ON_COMMAND(aec::ID_MICROPHONE_AMPLIFIER, &CAECDlg::OnMicrophoneAmplifier)
    ON_STN_DBLCLK(aec::kSpeakerAmplifier, &CAECDlg::OnSpeakerAmplifier)
    ON_COMMAND(aec::ID_SPEAKER_AMPLIFIER, &CAECDlg::OnSpeakerAmplifier)
    ON_STN_DBLCLK(aec::kEchoCancellerBlock, &CAECDlg::OnEchoCancelerProperties)
    ON_COMMAND(aec::ID_ECHO_CANCELER_PROPERTIES, &CAECDlg::OnEchoCancelerProperties)
    ON_STN_DBLCLK(aec::kAgcBlock, &CAECDlg::OnMicrophoneAgcProperties)
    ON_COMMAND(aec::ID_MICROPHONE_AGC_PROPERTIES, &CAECDlg::OnMicrophoneAgcProperties)
    ON_STN_DBLCLK(aec::kMicrophoneNrBlock, &CAECDlg::OnMicrophoneNrProperties)
    ON_COMMAND(aec::ID_MICROPHONE_NR_PROPERTIES, &CAECDlg::OnMicrophoneNrProperties)
    ON_STN_DBLCLK(aec::kMicrophoneColorFilterBlock, &CAECDlg::OnMicrophoneColorFilterProperties)
    ON_COMMAND(aec::ID_MICROPHONE_COLOR_FILTER_PROPERTIES, &CAECDlg::OnMicrophoneColorFilterProperties)
    ON_STN_DBLCLK(aec::kSpeakerColorFilterBlock, &CAECDlg::OnSpeakerColorFilterProperties)
    ON_COMMAND(aec::ID_SPEAKER_COLOR_FILTER_PROPERTIES, &CAECDlg::OnSpeakerColorFilterProperties)
    ON_STN_DBLCLK(aec::kSpeakerNrBlock, &CAECDlg::OnSpeakerNrProperties)
    ON_COMMAND(aec::ID_SPEAKER_NR_PROPERTIES, &CAECDlg::OnSpeakerNrProperties)
    ON_COMMAND(aec::ID_ENABLE_FE_DELAY, &CAECDlg::OnEnableFarEndDelay)
    ON_COMMAND(aec::ID_FE_DELAY_VALUE, &CAECDlg::OnFarEndDelayValue)
    ON_STN_DBLCLK(aec::kDelayBlock, &CAECDlg::OnFarEndDelayValue)
    ON_COMMAND(aec::ID_MEASURE_FE_DELAY, &CAECDlg::OnMeasureFarEndDelay)
END_MESSAGE_MAP()

}  // namespace kv
