#pragma once
// The one current device setup of the program. Panels show and edit it, setup files and the
// device store it. It lives for the whole run and is used from the UI thread only.

#include <array>
#include <cstdint>

namespace kv {

struct SetupRecord {
    // Stored in setup files, in this order.
    std::int16_t AlgorithmID = 514;
    std::uint8_t NumChannels = 1;
    std::uint8_t Bandwidth = 1;               // 1 = 8 kHz, 2 = 16 kHz
    std::array<std::uint8_t, 32> Switches{};  // DSP block n on (1) or off (0)
    std::array<std::uint8_t, 8> Volumes{};    // bits 0-6 level 0-24, bit 7 muted
    std::uint8_t MicAmpBits = 0x70;
    std::uint8_t OutAmpBits = 0;
    std::array<std::uint8_t, 8> MixWeights{};  // bits 0-6 weight, bit 7 muted
    std::uint16_t MicNRLevel = 9830;           // Q15
    std::uint16_t SpkNRLevel = 9830;           // Q15
    std::array<std::int16_t, 64> AECW1{};
    std::array<std::int16_t, 64> AECW2{};
    std::array<std::int16_t, 64> AECW3{};
    std::int16_t LECTailLength = 200;
    std::int16_t SpkColorFilterLen = 0;  // 0-65
    std::int16_t MicColorFilterLen = 0;  // 0-65
    std::array<std::int16_t, 65> SpkColorFilter{};
    std::array<std::int16_t, 65> MicColorFilter{};
    std::array<std::uint16_t, 4> ChannelNRLevel{};
    std::int16_t FarEndDelay = 0;  // milliseconds, 0 = off
    std::array<float, 64> AECStepSize{};

    // Belong to the setup but are not stored in files.
    std::uint32_t SampleRate = 16000;
    std::int16_t AECMemory = 6912;
    std::int16_t NumAECBands = 32;  // 1-64
    std::uint32_t DataFileVersion = 0;

    SetupRecord();
    bool operator==(const SetupRecord&) const = default;
};

// The program-wide record.
SetupRecord& TheSetup();

}  // namespace kv
