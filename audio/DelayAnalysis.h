#pragma once
// The far-end delay measurement's evaluation of its recording: the left channel holds the test
// signal as it was played (the reference), the right one what the microphone heard. 2 s are read
// after the first 0.1 s; the lag of the right channel behind the left is found by normalised
// cross-correlation within ±400 ms, and the two are judged by their coherence over 150 Hz to
// 7 kHz once aligned:
//
//   const DelayAnalysis a = AnalyseDelayRecording(path);
//   if (!a.errorText.empty()) ... box a.errorText, titled a.errorTitle
//   else ... a.delay ms, a.peak, a.coherence, the traces; a.Reliable(), a.DelayToStore()

#include <cstdint>
#include <string>
#include <vector>

namespace kv {

struct DelayAnalysis {
    // Set when the file could not be read; everything else is then empty.
    std::string errorText;
    std::string errorTitle;

    std::uint32_t rate = 0;       // samples per second of the recording
    int maxLag = 0;               // the lags searched: −maxLag … maxLag samples
    int lag = 0;                  // samples the right channel trails the left one by
    std::int16_t delay = 0;       // the far-end delay: the lag in whole ms, less 5 ms
    float peak = 0.0f;            // the largest normalised correlation
    float coherence = 0.0f;       // mean coherence over the band, 0 … 1 (NaN when undefined)
    std::vector<std::int16_t> correlationTrace;  // lags −maxLag … maxLag − 1, 32767 = 1
    std::vector<std::int16_t> coherenceTrace;    // bins 0 … 511, 0 = coherence 0.5

    // A measurement to rely on: the two channels are related over the band (a coherence that
    // could not be had is no relation).
    bool Reliable() const;
    // The delay the unit can take: 1 to 300 ms (0 or less would switch the delay off, which is
    // not what a measurement means).
    std::int16_t DelayToStore() const;
};

inline constexpr std::int16_t kMinStoredDelay = 1;
inline constexpr std::int16_t kMaxStoredDelay = 300;

DelayAnalysis AnalyseDelayRecording(const std::string& path);

}  // namespace kv
