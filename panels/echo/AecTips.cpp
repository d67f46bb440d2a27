/*
 * Builds the hover tips of the echo-canceller diagram from the panel's TipState. AmplifierTips
 * describes where each amplifier is wired. BlockTips appends the volume, mute, block and save tips
 * to those. UsbPathTips and ThreeWayPathTips hand their four tips to TipsWhileShown with the
 * caller's shown flag. Diagram() stores these two as the USB and 3-way path tip functions.
 */
#include "panels/echo/AecTips.h"

#include <array>

#include "panels/echo/AecControls.h"
#include "panels/diagram/DiagramTipLines.h"

namespace kv::aec {

namespace {

// The jack or pin an amplifier is wired to: on the extension box its plug, else a pin of J1.
const char* Connection(const TipState& s, const char* boxChannel1, const char* boxChannel2, const char* pinChannel1,
                       const char* pinChannel2) {
    // Any selectedChannel other than 2 picks the first text. For example, Audio In with no
    // extension box and channel 2 reads "J1 pin 3".
    if (s.extensionBox) return s.selectedChannel == 2 ? boxChannel2 : boxChannel1;
    return s.selectedChannel == 2 ? pinChannel2 : pinChannel1;
}

}  // namespace

// Each tip holds the control id, a heading and two more lines. The last line is the wiring text
// chosen by Connection.
std::vector<ControlTip> AmplifierTips(const TipState& s) {
    // The two output amplifiers show kGainLine only while s.outputAmplifiers is set. The input
    // amplifiers always show their line, and the microphone amplifier shows the parameters line
    // instead of the gain line.
    const char* outputGain = s.outputAmplifiers ? kGainLine : "";
    return {
        {kAudioInAmplifier, "Audio In Amplifier :", kGainLine,
         Connection(s, "    Amplifier input is connected to In 1 - Tip", "    Amplifier input is connected to In 1 - Ring",
                    "    Amplifier input is connected to J1 pin 1", "    Amplifier input is connected to J1 pin 3")},
        {kAudioOutAmplifier, "Audio Out Amplifier :", outputGain,
         Connection(s, "    Amplifier output is connected to Out 2 - Tip",
                    "    Amplifier output is connected to Out 2 - Ring", "    Amplifier output is connected to J1 pin 12",
                    "    Amplifier output is connected to J1 pin 14")},
        {kMicrophoneAmplifier, "Microphone amplifier :", kAmplifierParametersLine,
         Connection(s, "    Amplifier input is connected to In 2 - Tip", "    Amplifier input is connected to In 2 - Ring",
                    "    Amplifier input is connected to J1 pin 2", "    Amplifier input is connected to J1 pin 4")},
        {kSpeakerAmplifier, "Speaker amplifier :", outputGain,
         Connection(s, "    Amplifier output is connected to Out 1 - Tip ",
                    "    Amplifier output is connected to Out 1 - Ring", "    Amplifier output is connected to J1 pin 11",
                    "    Amplifier output is connected to J1 pin 13")},
    };
}

// The amplifier tips come first and the block tips follow in the order written here.
std::vector<ControlTip> BlockTips(const TipState& s) {
    std::vector<ControlTip> tips = AmplifierTips(s);
    const std::vector<ControlTip> rest{
        {kSpeakerVolume, "Speaker Volume", SpeakerVolumeLine(s.extensionBox), ""},
        {kMicrophoneVolume, "Microphone Volume", "", ""},
        {kMicrophoneMute, "Mute Microphone", MicrophoneMuteLine(s.extensionBox), ""},
        {kSpeakerMute, "Mute Speaker", "", ""},
        {kSpeakerNrBlock, "Noise Reduction for speaker", "", ""},
        {kAgcBlock, "Automatic Gain Control", kParametersLine, ""},
        {kMicrophoneNrBlock, "Noise Reduction for microphone", kParametersLine, ""},
        {kEchoCancellerBlock, "Acoustic Echo Canceller", kParametersLine, ""},
        {kMicrophoneColorFilterBlock, "Color filter for audio out signal", kParametersLine, ""},
        {kSpeakerColorFilterBlock, "Color filter for speaker", kParametersLine, ""},
        {kSaveButton, "Save Setup to the device", "", ""},
    };
    // The rest are copied onto the end, so tips already built from AmplifierTips keep their
    // places.
    tips.insert(tips.end(), rest.begin(), rest.end());
    return tips;
}

// These cover only the sliders and mute icons of the two USB paths; wires and labels get no tip.
std::vector<ControlTip> UsbPathTips(bool shown) {
    const std::array<ControlTip, 4> tips{{
                               {kMicrophoneToUsbVolume, "Volume for microphone signal sent to USB", "", ""},
                               {kUsbToSpeakerVolume, "Volume for signal sent from USB to the speaker", "", ""},
                               {kUsbToSpeakerMute, "Mute signal from USB to the speaker", "", ""},
                               {kMicrophoneToUsbMute, "Mute microphone signal sent to USB", "", ""},
                           }};
    return TipsWhileShown(shown, tips);
}

// This takes the same flag as UsbPathTips and covers only the two 3-way volumes and their mute
// icons.
std::vector<ControlTip> ThreeWayPathTips(bool shown) {
    const std::array<ControlTip, 4> tips{{
                               {kAudioInToUsbVolume, "Audio In to USB Volume", "", ""},
                               {kUsbToAudioOutVolume, "USB to Audio Out Volume", "", ""},
                               {kAudioInToUsbMute, "Mute signal from Audio In to USB", "", ""},
                               {kUsbToAudioOutMute, "Mute signal from USB to Audio Out", "", ""},
                           }};
    return TipsWhileShown(shown, tips);
}

}  // namespace kv::aec
