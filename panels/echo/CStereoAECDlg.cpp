/*
 * Builds the stereo echo-canceller panel's profile and binds its controls to the handlers of this
 * panel and its base. MakeProfile starts from CEchoPanelDlg::EchoProfile and overwrites the fields
 * the stereo diagram has otherwise: its rows, switch boxes, USB mutes, scopes, points and refresh
 * order. TheProfile keeps the result in a function-local static, so it is built on first use and
 * shared by every panel. Each status refresh start reads the record's algorithm into m_bCar, which
 * the layout, the tips and the echo canceller's dialog read afterwards.
 */
#include "panels/echo/CStereoAECDlg.h"

#include "app/SetupRecord.h"
#include "panels/diagram/PanelTexts.h"
#include "panels/diagram/SetupSwitches.h"
#include "panels/frame/PinLists.h"
#include "panels/echo/StereoControls.h"
#include "panels/echo/StereoRows.h"

namespace kv {

namespace {

using namespace stereo;
namespace sw = setup_switch;

// The two algorithms this panel opens for; OnStatusRefreshStart treats 531 as the car variant.
constexpr int kAlgorithms[] = {517, 531};
constexpr int kBoxesOnTop[] = {kSpeakerNrCheck,    kSpeakerAgcCheck,     kAgcCheck,
                               kMicrophoneNrCheck, kEchoCancellerCheck,  kSpeakerColorFilterCheck,
                               kMicrophoneColorFilterCheck};

// The microphone-to-USB row holds both its bytes (channels 3 and 7).
constexpr auto kRows = RecordRowsOf(kChannelRows);

// Each block box paired with the switch flag index it mirrors.
constexpr SwitchBox kSwitchBoxes[] = {
    {kEchoCancellerCheck, sw::kEchoCanceller},
    {kMicrophoneNrCheck, sw::kMicrophoneNr},
    {kSpeakerNrCheck, sw::kSpeakerNr},
    {kSpeakerAgcCheck, sw::kSpeakerAgc},
    {kAgcCheck, sw::kAgcStage},
    {kSpeakerColorFilterCheck, sw::kSpeakerColorFilter},
    {kMicrophoneColorFilterCheck, sw::kMicrophoneColorFilter},
};
// Left and right USB-to-speaker mutes, in place of the base's single one.
constexpr int kUsbToSpeaker[] = {kUsbLeftToSpeakerMute, kUsbRightToSpeakerMute};
// Seven scopes, in the same order as kPoints, matching the seven entries of m_TestPoints.
constexpr int kScopes[] = {kAudioInLeftScope, kAudioInRightScope, kMicrophoneScope,      kSpeaker1Scope,
                           kSpeaker2Scope,    kAudioOutScope,     kSecondMicrophoneScope};
constexpr int kPoints[] = {kAudioInLeftPoint, kAudioInRightPoint, kMicrophonePoint,      kSpeaker1Point,
                           kSpeaker2Point,    kAudioOutPoint,     kSecondMicrophonePoint};
constexpr int kRoutes[] = {9, 10, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14};
// Replaces the base's kRefreshWithDspLoad: the playback device is waited for before the setup is
// read, and the DSP load's scale comes last.
constexpr RefreshStep kRefresh[] = {
    RefreshStep::ConnectProgramLink, RefreshStep::ConnectorInfo, RefreshStep::HardwareConfiguration,
    RefreshStep::WaitForPlaybackDevice, RefreshStep::ReadSetup,  RefreshStep::Resume,
    RefreshStep::DspLoadScale,
};

// Fields not assigned below keep EchoProfile's values, such as the save button, the kept switches
// and the frame-drawn block names.
PanelProfile MakeProfile() {
    // Diagram() is stereo::Diagram through the using directive.
    PanelProfile p = CEchoPanelDlg::EchoProfile(Diagram());
    p.className = "CStereoAECDlg";
    p.templateId = CStereoAECDlg::IDD;
    p.menuId = 154;
    p.title = "Stereo Acoustic Echo Canceller";
    p.algorithms = kAlgorithms;
    p.onLineTip = kConnectedToOrvanel;
    p.offLineTip = kNoOrvanelDevice;
    p.saveFilter = kOrvanelSetupFilter;
    p.saveAsFilter = kKV210SetupFilter;
    p.saveTitle = "AEC Setup Save";
    p.loadingTitle = "Stereo AEC Loading Setup";
    p.loadEndsWithMirroring = true;
    // The stereo panel looks for the device's audio by these 9 characters.
    p.audioDeviceName = "Orvl KV21";
    p.clearsLoop = true;
    p.analogPins = &StereoEchoCancellerPins;
    p.dspLoadLabel = kDspLoadLabel;
    p.checkBoxesOnTop = kBoxesOnTop;
    p.recordRows = kRows;
    p.switchBoxes = kSwitchBoxes;
    // Not the base file's file-local list: through the using directive this is stereo's list of
    // three USB mutes.
    p.usbAudioMutes = kUsbPathMutes;
    p.threeWayMutes = {};  // no 3-way path
    p.usbToSpeakerMutes = kUsbToSpeaker;
    p.scopes = kScopes;
    p.pointIcons = kPoints;
    p.resetRoutes = kRoutes;
    p.wizard = PanelKind::StereoEchoCanceller;
    p.refreshSteps = kRefresh;
    p.ownControls = NamedStereoControls();
    return p;
}

}  // namespace

// The static local is initialised once, on the first call, and the reference stays valid for the
// rest of the program.
const PanelProfile& CStereoAECDlg::TheProfile() {
    static const PanelProfile profile = MakeProfile();
    return profile;
}

// templateId is ignored; the profile's templateId is IDD.
CStereoAECDlg::CStereoAECDlg(UINT templateId, CWnd* parent) : CEchoPanelDlg(TheProfile(), stereo::Diagram(), parent) {
    (void)templateId;  // always 163: the profile's template
}

// Runs on every refresh, so m_bCar follows the record's algorithm; for 531 only the radio is set
// to the far end here, and OnFarEndConnection is not called.
void CStereoAECDlg::OnStatusRefreshStart() {
    m_bCar = TheSetup().AlgorithmID == 531;
    if (m_bCar) CheckRadioButton(kThroughUnit, kDirectlyToFarEnd, kDirectlyToFarEnd);
}

// Base handlers named through CStereoAECDlg resolve to the inherited ones, while the virtual
// OnUseUsbAudio and OnFarEndConnection run the stereo overrides; both radios share
// OnFarEndConnection, which reads the checked state, and both microphone amplifiers share one
// handler.
BEGIN_MESSAGE_MAP(CStereoAECDlg, CEchoPanelDlg)
    ON_BN_CLICKED(kDefaultButton, &CStereoAECDlg::OnDefaultButton)
    ON_BN_CLICKED(kCancelRunButton, &CStereoAECDlg::OnCancelRun)
    ON_STN_DBLCLK(kDspLoadLabel, &CStereoAECDlg::OnDspLoadDblClk)
    ON_WM_VSCROLL()
    ON_STN_CLICKED(kSpeaker1Mute, &CStereoAECDlg::OnMuteSpeaker1)
    ON_STN_CLICKED(kSpeaker2Mute, &CStereoAECDlg::OnMuteSpeaker2)
    ON_STN_CLICKED(kMicrophoneMute, &CStereoAECDlg::OnMuteMicrophone)
    ON_STN_CLICKED(kUsbLeftToSpeakerMute, &CStereoAECDlg::OnMuteUsbLeftToSpeaker)
    ON_STN_CLICKED(kUsbRightToSpeakerMute, &CStereoAECDlg::OnMuteUsbRightToSpeaker)
    ON_STN_CLICKED(kMicrophoneToUsbMute, &CStereoAECDlg::OnMuteMicrophoneToUsb)
    ON_BN_CLICKED(kSpeakerNrCheck, &CStereoAECDlg::OnSpeakerNrCheck)
    ON_BN_CLICKED(kSpeakerAgcCheck, &CStereoAECDlg::OnSpeakerAgcCheck)
    ON_BN_CLICKED(kAgcCheck, &CStereoAECDlg::OnMicrophoneAgcCheck)
    ON_BN_CLICKED(kMicrophoneNrCheck, &CStereoAECDlg::OnMicrophoneNrCheck)
    ON_BN_CLICKED(kEchoCancellerCheck, &CStereoAECDlg::OnAecCheck)
    ON_BN_CLICKED(kSpeakerColorFilterCheck, &CStereoAECDlg::OnSpeakerColorFilterCheck)
    ON_BN_CLICKED(kMicrophoneColorFilterCheck, &CStereoAECDlg::OnMicrophoneColorFilterCheck)
    ON_BN_CLICKED(kUseUsbAudio, &CStereoAECDlg::OnUseUsbAudio)
    ON_BN_CLICKED(kThroughUnit, &CStereoAECDlg::OnFarEndConnection)
    ON_BN_CLICKED(kDirectlyToFarEnd, &CStereoAECDlg::OnFarEndConnection)
    ON_STN_DBLCLK(kMicrophoneAmplifier, &CStereoAECDlg::OnMicrophoneAmplifier)
    ON_STN_DBLCLK(kSecondMicrophoneAmplifier, &CStereoAECDlg::OnMicrophoneAmplifier)
    ON_COMMAND(ID_MICROPHONE_AMPLIFIER, &CStereoAECDlg::OnMicrophoneAmplifier)
    ON_STN_DBLCLK(kAudioOutAmplifier, &CStereoAECDlg::OnAudioOutAmplifier)
    ON_COMMAND(ID_AUDIO_OUT_AMPLIFIER, &CStereoAECDlg::OnAudioOutAmplifier)
    ON_STN_DBLCLK(kEchoCancellerBlock, &CStereoAECDlg::OnEchoCancelerProperties)
    ON_COMMAND(ID_ECHO_CANCELER_PROPERTIES, &CStereoAECDlg::OnEchoCancelerProperties)
    ON_STN_DBLCLK(kMicrophoneNrBlock, &CStereoAECDlg::OnMicrophoneNrProperties)
    ON_COMMAND(ID_MICROPHONE_NR_PROPERTIES, &CStereoAECDlg::OnMicrophoneNrProperties)
    ON_STN_DBLCLK(kAgcBlock, &CStereoAECDlg::OnMicrophoneAgcProperties)
    ON_COMMAND(ID_MICROPHONE_AGC_PROPERTIES, &CStereoAECDlg::OnMicrophoneAgcProperties)
    ON_STN_DBLCLK(kMicrophoneColorFilterBlock, &CStereoAECDlg::OnMicrophoneColorFilterProperties)
    ON_COMMAND(ID_MICROPHONE_COLOR_FILTER_PROPERTIES, &CStereoAECDlg::OnMicrophoneColorFilterProperties)
    ON_STN_DBLCLK(kSpeakerColorFilterBlock, &CStereoAECDlg::OnSpeakerColorFilterProperties)
    ON_COMMAND(ID_SPEAKER_COLOR_FILTER_PROPERTIES, &CStereoAECDlg::OnSpeakerColorFilterProperties)
    ON_STN_DBLCLK(kSpeakerNrBlock, &CStereoAECDlg::OnSpeakerNrProperties)
    ON_COMMAND(ID_SPEAKER_NR_PROPERTIES, &CStereoAECDlg::OnSpeakerNrProperties)
END_MESSAGE_MAP()

}  // namespace kv
