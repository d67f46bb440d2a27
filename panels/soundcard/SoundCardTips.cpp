/*
 * Builds the sound-card panel's tool-tips as ControlTip values, each tied to a control id from the
 * strip table or the transport constants. The amplifier and strip lists are rebuilt per call from
 * a TipState or from counts, so they hold tips only for the inputs and outputs in use, inputs
 * first and in strip order. Channel-icon tips are picked per call from whether the strip is an
 * output and whether it is marked or locked. The transport tips are one fixed table handed out as
 * a span.
 */
#include "panels/soundcard/SoundCardTips.h"

#include <array>
#include <cstdio>
#include <string>

#include "panels/diagram/DiagramTipLines.h"
#include "panels/soundcard/SoundCardControls.h"

namespace kv::soundcard {

namespace {

// Formats one int into a printf-style pattern through a 96-byte buffer; snprintf cuts a longer
// result short instead of overrunning, and the buffer is copied into the returned string.
std::string Numbered(const char* format, int n) {
    char text[96];
    std::snprintf(text, sizeof text, format, n);
    return text;
}

// The extension box's plug of inputs 1 to 6; without the box, the pin of J1 (inputs 5 and 6 sit
// on pins 6 and 5).
constexpr std::array<const char*, kMaxInputs> kInputOnBox{
    "    Amplifier input is connected to In 1-Tip and to RJ45 pin 1",
    "    Amplifier input is connected to In 1-Ring and to RJ45 pin 3",
    "    Amplifier input is connected to In 2-Tip and to RJ45 pin 5",
    "    Amplifier input is connected to In 2-Ring and to RJ45 pin 7",
    "    Amplifier input is connected to RJ45 pin 8",
    "    Amplifier input is connected to RJ45 pin 6",
};
// Used only without the extension box: input i (0-based) names J1 pin kInputPin[i], so input 5
// (index 4) reads pin 6 and input 6 reads pin 5.
constexpr std::array<int, kMaxInputs> kInputPin{1, 2, 3, 4, 6, 5};
constexpr std::array<const char*, kMaxOutputs> kOutputOnBox{
    "    Amplifier output is connected to Out 1-Tip",
    "    Amplifier output is connected to Out 1-Ring",
    "    Amplifier output is connected to Out 2-Tip",
    "    Amplifier output is connected to Out 2-Ring",
};

const std::array<ControlTip, 5> kTransport{{
    {kRecordButton, "Record ", "", ""},
    {kPlayButton, "Play ", "", ""},
    {kPlayAndRecordButton, "Play and Record", "", ""},
    {kPauseButton, "Puase ", "", ""},
    {kStopButton, "Stop ", "", ""},
}};

}  // namespace

// Both loops stop at the table sizes, so a TipState asking for more than 6 inputs or 4 outputs
// still yields at most 10 tips, and a count of zero or less yields none for that side.
std::vector<ControlTip> AmplifierTips(const TipState& s) {
    std::vector<ControlTip> tips;
    for (int i = 0; i < s.inputs && i < kMaxInputs; ++i) {
        const auto k = static_cast<std::size_t>(i);
        tips.push_back({InputStrip(i).amplifier, Numbered("Audio In %d Amplifier :", i + 1), kGainLine,
                        s.extensionBox ? kInputOnBox[k]
                                       : Numbered("    Amplifier input is connected to J1 pin %d", kInputPin[k])});
    }
    // Without the box an output needs no pin table: output j+1 names J1 pin j+1.
    for (int j = 0; j < s.outputs && j < kMaxOutputs; ++j) {
        // The gain line needs both the unit's output amplifiers and a strip amplifier index;
        // outputs 3 and 4 carry -1, so with outputs = 4 and outputAmplifiers set only outputs 1
        // and 2 get kGainLine.
        const bool settable = s.outputAmplifiers && OutputStrip(j).amplifierIndex >= 0;
        tips.push_back({OutputStrip(j).amplifier, Numbered("Audio Out %d Amplifier :", j + 1), settable ? kGainLine : "",
                        s.extensionBox ? kOutputOnBox[static_cast<std::size_t>(j)]
                                       : Numbered("    Amplifier output is connected to J1 pin %d", j + 1)});
    }
    return tips;
}

// Two tips per strip in use, volume then mute; 2 inputs and 2 outputs give 8 tips, In 1 volume and
// mute through Out 2 volume and mute.
std::vector<ControlTip> StripTips(int inputs, int outputs) {
    std::vector<ControlTip> tips;
    for (int i = 0; i < inputs && i < kMaxInputs; ++i) {
        tips.push_back({InputStrip(i).slider, Numbered("Input %d Volume", i + 1), "", ""});
        tips.push_back({InputStrip(i).muteIcon, Numbered("Input %d Mute", i + 1), "", ""});
    }
    for (int j = 0; j < outputs && j < kMaxOutputs; ++j) {
        tips.push_back({OutputStrip(j).slider, Numbered("Output %d Volume", j + 1), "", ""});
        tips.push_back({OutputStrip(j).muteIcon, Numbered("Output %d Mute", j + 1), "", ""});
    }
    return tips;
}

ControlTip SelectionTip(int strip, bool marked) {
    // strip indexes the ten-strip table directly, so callers must pass 0 to 9; strips 6 to 9 count
    // as outputs and get the playback wording.
    const int point = Strips()[static_cast<std::size_t>(strip)].point;
    if (IsOutput(strip)) {
        return marked ? ControlTip{point, "Channel is selected for playback.", "Click to cancel selection.", ""}
                      : ControlTip{point, "Channel is not selected for playback.", "Click to select.", ""};
    }
    return marked ? ControlTip{point, "Channel is selected for recording.", "Click to cancel selection.", ""}
                  : ControlTip{point, "Channel is not selected for recording.", "Click to select.", ""};
}

// Takes the same strip range as SelectionTip; the tip carries no click hint.
ControlTip LockedSelectionTip(int strip) {
    const int point = Strips()[static_cast<std::size_t>(strip)].point;
    return IsOutput(strip) ? ControlTip{point, "Channel selection can't be changed while playback.", "", ""}
                           : ControlTip{point, "Channel selection can't be changed while recording.", "", ""};
}

// The span views the file-scope table, so it stays valid for the whole run of the program.
std::span<const ControlTip> TransportTips() { return kTransport; }

// The title names the current mode and the hint offers the other one.
ControlTip LoopTip(bool loop) {
    return loop ? ControlTip{kLoopButton, "Loop Play ", "    Click to exit Loop Play mode", ""}
                : ControlTip{kLoopButton, "Single Play ", "    Click to set Loop Play mode", ""};
}

}  // namespace kv::soundcard
