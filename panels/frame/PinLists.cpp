/*
 * Builds the text lines of the connector pin lists from fixed strings. Each panel's function gives
 * the fourteen analog pin lines, and AnalogPinLines puts the heading in front. Where a function
 * looks at the channel count, only one exact count turns the extra pins on: 2 for the echo
 * canceller, 4 for noise reduction, 6 for the sound card. Any other value, including 0 or a
 * negative one, leaves those pins as N/A. The mixer and stereo echo-canceller lists ignore the
 * count.
 */
#include "panels/frame/PinLists.h"

namespace kv {

namespace {

// The lines of pins 5 to 10 that every panel but the sound card and the mixer shares.
void AppendMiddle(std::vector<std::string>& lines) {
    // These lines are appended after whatever the caller has put in, so the caller must already
    // have added exactly pins 1 to 4 for the list to stay in pin order.
    for (const char* line : {"   5   |  N/A", "   6   |  N/A", "   7   |  3.3V Out", "   8   |  GND",
                             "   9   |  N/A", "  10  |  N/A"}) {
        lines.emplace_back(line);
    }
}

}  // namespace

// Three heading lines and twelve pin lines, the same for every panel and every record.
std::vector<std::string> DigitalPinLines() {
    return {"  Digital Connector - J2", "  Pin  |  Function", " --------------------------",
            "   1   |  Microphone Mute", "   2   |  Spk volume down", "   3   |  Spk volume up",
            "   4   |  Control in 4 - N/A", "   5   |  Control in 5 - N/A", "   6   |  I2C data - N/A",
            "   7   |  I2C clock - N/A", "   8   |  Out flag 1 - N/A", "   9   |  Out flag 2 - N/A",
            "  10  |  Out flag 3 - N/A", "  11  |  Shut down", "  12  |  Reset"};
}

std::vector<std::string> AnalogPinLines(const std::vector<std::string>& pins) {
    std::vector<std::string> lines{"  Analog Connector - J1", "  Pin  |  Function", " ---------------------------"};
    // The pins go in unchanged after the heading; an empty list gives only the three heading
    // lines.
    lines.insert(lines.end(), pins.begin(), pins.end());
    return lines;
}

std::vector<std::string> EchoCancellerPins(int n) {
    // Only a count of exactly 2 fills pins 3, 4, 13 and 14. With 1, or with 3, they read N/A and
    // only the first channel's pins 1, 2, 11 and 12 are named.
    const bool two = n == 2;
    std::vector<std::string> lines{"   1   |  Audio In 1", "   2   |  Microphone 1",
                                   two ? "   3   |  Audio In 2" : "   3   |  N/A",
                                   two ? "   4   |  Microphone 2" : "   4   |  N/A"};
    AppendMiddle(lines);
    lines.insert(lines.end(), {"  11  |  Speaker 1 Out", "  12  |  Audio Out 1",
                               two ? "  13  |  Speaker 2 Out" : "  13  |  N/A",
                               two ? "  14  |  Audio Out 2" : "  14  |  N/A"});
    return lines;
}

// The count is ignored. Pins 5 to 10 are written out here rather than taken from AppendMiddle,
// because on this panel pin 6 is Audio In.
std::vector<std::string> MixerPins(int) {
    return {"   1   |  Microphone 1", "   2   |  Microphone 2", "   3   |  Microphone 3", "   4   |  Microphone 4",
            "   5   |  N/A",          "   6   |  Audio In",     "   7   |  3.3V Out",     "   8   |  GND",
            "   9   |  N/A",          "  10  |  N/A",           "  11  |  Speaker 1 Out", "  12  |  Audio Out",
            "  13  |  Speaker 2 Out", "  14  |  N/A"};
}

// Four channels name inputs and outputs 3 and 4; any other count leaves only channels 1 and 2.
std::vector<std::string> NoiseReductionPins(int n) {
    const bool four = n == 4;
    std::vector<std::string> lines{"   1   |  Audio In 1", "   2   |  Audio In 2",
                                   four ? "   3   |  Audio In 3" : "   3   |  N/A",
                                   four ? "   4   |  Audio In 4" : "   4   |  N/A"};
    AppendMiddle(lines);
    // The two-channel lines of pins 13 and 14 carry one blank more than the others.
    lines.insert(lines.end(), {"  11  |  Audio Out 1", "  12  |  Audio Out 2",
                               four ? "  13  |  Audio Out 3" : "  13   |  N/A",
                               four ? "  14  |  Audio Out 4" : "  14   |  N/A"});
    return lines;
}

// With six channels, pins 3 to 6 and outputs 3 and 4 are named; otherwise only inputs 1 and 2 and
// outputs 1 and 2. Pins 7 to 10 repeat AppendMiddle's lines, written out here.
std::vector<std::string> SoundCardPins(int n) {
    const bool six = n == 6;
    std::vector<std::string> lines{"   1   |  Input 1", "   2   |  Input 2"};
    if (six) {
        // Pins 5 and 6 carry inputs 6 and 5, in this order.
        lines.insert(lines.end(), {"   3   |  Input 3", "   4   |  Input 4", "   5   |  Input 6", "   6   |  Input 5"});
    } else {
        lines.insert(lines.end(), {"   3   |  N/A", "   4   |  N/A", "   5   |  N/A", "   6   |  N/A"});
    }
    lines.insert(lines.end(), {"   7   |  3.3V Out", "   8   |  GND", "   9   |  N/A", "  10  |  N/A",
                               "  11  |  Output 1", "  12  |  Output 2", six ? "  13  |  Output 3" : "  13  |  N/A",
                               six ? "  14  |  Output 4" : "  14  |  N/A"});
    return lines;
}

// A fixed list whatever the count: one microphone on pin 2 and a second audio input on pin 3.
std::vector<std::string> StereoEchoCancellerPins(int) {
    return {"   1   |  Audio In 1", "   2   |  Microphone",    "   3   |  Audio In 2", "   4   |  N/A",
            "   5   |  N/A",        "   6   |  N/A",           "   7   |  3.3V Out",   "   8   |  GND",
            "   9   |  N/A",        "  10  |  N/A",            "  11  |  Speaker 1 Out", "  12  |  Audio Out",
            "  13  |  Speaker 2 Out", "  14  |  N/A"};
}

}  // namespace kv
