/*
 * Builds the mixer panel's tool-tip lists from fixed texts, each tip pairing a control id with a
 * title and two further text lines. BlockTips appends in a fixed order: the three fixed
 * amplifiers, the per-input amplifiers, the volumes and mutes, a weight and a select tip per
 * input, then Save and the processing blocks. Its TipState picks the connector wording, the gain
 * lines and the echo-canceller tips. WeightTips covers only the weight sliders and follows the
 * auto-mix flag.
 */
#include "panels/mixer/MixerTips.h"

#include <string>

#include "panels/diagram/DiagramTipLines.h"
#include "panels/mixer/MixerControls.h"

namespace kv::mixer {

namespace {

// Joins text around a decimal number: Numbered("Input ", 3, " amplifier :") gives "Input 3
// amplifier :".
std::string Numbered(const char* before, int n, const char* after) { return before + std::to_string(n) + after; }

}  // namespace

std::vector<ControlTip> BlockTips(const TipState& s) {
    const bool e = s.extensionBox;
    // The speaker and Audio Out amplifier tips show the gain line only when those amplifiers have
    // a settable gain, while the Audio In amplifier's tip always shows it.
    const char* outputGain = s.outputAmplifiers ? kGainLine : "";
    std::vector<ControlTip> tips{
        {kAudioInAmplifier, "Audio In Amplifier :", kGainLine,
         e ? "    Amplifier input is connected to In 2 - Tip" : "    Amplifier input is connected to J1 pin 6"},
        {kAudioOutAmplifier, "Audio Out Amplifier :", outputGain,
         e ? "    Amplifier output is connected to Out 2 - Tip" : "    Amplifier output is connected to J1 pin 12"},
        {kSpeakerAmplifier, "Speakers amplifier :", outputGain,
         e ? "    Amplifiers output are connected to Out 1" : "    Amplifiers output are connected to J1 pins 11 and 13"},
    };
    for (int n = 1; n <= kInputs; ++n) {
        // Input n reads array element n - 1 and its connector line ends with n, so input 2 with
        // the extension box reads "...RJ45 pin 2".
        tips.push_back({kMicrophoneAmplifier[static_cast<std::size_t>(n - 1)], Numbered("Input ", n, " amplifier :"),
                        kGainLine,
                        Numbered(e ? "    Amplifier input is connected to RJ45 pin " : "    Amplifier input is connected to J1 pin ",
                                 n, "")});
    }
    const std::vector<ControlTip> volumes{
        {kSpeakerVolume, "Speaker Volume", SpeakerVolumeLine(e), ""},
        {kMicrophoneVolume, "Microphone Volume", "", ""},
        // The mixer names the pin of J2 with the extension box too.
        {kMicrophoneMute, "Mute Microphone", MicrophoneMuteLine(false), ""},
        {kSpeakerMute, "Mute Speaker", "", ""},
    };
    tips.insert(tips.end(), volumes.begin(), volumes.end());
    // Each input adds its weight tip and then its select tip, so the two kinds alternate input by
    // input.
    for (int n = 1; n <= kInputs; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        tips.push_back({kMicrophoneWeight[i], Numbered("Microphone ", n, " Volume"),
                        Numbered("    Microphone ", n, " volume determines the weight that is given to this input in the mixed input."),
                        ""});
        tips.push_back({kMicrophoneSelect[i], Numbered("Select Microphone ", n, ""),
                        Numbered("    Microphone ", n, " will be summed with other selected microphones"), ""});
    }
    // Without the line echo canceller these two tips keep their control ids but carry no text,
    // which the header calls removals.
    const std::vector<ControlTip> blocks{
        {kSaveButton, "Save Setup to the device", "", ""},
        s.lineEchoCanceller ? ControlTip{kLineEchoCancellerBlock, "Line Echo Canceller", kParametersLine, ""}
                            : ControlTip{kLineEchoCancellerBlock, "", "", ""},
        s.lineEchoCanceller ? ControlTip{kSpeakerNrBlock, "Noise Reduction for speaker", kParametersLine, ""}
                            : ControlTip{kSpeakerNrBlock, "", "", ""},
        {kAgcBlock, "Automatic Gain Control", kParametersLine, ""},
        {kMicrophoneNrBlock, "Noise Reduction for microphone", kParametersLine, ""},
        {kEchoCancellerBlock, "Acoustic Echo Canceller", kParametersLine, ""},
        {kMicrophoneColorFilterBlock, "Color filter for audio out signal", kParametersLine, ""},
        {kSpeakerColorFilterBlock, "Color filter for speaker", kParametersLine, ""},
    };
    tips.insert(tips.end(), blocks.begin(), blocks.end());
    return tips;
}

// Gives one tip per weight slider in input order; under auto mix every slider gets the same
// disabled notice instead of its numbered title.
std::vector<ControlTip> WeightTips(bool autoMix) {
    std::vector<ControlTip> tips;
    for (int n = 1; n <= kInputs; ++n) {
        const int slider = kMicrophoneWeight[static_cast<std::size_t>(n - 1)];
        if (autoMix) {
            tips.push_back({slider, "Volume is disabled when Auto Mix is selected", "", ""});
        } else {
            tips.push_back({slider, Numbered("Microphone ", n, " Volume"),
                            "    Determines the weight that is given to this input in the mixed input.", ""});
        }
    }
    return tips;
}

}  // namespace kv::mixer
