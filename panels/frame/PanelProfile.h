#pragma once
// What one algorithm panel is, as constant data: its resources and texts, the controls of its
// frame, and the rows that tie its diagram's controls to the setup record. The frame (CPanelDlg)
// works from it; the panel classes keep only what really differs as code.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "panels/wizard/AudioPoints.h"
#include "panels/diagram/ChannelRow.h"
#include "panels/diagram/ControlUse.h"
#include "res/DialogTemplate.h"

namespace kv {

// A volume row as the setup record keeps it: a slider with its mute icon, holding one byte of
// the record (bits 0-6 the level, bit 7 set while the icon shows the muted picture). The frame
// mirrors the record into the controls and back by these; what moving the slider sends to the
// unit is the row's ChannelRow.
struct RecordRow {
    int slider = 0;
    int muteIcon = 0;
    int byte = 0;           // Volumes (or MixWeights) index: the device channel the row drives
    bool vertical = true;   // vertical sliders hold 24 - position, horizontal ones the position
    bool weight = false;    // a mixer input: MixWeights instead of Volumes
    int alsoByte = -1;      // the row drives this channel too; the same byte is stored there
    bool stored = true;     // false: the row shows another row's byte and is not stored
};

// The record rows of a table of volume rows, as a profile's table is made: each row holds the
// byte of the channel it drives ("Channel 1"'s where the panel has a channel selection; the panel
// maps the others by RowBytes), and the second channel's byte too where it drives two.
template <std::size_t N>
constexpr std::array<RecordRow, N> RecordRowsOf(const std::array<ChannelRow, N>& rows) {
    std::array<RecordRow, N> made{};
    for (std::size_t i = 0; i < N; ++i) {
        const ChannelRow& c = rows[i];
        made[i] = RecordRow{c.slider, c.muteIcon, c.channel1.first, !c.horizontal, false, c.channel1.second};
    }
    return made;
}

// A check box that shows a DSP block switch (Switches entry).
struct SwitchBox {
    int box = 0;
    int switchIndex = 0;
};

// The status refresh's steps once the device is connected and still runs the panel's
// algorithm, in the order a panel runs them.
enum class RefreshStep {
    ConnectProgramLink,     // the program-wide link to the same device
    WaitForPlaybackDevice,  // the device's USB audio is there
    ReadSetup,              // the device's setup into the record and the controls
    Resume,                 // CMD_RESUME
    DspLoadScale,           // page 0 parameter 6 element 0
    ConnectorInfo,          // CMD_READ_STATUS_41: jacks on connector J1 or on an extension box
    HardwareConfiguration,  // SPI memory: the output amplifiers have a settable gain
};

// The usual orders: the panels that show the DSP load read its scale; the others do not.
inline constexpr RefreshStep kRefreshWithDspLoad[] = {
    RefreshStep::ConnectProgramLink, RefreshStep::WaitForPlaybackDevice, RefreshStep::ReadSetup,
    RefreshStep::Resume,             RefreshStep::DspLoadScale,          RefreshStep::ConnectorInfo,
    RefreshStep::HardwareConfiguration,
};
inline constexpr RefreshStep kRefreshWithoutDspLoad[] = {
    RefreshStep::ConnectProgramLink, RefreshStep::WaitForPlaybackDevice, RefreshStep::ReadSetup,
    RefreshStep::Resume,             RefreshStep::ConnectorInfo,         RefreshStep::HardwareConfiguration,
};

struct PanelProfile {
    const char* className = "";
    unsigned templateId = 0;
    unsigned menuId = 0;
    // Window title set once the panel is up; nullptr keeps the template's caption.
    const char* title = nullptr;
    std::span<const int> algorithms;

    // Line 2 of the on-line picture's tip.
    const char* onLineTip = "";
    const char* offLineTip = "";
    // File dialogs and boxes of Load Setup, Save and Save Setup as; no Save filter: no Save.
    const char* loadFilter = "";
    const char* saveFilter = nullptr;
    const char* saveAsFilter = "";
    const char* saveTitle = "";
    const char* loadingTitle = "";
    // Load Setup mirrors the record into the controls after its status refresh (else the
    // refresh alone does, and only on line).
    bool loadEndsWithMirroring = false;

    // The part of the device's audio endpoint names the record/play engine looks for.
    const char* audioDeviceName = "Orvl KV210";
    bool readsPlaybackDevice = true;   // "Playback Device" from the settings key
    bool clearsLoop = false;           // the engine's loop flag cleared at start
    bool setsSampleRate = false;       // the engine's sample rate from the record at start
    bool hasSoundCardMixer = true;     // the PC mixer names are refreshed with the device

    // Lines 4 to 17 of the analog connector's pin list, for a channel count.
    std::vector<std::string> (*analogPins)(int numChannels) = nullptr;

    // Frame controls; 0 where the panel has none.
    int dspLoadLabel = 0;
    int dspLoadBar = 0;
    int cancelRunButton = 0;
    int defaultButton = 0;
    int saveButton = 0;
    // The speaker connection's radios of the echo-cancelling panels, "Through KV210" checked at start.
    bool throughRadio = false;

    // Check boxes brought to the top at start (they lie on their block labels), and whether
    // they are checked there too (else the setup mirroring sets them).
    std::span<const int> checkBoxesOnTop;
    bool checksBoxesAtStart = false;

    std::span<const RecordRow> recordRows;
    std::span<const SwitchBox> switchBoxes;
    // Switch flags kept by the panel without a box of their own.
    std::span<const int> keptSwitches;
    // Noise-reduction channel boxes: ChannelNRLevel 1, 2, … (checked while not 32767).
    std::span<const int> nrLevelBoxes;

    // The AGC stage's box and the three block labels the mirroring enables.
    int agcStageBox = 0;
    int agcLabel = 0;
    int nrLabel = 0;
    int aecLabel = 0;
    // "Use USB Audio" and "Use 3-Way": checked while any of their mute icons is unmuted.
    int useUsbAudioBox = 0;
    std::span<const int> usbAudioMutes;
    int threeWayBox = 0;
    std::span<const int> threeWayMutes;
    // The USB-to-speaker mute icons unmuted while the maximum DSP load is measured.
    std::span<const int> usbToSpeakerMutes;

    std::span<const int> scopes;
    std::span<const int> pointIcons;
    // The record and play wizard of a routing panel: whose points, rules and texts it follows.
    // The frame then carries the whole wizard (Tools commands, 1083, Cancel, point clicks, runs
    // and their messages). None for the sound card, whose transport is its own.
    std::optional<PanelKind> wizard;
    // Test points given back their own signal by ResetRoutes, in order.
    std::span<const int> resetRoutes;

    std::span<const RefreshStep> refreshSteps;
    // Controls the panel's own code uses beyond those named above.
    std::span<const ControlUse> ownControls;
    // The kind of the block labels (AGC, NR, AEC): text, or etched frames in a drawn diagram.
    res::ControlKind blockLabelKind = res::ControlKind::Text;

    bool HasDspLoad() const { return dspLoadLabel != 0; }
    // Every control the frame and the panel's own code use, with its kind.
    std::vector<ControlUse> ControlsUsed() const;
    bool ServesAlgorithm(int id) const {
        for (int a : algorithms) {
            if (a == id) return true;
        }
        return false;
    }
};

}  // namespace kv
