#pragma once
// The words that switch the DSP's blocks, and the sequences of the blocks that go together: the
// echo canceller, the AGC stage (AGC 0x0E and DRC 0x15: the stage works with the type of the one
// that is on, and is off when both are on) and the microphone noise reducer with the
// de-reverberation block and the AGC stage that leans on it.

#include <cstdint>
#include <optional>
#include <vector>

namespace kv {

using Words = std::vector<std::uint16_t>;

inline constexpr int kBlockEchoCanceller = 0x01;
inline constexpr int kBlockEchoCancellerFilter = 0x02;
inline constexpr int kBlockNonLinear = 0x07;
inline constexpr int kBlockAggressive = 0x08;
inline constexpr int kBlockLineEchoCanceller = 0x0B;
inline constexpr int kBlockLineEchoTail = 0x0C;
inline constexpr int kBlockResidualEcho = 0x0D;
inline constexpr int kBlockAgc = 0x0E;
inline constexpr int kBlockSpeakerAgc = 0x0F;
inline constexpr int kBlockMicrophoneNr = 0x10;
inline constexpr int kBlockSpeakerNr = 0x11;
inline constexpr int kBlockDereverb = 0x12;
inline constexpr int kBlockAutoMix = 0x14;
inline constexpr int kBlockDrc = 0x15;
inline constexpr int kBlockSpeakerColorFilter = 0x17;
inline constexpr int kBlockMicrophoneColorFilter = 0x19;

inline constexpr std::uint16_t kHotRestartWord = 0x0636;

std::uint16_t BlockOnWord(int block);   // 0x8400 | block
std::uint16_t BlockOffWord(int block);  // 0x8600 | block
std::uint16_t BlockWord(int block, bool on);

// The echo canceller's box: on, 0x8401, then the aggressive and non-linear blocks as their flags
// say, then 0x8402; off, a hot restart first and 0x8602, 0x8608, 0x8607 (block 1 stays on).
Words EchoCancellerWords(bool on, bool aggressive, bool nonLinear);

// The line echo canceller's box: on, 0x840B, then its tail section and residual echo suppression
// as their flags say; off, all three, suppression before the tail.
Words LineEchoCancellerWords(bool on, bool tail, bool residualEcho);

// The AGC-stage box switches the partner of the chosen type: with the AGC type, block 0x15 (off
// when checked); with the DRC type or none, block 0x0E, after which the stage counts as DRC.
struct AgcStageStep {
    Words words;
    bool drcFlagSet = false;  // the DRC flag becomes set
};
AgcStageStep AgcStageWords(bool checked, bool agcFlag);

// The microphone noise reducer's box, and what it does to the AGC box (a stage of the AGC type
// needs the noise reducer; one of the DRC type does not).
enum class NrRule {
    EchoCanceller,  // de-reverberation words; checking always enables the AGC box
    Mixer,          // no de-reverberation words; only an AGC-type stage touches the AGC box
};
struct MicrophoneNrStep {
    Words words;
    bool uncheckAgcBox = false;
    std::optional<bool> enableAgcBox;  // empty: the AGC box keeps its enabled state
};
MicrophoneNrStep MicrophoneNrWords(bool checked, bool dereverbFlag, bool agcFlag, NrRule rule = NrRule::EchoCanceller);

}  // namespace kv
