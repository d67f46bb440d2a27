/*
 * Encodes block switching as 16-bit words: the block number's low byte, OR'd with a high byte that
 * says on or off. Each builder returns its words in the order EchoBlocks sends them. The AGC-stage
 * and microphone-NR builders also return what should happen to the AGC box and the DRC flag.
 */
#include "panels/diagram/BlockWords.h"

namespace kv {

// Block 0x0F gives 0x840F for on and 0x860F for off; bits above the low 8 are dropped, so block
// 0x10F gives the same word.
std::uint16_t BlockOnWord(int block) { return static_cast<std::uint16_t>(0x8400 | (block & 0xFF)); }
std::uint16_t BlockOffWord(int block) { return static_cast<std::uint16_t>(0x8600 | (block & 0xFF)); }
std::uint16_t BlockWord(int block, bool on) { return on ? BlockOnWord(block) : BlockOffWord(block); }

// Off sends the hot restart word first, then three off words. On sends the canceller first and its
// filter last, with aggressive and non-linear in between only when their flags are set.
Words EchoCancellerWords(bool on, bool aggressive, bool nonLinear) {
    if (!on) {
        return {kHotRestartWord, BlockOffWord(kBlockEchoCancellerFilter), BlockOffWord(kBlockAggressive),
                BlockOffWord(kBlockNonLinear)};
    }
    Words words{BlockOnWord(kBlockEchoCanceller)};
    if (aggressive) words.push_back(BlockOnWord(kBlockAggressive));
    if (nonLinear) words.push_back(BlockOnWord(kBlockNonLinear));
    words.push_back(BlockOnWord(kBlockEchoCancellerFilter));
    return words;
}

// On sends the canceller first, then tail, then residual echo when their flags are set; off always
// sends all three off words.
Words LineEchoCancellerWords(bool on, bool tail, bool residualEcho) {
    if (!on) {
        return {BlockOffWord(kBlockLineEchoCanceller), BlockOffWord(kBlockResidualEcho), BlockOffWord(kBlockLineEchoTail)};
    }
    Words words{BlockOnWord(kBlockLineEchoCanceller)};
    if (tail) words.push_back(BlockOnWord(kBlockLineEchoTail));
    if (residualEcho) words.push_back(BlockOnWord(kBlockResidualEcho));
    return words;
}

AgcStageStep AgcStageWords(bool checked, bool agcFlag) {
    // Checking the box turns the partner off, so that exactly one of the two is on.
    if (agcFlag) return {{BlockWord(kBlockDrc, !checked)}, false};
    return {{BlockWord(kBlockAgc, !checked)}, true};
}

// The NR word always comes first. Dereverb words are sent only under the echo-canceller rule with
// the dereverb flag set. On checking, enableAgcBox is set only under that rule or with the AGC
// flag set, and otherwise left empty.
MicrophoneNrStep MicrophoneNrWords(bool checked, bool dereverbFlag, bool agcFlag, NrRule rule) {
    MicrophoneNrStep step;
    step.words.push_back(BlockWord(kBlockMicrophoneNr, checked));
    const bool dereverbWords = rule == NrRule::EchoCanceller && dereverbFlag;
    if (checked) {
        if (dereverbWords) step.words.push_back(BlockOnWord(kBlockDereverb));
        if (rule == NrRule::EchoCanceller || agcFlag) step.enableAgcBox = true;
        return step;
    }
    if (dereverbWords) step.words.push_back(BlockOffWord(kBlockDereverb));
    // Without the AGC flag, unchecking leaves both AGC-box fields unset, so the box is not
    // changed.
    if (agcFlag) {
        // The AGC type cannot work without the noise reducer: the stage goes off with it.
        step.words.push_back(BlockOnWord(kBlockDrc));
        step.uncheckAgcBox = true;
        step.enableAgcBox = false;
    }
    return step;
}

}  // namespace kv
