#pragma once
// Tip lines the panels' diagrams share.

namespace kv {

inline constexpr const char* kGainLine = "    Double-click to set amplifier gain";
inline constexpr const char* kAmplifierParametersLine = "    Double-click to set amplifier parameters";
inline constexpr const char* kParametersLine = "    Double click to set parameters";

// The speaker volume's second line: the extension box's push buttons, or two pins of J2.
constexpr const char* SpeakerVolumeLine(bool extensionBox) {
    return extensionBox ? "    Speaker volume can be controlled by the push buttons on the KV214 box."
                        : "    Speaker volume can be controlled by pins 2 and 3 of J2 \u2013 please refer to the user "
                          "manual for details";
}

// The microphone mute's second line: a pin of J2 mutes it too, unless the jacks are on the
// extension box.
constexpr const char* MicrophoneMuteLine(bool extensionBox) {
    return extensionBox ? "" : "    Microphone can be muted by hardware pin 1 of J2 - please refer to the user manual for details";
}

}  // namespace kv
