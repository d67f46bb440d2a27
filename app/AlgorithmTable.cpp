#include "app/AlgorithmTable.h"

namespace kv {

namespace {

constexpr AlgorithmInfo kAlgorithms[] = {
    {512, 2, 16000, kKeepMemory},           // noise reduction
    {513, 4, 16000, kKeepMemory},           // noise reduction
    {514, 1, 16000, 4672},                  // acoustic echo canceller
    {515, 1, 16000, kMemoryByFarEndDelay},  // acoustic echo canceller with far-end delay
    {516, 2, 16000, 3392},                  // acoustic echo canceller
    {517, 1, 16000, 4480},                  // stereo echo canceller, dual reference
    {518, 4, 16000, 6848},                  // mixer with echo canceller
    {519, 4, 16000, kKeepMemory},           // beam-former with echo canceller
    {520, 2, 32000, kKeepMemory},           // noise reduction
    {521, 4, 32000, kKeepMemory},           // noise reduction
    {522, 1, 32000, kKeepMemory},           // acoustic echo canceller
    {523, 1, 32000, 8192},                  // acoustic echo canceller
    {524, 2, 32000, kKeepMemory},           // acoustic echo canceller
    {525, 4, 32000, kKeepMemory},           // mixer with echo canceller
    {526, 2, 16000, kKeepMemory},           // stereo sound card
    {527, 2, 32000, kKeepMemory},           // stereo sound card
    {528, 6, 48000, kKeepMemory},           // multi-channel sound card
    {529, 6, 96000, kKeepMemory},           // multi-channel sound card
    {530, 1, 32000, 2752},                  // stereo echo canceller
    {531, 1, 32000, 7296},                  // stereo echo canceller, single reference
    {540, 4, 16000, 6848},                  // mixer with echo canceller, as 518
};

}  // namespace

const AlgorithmInfo* FindAlgorithm(int id) {
    for (const AlgorithmInfo& a : kAlgorithms) {
        if (a.id == id) return &a;
    }
    return nullptr;
}

std::int32_t AlgorithmMemory(const AlgorithmInfo& info, std::int16_t farEndDelay) {
    if (info.aecMemory == kMemoryByFarEndDelay) return farEndDelay > 0 ? 7264 : 9792;
    return info.aecMemory;
}

bool IsEchoCancellerAlgorithm(int id) {
    switch (id) {
    case 514: case 515: case 516: case 517: case 518: case 523: case 531: case 540:
        return true;
    default:
        return false;
    }
}

bool IsNoiseReductionAlgorithm(int id) { return id == 512 || id == 513 || id == 520 || id == 521; }

bool IsSoundCardAlgorithm(int id) { return id >= 526 && id <= 529; }

}  // namespace kv
