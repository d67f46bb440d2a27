#pragma once
// Entries of the setup record's Switches that the diagrams' handlers read and write.

namespace kv::setup_switch {

inline constexpr int kEchoCanceller = 2;
// Whether the echo canceller's band tables W1, W2, W3 hold values (its three sections).
inline constexpr int kSection1 = 3;
inline constexpr int kSection2 = 4;
inline constexpr int kSection3 = 5;
// The non-linear processing as the unit last reported it.
inline constexpr int kNonLinearState = 6;
inline constexpr int kNonLinear = 7;
inline constexpr int kAggressive = 8;
// The line echo canceller (mixer): the block, its tail section, residual echo suppression.
inline constexpr int kLineEchoCanceller = 11;
inline constexpr int kLineEchoTail = 12;
inline constexpr int kResidualEchoSuppression = 13;
inline constexpr int kAgc = 14;
// The stereo panel's speaker AGC.
inline constexpr int kSpeakerAgc = 15;
inline constexpr int kMicrophoneNr = 16;
inline constexpr int kSpeakerNr = 17;
inline constexpr int kDereverb = 18;
inline constexpr int kAutoMix = 20;
inline constexpr int kDrc = 21;
inline constexpr int kSpeakerColorFilter = 23;
inline constexpr int kMicrophoneColorFilter = 25;
inline constexpr int kAgcStage = 28;

}  // namespace kv::setup_switch
