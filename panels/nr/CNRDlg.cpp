/*
 * Defines the noise-reduction panel's fixed profile, builds it once and routes the panel's window
 * messages to its handlers. The CPanelDlg base receives the profile at construction.
 * InitPanelBeforeRefresh records the window and colour-filter sizes as created, which
 * LayoutChannels in CNRDlgLayout.cpp uses to shrink or restore the panel for two or four channels.
 * Clicks, double-clicks, slider moves and Setting menu commands reach the handlers in
 * CNRDlgHandlers.cpp.
 */
#include "panels/nr/CNRDlg.h"

#include "panels/dialogs/DialogControls.h"
#include "panels/nr/NrControls.h"
#include "panels/nr/NrLayout.h"
#include "panels/nr/NrRows.h"
#include "panels/diagram/PanelTexts.h"
#include "panels/diagram/SetupSwitches.h"
#include "panels/frame/PinLists.h"

namespace kv {

namespace {

using namespace nr;
namespace sw = setup_switch;

constexpr int kAlgorithms[] = {512, 513, 520, 521};
constexpr int kBoxesOnTop[] = {kChannel1NrCheck, kChannel2NrCheck, kChannel3NrCheck, kChannel4NrCheck,
                               kColorFilterCheck};
// Built at compile time from the panel's channel rows by RecordRowsOf.
constexpr auto kRows = RecordRowsOf(kChannelRows);
// Ties the colour-filter box to the setup record's microphone colour-filter switch.
constexpr SwitchBox kSwitchBoxes[] = {{kColorFilterCheck, sw::kMicrophoneColorFilter}};
// SwitchChannelNr combines each box's checked state with the record's stored level to set that
// channel's reduction level on the unit.
constexpr int kNrLevelBoxes[] = {kChannel1NrCheck, kChannel2NrCheck, kChannel3NrCheck, kChannel4NrCheck};
constexpr int kScopes[] = {kInputScope, kOutputScope};
constexpr int kRoutes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};

PanelProfile MakeProfile() {
    PanelProfile p;
    p.className = "CNRDlg";
    p.templateId = CNRDlg::IDD;
    p.menuId = 151;
    p.title = "Noise Reduction";
    p.algorithms = kAlgorithms;
    p.onLineTip = kConnectedToOrvanel;
    p.offLineTip = kNoOrvanelDevice;
    // Loading and Save As share the KV210 setup filter, while a plain Save uses the Orvanel one.
    p.loadFilter = kKV210SetupFilter;
    p.saveFilter = kOrvanelSetupFilter;
    p.saveAsFilter = kKV210SetupFilter;
    p.saveTitle = "Noise Reduction Setup Save";
    p.loadingTitle = "NR Loading Setup";
    p.loadEndsWithMirroring = true;
    p.setsSampleRate = true;
    p.hasSoundCardMixer = false;
    p.analogPins = &NoiseReductionPins;
    p.cancelRunButton = kCancelRunButton;
    p.defaultButton = kDefaultButton;
    p.saveButton = kSaveButton;
    p.checkBoxesOnTop = kBoxesOnTop;
    p.checksBoxesAtStart = true;
    p.recordRows = kRows;
    p.switchBoxes = kSwitchBoxes;
    p.nrLevelBoxes = kNrLevelBoxes;
    p.useUsbAudioBox = kUseUsbAudio;
    // The same USB mute icons that OnUseUsbAudio flips when "Use USB Audio" changes.
    p.usbAudioMutes = UsbMutes();
    p.scopes = kScopes;
    p.pointIcons = kPoints;
    p.resetRoutes = kRoutes;
    p.wizard = PanelKind::NoiseReduction;
    p.refreshSteps = kRefreshWithoutDspLoad;
    p.ownControls = NamedNrControls();
    return p;
}

}  // namespace

// A function-local static, so the profile is built only on the first call, with thread-safe
// initialisation; the constructor's call makes it exist before the base class receives it.
const PanelProfile& CNRDlg::TheProfile() {
    static const PanelProfile profile = MakeProfile();
    return profile;
}

// The base is constructed first with the profile; m_Diagram is built after it and binds to this
// panel with the noise-reduction drawing followers.
CNRDlg::CNRDlg(CWnd* parent) : CPanelDlg(TheProfile(), parent), m_Diagram(*this, nr::DrawingFollowers()) {}

PanelVariant CNRDlg::WizardVariant() const {
    PanelVariant v = CPanelDlg::WizardVariant();
    // Until LayoutChannels has read the record's channel count, m_nChannels is 0 and the base's
    // channel count is kept.
    if (m_nChannels != 0) v.channels = m_nChannels;
    return v;
}

// The sizes are taken as the template creates the window and count as the four-channel ones:
// LayoutChannels later sets 80% of this height for two channels and this full height again for
// four.
void CNRDlg::InitPanelBeforeRefresh() {
    RECT window{};
    GetWindowRect(&window);
    m_nDialogHeight = window.bottom - window.top;
    m_nDialogWidth = window.right - window.left;
    const RECT filter = ItemRectInClient(nr::kColorFilterBlock);
    m_nColorFilterHeight = filter.bottom - filter.top;
    if (CWnd* back = GetDlgItem(kBackButton)) back->GetClientRect(&m_rcBackButton);
    // Matches the template's four-channel layout, so the first two-channel layout moves the bottom
    // band up by 0.4 of the colour filter's height, e.g. 40 pixels for a 100-pixel block.
    m_bFourChannelLayout = true;
    for (int id : nr::kPoints) ShowControl(*this, id, false);
    m_Selection = {};
    for (int id : nr::kLevelBars) {
        // Ids that are missing or are not progress controls are skipped; every other level bar
        // starts hidden and red with a 56 to 90 range.
        auto* bar = dynamic_cast<CProgressCtrl*>(GetDlgItem(id));
        if (bar == nullptr) continue;
        bar->SetRange32(56, 90);
        bar->SetPos(0);
        bar->SetBarColor(RGB(255, 0, 0));
        bar->ShowWindow(SW_HIDE);
    }
}

// Stops the DSP-load timer each time a status refresh begins.
void CNRDlg::OnStatusRefreshStart() { KillTimer(kDspLoadTimer); }

// Each amplifier and block answers both a double-click on its icon and its Setting menu command
// with the same handler; every horizontal slider reaches OnHScroll, which finds its row by control
// id.
BEGIN_MESSAGE_MAP(CNRDlg, CPanelDlg)
    ON_BN_CLICKED(nr::kDefaultButton, &CNRDlg::OnDefaultButton)
    ON_BN_CLICKED(nr::kCancelRunButton, &CNRDlg::OnCancelRun)
    ON_WM_HSCROLL()
    ON_STN_CLICKED(nr::kInput1Mute, &CNRDlg::OnMuteInput1)
    ON_STN_CLICKED(nr::kInput2Mute, &CNRDlg::OnMuteInput2)
    ON_STN_CLICKED(nr::kInput3Mute, &CNRDlg::OnMuteInput3)
    ON_STN_CLICKED(nr::kInput4Mute, &CNRDlg::OnMuteInput4)
    ON_STN_CLICKED(nr::kUsbLeftToOutput1Mute, &CNRDlg::OnMuteUsbLeftToOutput1)
    ON_STN_CLICKED(nr::kUsbRightToOutput2Mute, &CNRDlg::OnMuteUsbRightToOutput2)
    ON_STN_CLICKED(nr::kInput1ToUsbLeftMute, &CNRDlg::OnMuteInput1ToUsbLeft)
    ON_STN_CLICKED(nr::kInput2ToUsbRightMute, &CNRDlg::OnMuteInput2ToUsbRight)
    ON_BN_CLICKED(nr::kChannel1NrCheck, &CNRDlg::OnChannel1NrCheck)
    ON_BN_CLICKED(nr::kChannel2NrCheck, &CNRDlg::OnChannel2NrCheck)
    ON_BN_CLICKED(nr::kChannel3NrCheck, &CNRDlg::OnChannel3NrCheck)
    ON_BN_CLICKED(nr::kChannel4NrCheck, &CNRDlg::OnChannel4NrCheck)
    ON_BN_CLICKED(nr::kColorFilterCheck, &CNRDlg::OnColorFilterCheck)
    ON_BN_CLICKED(nr::kUseUsbAudio, &CNRDlg::OnUseUsbAudio)
    ON_STN_DBLCLK(nr::kInput1Amplifier, &CNRDlg::OnInput1Amplifier)
    ON_COMMAND(nr::ID_INPUT1_AMPLIFIER, &CNRDlg::OnInput1Amplifier)
    ON_STN_DBLCLK(nr::kInput2Amplifier, &CNRDlg::OnInput2Amplifier)
    ON_COMMAND(nr::ID_INPUT2_AMPLIFIER, &CNRDlg::OnInput2Amplifier)
    ON_STN_DBLCLK(nr::kInput3Amplifier, &CNRDlg::OnInput3Amplifier)
    ON_COMMAND(nr::ID_INPUT3_AMPLIFIER, &CNRDlg::OnInput3Amplifier)
    ON_STN_DBLCLK(nr::kInput4Amplifier, &CNRDlg::OnInput4Amplifier)
    ON_COMMAND(nr::ID_INPUT4_AMPLIFIER, &CNRDlg::OnInput4Amplifier)
    ON_STN_DBLCLK(nr::kOutput1Amplifier, &CNRDlg::OnOutput1Amplifier)
    ON_COMMAND(nr::ID_OUTPUT1_AMPLIFIER, &CNRDlg::OnOutput1Amplifier)
    ON_STN_DBLCLK(nr::kOutput2Amplifier, &CNRDlg::OnOutput2Amplifier)
    ON_COMMAND(nr::ID_OUTPUT2_AMPLIFIER, &CNRDlg::OnOutput2Amplifier)
    ON_STN_DBLCLK(nr::kChannel1NrBlock, &CNRDlg::OnChannel1NrProperties)
    ON_COMMAND(nr::ID_CHANNEL1_NR_PROPERTIES, &CNRDlg::OnChannel1NrProperties)
    ON_STN_DBLCLK(nr::kChannel2NrBlock, &CNRDlg::OnChannel2NrProperties)
    ON_COMMAND(nr::ID_CHANNEL2_NR_PROPERTIES, &CNRDlg::OnChannel2NrProperties)
    ON_STN_DBLCLK(nr::kChannel3NrBlock, &CNRDlg::OnChannel3NrProperties)
    ON_COMMAND(nr::ID_CHANNEL3_NR_PROPERTIES, &CNRDlg::OnChannel3NrProperties)
    ON_STN_DBLCLK(nr::kChannel4NrBlock, &CNRDlg::OnChannel4NrProperties)
    ON_COMMAND(nr::ID_CHANNEL4_NR_PROPERTIES, &CNRDlg::OnChannel4NrProperties)
    ON_STN_DBLCLK(nr::kColorFilterBlock, &CNRDlg::OnColorFilterProperties)
    ON_COMMAND(nr::ID_COLOR_FILTER_PROPERTIES, &CNRDlg::OnColorFilterProperties)
END_MESSAGE_MAP()

}  // namespace kv
