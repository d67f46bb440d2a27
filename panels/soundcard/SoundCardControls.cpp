/*
 * Serves the panel's static layout tables. It gives access to the strip table, finds a strip from
 * a slider ID, pairs outputs, and returns each strip's row. Input strips lie below kFirstOutput
 * and output strips at and above it. Two lists are built once, on first use, into function-local
 * statics and returned as spans that stay valid for the life of the program. One list gives each
 * named control's kind; the other gives the drawings that follow each slider.
 */
#include "panels/soundcard/SoundCardControls.h"

#include <vector>

namespace kv::soundcard {

namespace {

// Template 162 numbers the drawing of strip s as 1300 + s (its label), 1310 + s (the arrowhead
// into its volume), 1330 + s (the volume's frame) and, for inputs, 1320 + s (the arrowhead into
// the USB block).
std::vector<DrawingFollower> MakeFollowers() {
    std::vector<DrawingFollower> followers;
    // Each strip gets three followers and each input a fourth. Strip 0, for example, gets 1300,
    // 1310, 1330 and 1320, all following its slider.
    for (int s = 0; s < kStrips; ++s) {
        const int slider = kStripTable[static_cast<std::size_t>(s)].slider;
        followers.push_back({1300 + s, slider});
        followers.push_back({1310 + s, slider});
        followers.push_back({1330 + s, slider});
        if (!IsOutput(s)) followers.push_back({1320 + s, slider});
    }
    return followers;
}

std::vector<ControlUse> MakeNamed() {
    using K = res::ControlKind;
    std::vector<ControlUse> named;
    // Seven controls are listed per strip, then four per output, then the six transport buttons
    // and the two USB frames.
    for (const Strip& s : kStripTable) {
        named.insert(named.end(), {{s.slider, K::SliderHorizontal},
                                   {s.muteIcon, K::Icon},
                                   {s.amplifier, K::Icon},
                                   {s.jack, K::Icon},
                                   {s.wire, K::LineHorizontal},
                                   {s.point, K::Icon},
                                   {s.scope, K::OwnerDrawn}});
    }
    for (int j = 0; j < kMaxOutputs; ++j) {
        const auto k = static_cast<std::size_t>(j);
        named.insert(named.end(), {{kFileButtons[k], K::PushButton},
                                   {kFileNames[k], K::Edit},
                                   {kLeftButtons[k], K::RadioButton},
                                   {kRightButtons[k], K::RadioButton}});
    }
    for (int id : {kRecordButton, kPlayButton, kPauseButton, kStopButton, kPlayAndRecordButton, kLoopButton}) {
        named.push_back({id, K::PushButton});
    }
    named.push_back({kUsbBlockTwoChannels, K::EtchedFrame});
    named.push_back({kUsbBlockSixChannels, K::EtchedFrame});
    return named;
}

}  // namespace

std::span<const Strip, kStrips> Strips() { return kStripTable; }
const Strip& InputStrip(int input) { return kStripTable[static_cast<std::size_t>(input)]; }
const Strip& OutputStrip(int output) { return kStripTable[static_cast<std::size_t>(kFirstOutput + output)]; }
bool IsOutput(int strip) { return strip >= kFirstOutput; }

// A linear search that returns -1 for an ID that is no strip's slider; OnHScroll ignores those.
int StripOfSlider(int slider) {
    for (int s = 0; s < kStrips; ++s) {
        if (kStripTable[static_cast<std::size_t>(s)].slider == slider) return s;
    }
    return -1;
}

// Inputs and indexes past the table get -1. With four outputs, strip kFirstOutput + 1 is output 1,
// and (1 + 2) % 4 = 3 gives strip kFirstOutput + 3, so outputs 1 and 3 pair, as do 2 and 4.
int PairedStrip(int strip) {
    if (!IsOutput(strip) || strip >= kStrips) return -1;
    const int output = strip - kFirstOutput;
    return kFirstOutput + (output + 2) % kMaxOutputs;
}

// The strip index is used unchecked.
const ChannelRow& RowOf(int strip) { return kChannelRows[static_cast<std::size_t>(strip)]; }

std::span<const ControlUse> NamedSoundCardControls() {
    // The static is built on the first call only; later calls return a view of the same vector.
    static const std::vector<ControlUse> named = MakeNamed();
    return named;
}

std::span<const DrawingFollower> DrawingFollowers() {
    static const std::vector<DrawingFollower> followers = MakeFollowers();
    return followers;
}

}  // namespace kv::soundcard
