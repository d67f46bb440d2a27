/*
 * Builds the noise-reduction panel's tool tips from constant tables. BlockTips walks the eight
 * amplifier entries. It picks each one's gain line from its Gain kind and
 * TipState.outputAmplifiers, and its wiring line from TipState.extensionBox. It then appends the
 * fixed volume, mute, noise-reducer, colour-filter and Save tips. UsbPathTips passes the USB
 * sliders' and mute icons' tips, with the shown flag, to TipsWhileShown.
 */
#include "panels/nr/NrTips.h"

#include <array>

#include "panels/diagram/DiagramTipLines.h"
#include "panels/nr/NrControls.h"

namespace kv::nr {

namespace {

// Which gain line an amplifier's tip has.
enum class Gain { Always, WithOutputAmplifiers, Never };

// One amplifier's tip. It holds both wiring lines so that BlockTips can pick one when the tips are
// built.
struct AmplifierTip {
    int id;
    const char* title;
    Gain gain;
    const char* onExtensionBox;
    const char* onConnector;
};

// Inputs 1 to 4 come first, then outputs 1 to 4; the first eight tips BlockTips returns keep this
// order.
constexpr std::array<AmplifierTip, 8> kAmplifiers{{
    {kInput1Amplifier, "Audio In 1 Amplifier :", Gain::Always, "    Amplifier input is connected to In 1 - Tip",
     "    Amplifier input is connected to J1 pin 1"},
    {kInput2Amplifier, "Audio In 2 Amplifier :", Gain::Always, "    Amplifier input is connected to In 1 - Ring",
     "    Amplifier input is connected to J1 pin 2"},
    {kInput3Amplifier, "Audio In 3 Amplifier :", Gain::Always, "    Amplifier input is connected to In 2 - Tip",
     "    Amplifier input is connected to J1 pin 3"},
    {kInput4Amplifier, "Audio In 4 Amplifier :", Gain::Always, "    Amplifier input is connected to In 2 - Ring",
     "    Amplifier input is connected to J1 pin 4"},
    {kOutput1Amplifier, "Audio Out 1 Amplifier :", Gain::WithOutputAmplifiers,
     "    Amplifier output is connected to Out 1 - Tip", "    Amplifier output is connected to J1 pin 11"},
    {kOutput2Amplifier, "Audio Out 2 Amplifier :", Gain::WithOutputAmplifiers,
     "    Amplifier output is connected to Out 1 - Ring", "    Amplifier output is connected to J1 pin 12"},
    {kOutput3Amplifier, "Audio Out 3 Amplifier :", Gain::Never, "    Amplifier output is connected to Out 2 - Tip",
     "    Amplifier output is connected to J1 pin 13"},
    {kOutput4Amplifier, "Audio Out 4 Amplifier :", Gain::Never, "    Amplifier output is connected to Out 2 - Ring",
     "    Amplifier output is connected to J1 pin 14"},
}};

// Tips whose text does not depend on TipState, appended as they stand after the amplifiers.
const std::array<ControlTip, 14> kOtherTips{{
    {kInput1Volume, "Input 1 Volume", "", ""},
    {kInput2Volume, "Input 2 Volume", "", ""},
    {kInput3Volume, "Input 3 Volume", "", ""},
    {kInput4Volume, "Input 4 Volume", "", ""},
    {kInput1Mute, "Mute input 1", "", ""},
    {kInput2Mute, "Mute input 2", "", ""},
    {kInput3Mute, "Mute input 3", "", ""},
    {kInput4Mute, "Mute input 4", "", ""},
    {kChannel1NrBlock, "Noise Reduction for channel 1", "    Double-click to set noise reduction level", ""},
    {kChannel2NrBlock, "Noise Reduction for channel 2", "    Double-click to set noise reduction level", ""},
    {kChannel3NrBlock, "Noise Reduction for channel 3", "    Double-click to set noise reduction level", ""},
    {kChannel4NrBlock, "Noise Reduction for channel 4", "    Double-click to set noise reduction level", ""},
    {kColorFilterBlock, "Color Filters", "    Double-click to select color filter", ""},
    {kSaveButton, "Save Setup to the device", "", ""},
}};

// The USB paths' sliders and mute icons. They go only through UsbPathTips, never into BlockTips.
const std::array<ControlTip, 8> kUsbTips{{
    {kInput1ToUsbLeftVolume, "Volume for channel 1 sent to USB Left", "", ""},
    {kInput2ToUsbRightVolume, "Volume for channel 2 sent to USB Right", "", ""},
    {kUsbLeftToOutput1Volume, "Volume for signal sent from USB Left to channel 1", "", ""},
    {kUsbRightToOutput2Volume, "Volume for signal sent from USB Right to channel 2", "", ""},
    {kUsbLeftToOutput1Mute, "Mute signal from USB left channel to output 1", "", ""},
    {kUsbRightToOutput2Mute, "Mute signal from USB right channel to output 2", "", ""},
    {kInput1ToUsbLeftMute, "Mute input 1 signal sent to USB left channel", "", ""},
    {kInput2ToUsbRightMute, "Mute input 2 signal sent to USB right channel", "", ""},
}};

}  // namespace

std::vector<ControlTip> BlockTips(const TipState& s) {
    std::vector<ControlTip> tips;
    for (const AmplifierTip& a : kAmplifiers) {
        // Inputs always get the gain line, and outputs 3 and 4 never do. Outputs 1 and 2 get it
        // only when s.outputAmplifiers is true.
        const bool gain = a.gain == Gain::Always || (a.gain == Gain::WithOutputAmplifiers && s.outputAmplifiers);
        // The wiring line follows the hardware. For input 2 it reads "In 1 - Ring" on an extension
        // box and "J1 pin 2" otherwise.
        tips.push_back({a.id, a.title, gain ? kGainLine : "", s.extensionBox ? a.onExtensionBox : a.onConnector});
    }
    // The result always holds 8 + 14 = 22 tips, channels 3 and 4 included.
    tips.insert(tips.end(), kOtherTips.begin(), kOtherTips.end());
    return tips;
}

// The shown flag is passed through unchanged with all eight USB tips.
std::vector<ControlTip> UsbPathTips(bool shown) { return TipsWhileShown(shown, kUsbTips); }

}  // namespace kv::nr
