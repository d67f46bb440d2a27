/*
 * Derives block align and byte rate from channels, rate and bit depth, and keeps cbSize at 0 so
 * the record stays plain 18-byte PCM.
 */
#include "audio/CWaveFormat.h"

namespace kv {

CWaveFormat::CWaveFormat(std::uint16_t channels, std::uint32_t samplesPerSec,
                         std::uint16_t bitsPerSample)
    : WAVEFORMATEX{} {
    Set(channels, samplesPerSec, bitsPerSample);
}

CWaveFormat::CWaveFormat(const WAVEFORMATEX& other) : WAVEFORMATEX(other) { cbSize = 0; }

void CWaveFormat::Set(std::uint16_t channels, std::uint32_t samplesPerSec,
                      std::uint16_t bitsPerSample) {
    wFormatTag = WAVE_FORMAT_PCM;
    nChannels = channels;
    nSamplesPerSec = samplesPerSec;
    wBitsPerSample = bitsPerSample;
    // 16-bit block align and 32-bit byte rate, wrapping as the stored fields do.
    nBlockAlign = static_cast<std::uint16_t>((bitsPerSample / 8) * channels);
    // Example: 2 channels at 16 bits give a block align of 4, and at 44100 Hz that makes 176400
    // bytes per second.
    nAvgBytesPerSec = static_cast<std::uint32_t>(nBlockAlign) * samplesPerSec;
    cbSize = 0;
}

}  // namespace kv
