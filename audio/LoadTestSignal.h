#pragma once
// The test signal of the maximum DSP-load measurement: a few seconds of stereo noise shaped to
// the speech band (300 Hz to 3.4 kHz) at 16 kHz, the same bytes on every run. The build writes it
// to WaveFiles/LoadTest.wav of the install folder; a simulated run writes it into its own.

#include <cstdint>
#include <string>
#include <vector>

namespace kv {

inline constexpr std::uint32_t kLoadTestSampleRate = 16000;
inline constexpr std::uint16_t kLoadTestChannels = 2;
inline constexpr std::uint32_t kLoadTestSeconds = 4;

// Interleaved left/right samples.
std::vector<std::int16_t> LoadTestSamples();

// Writes the signal as a WAV file, creating the folder when needed. False when it cannot.
bool WriteLoadTestSignal(const std::string& path);

}  // namespace kv
