#pragma once
// A PCM format record with its derived fields filled in; laid out exactly as the 18-byte record in
// WAV files and handed to the wave streams as is.

#include <cstdint>

#include "platform/sound/WaveTypes.h"

namespace kv {

#pragma pack(push, 1)
class CWaveFormat : public WAVEFORMATEX {
public:
    CWaveFormat(std::uint16_t channels, std::uint32_t samplesPerSec, std::uint16_t bitsPerSample);
    // Copies everything but the extra bytes: a copy always describes plain PCM.
    CWaveFormat(const WAVEFORMATEX& other);  // NOLINT(google-explicit-constructor)
    CWaveFormat(const CWaveFormat& other) = default;
    CWaveFormat& operator=(const CWaveFormat& other) = default;

    void Set(std::uint16_t channels, std::uint32_t samplesPerSec, std::uint16_t bitsPerSample);
};
#pragma pack(pop)
static_assert(sizeof(CWaveFormat) == 18);

}  // namespace kv
