#pragma once
// The test signal of the far-end delay measurement: white noise over nearly the whole band of a
// 16 kHz channel (100 Hz to 7.5 kHz), so that the correlation has one sharp peak and the
// coherence band is covered, mono, long enough for the 2.1 s the analysis reads. The same bytes on
// every run. The build writes it to WaveFiles/DelayMeasure.wav of the install folder; a simulated
// run writes it into its own.

#include <cstdint>
#include <string>
#include <vector>

namespace kv {

inline constexpr std::uint32_t kDelayMeasureSampleRate = 16000;
inline constexpr std::uint32_t kDelayMeasureSeconds = 4;

std::vector<std::int16_t> DelayMeasureSamples();

// Writes the signal as a WAV file, creating the folder when needed. False when it cannot.
bool WriteDelayMeasureSignal(const std::string& path);

}  // namespace kv
