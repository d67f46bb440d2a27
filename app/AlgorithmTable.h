#pragma once
// The DSP programs the device can run, with what each one fixes in the setup.

#include <cstdint>

namespace kv {

struct AlgorithmInfo {
    std::int16_t id;
    std::uint8_t numChannels;
    std::uint32_t sampleRate;  // Hz of the PC audio streams
    // Echo-canceller filter memory the program has; kKeepMemory leaves the setup's value, and
    // kMemoryByFarEndDelay picks by whether a far-end delay is set.
    std::int32_t aecMemory;
};

inline constexpr std::int32_t kKeepMemory = -1;
inline constexpr std::int32_t kMemoryByFarEndDelay = -2;

// The row of a valid id (512-531 and 540), else nullptr.
const AlgorithmInfo* FindAlgorithm(int id);

// The echo-canceller memory an algorithm gets, or kKeepMemory.
std::int32_t AlgorithmMemory(const AlgorithmInfo& info, std::int16_t farEndDelay);

// Families of ids that the setup transfer treats alike.
bool IsEchoCancellerAlgorithm(int id);   // 514-518, 523, 531, 540
bool IsNoiseReductionAlgorithm(int id);  // 512, 513, 520, 521
bool IsSoundCardAlgorithm(int id);       // 526-529

}  // namespace kv
