#pragma once
// Test signals and ways to find them again in a recording: deterministic noise, one side of a
// stereo recording, the lag at which one signal best matches another, and where a recording
// continues a played signal sample for sample.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace kv::test {

// Deterministic noise: every lag of it looks different.
std::vector<std::int16_t> Noise(std::size_t n, std::uint32_t seed);
// The same with every sample odd, so that no sample is 0 and the start of a signal shows.
std::vector<std::int16_t> NeverZero(std::vector<std::int16_t> samples);

std::vector<std::int16_t> Side(const std::vector<std::int16_t>& stereo, std::size_t side);
std::size_t FirstNonZero(const std::vector<std::int16_t>& s, std::size_t from = 0);

// The lag (0..maxLag) at which b best matches a, and how well (normalised, 1 = identical).
std::pair<int, double> BestLag(const std::vector<std::int16_t>& a, std::size_t aFrom,
                               const std::vector<std::int16_t>& b, std::size_t bFrom,
                               std::size_t window, int maxLag);

// The best of BestLag over several windows of `a`: a signal that crossed a real-time server may
// have lost a block here and there, so one intact window among several is enough.
std::pair<int, double> BestLagOfWindows(const std::vector<std::int16_t>& a,
                                        std::initializer_list<std::size_t> aFroms,
                                        const std::vector<std::int16_t>& b, std::size_t window,
                                        int maxLag);

// Where `recorded` from `at` on continues `played` for 32 samples: the index in `played`, or its
// size when it does not.
std::size_t FindContinuation(const std::vector<std::int16_t>& played,
                             const std::vector<std::int16_t>& recorded, std::size_t at);

// Where a recording that may have begun before or after the playback holds the played signal:
// `start` its first sample that is not 0, `from` the played sample found there.
struct Continuation {
    std::size_t start = 0;
    std::size_t from = 0;
};
// The amplitude of the tone of `frequency` Hz in a signal of `rate` samples per second (a pure
// tone of amplitude A gives A, a signal without it about 0), over as many whole periods of
// 1/`base` Hz as the signal holds; every tone of a multiple of `base` fits them whole.
double ToneAmplitude(const std::vector<std::int16_t>& samples, double frequency, double rate, double base = 250);

// Success when the recording holds every played sample from `from` on, in order, none lost or
// doubled; `from` must lie in the first quarter of the signal.
::testing::AssertionResult HoldsTheRest(const std::vector<std::int16_t>& played,
                                        const std::vector<std::int16_t>& recorded, Continuation& at);

// The last 32 samples of `signal`, each scaled by `gain` and rounded as a room scales them.
std::vector<std::int16_t> EndOf(const std::vector<std::int16_t>& signal, double gain = 1.0);
// Whether `recorded` holds `tail` followed by at least `after` more samples.
bool HoldsTailThen(const std::vector<std::int16_t>& recorded, const std::vector<std::int16_t>& tail,
                   std::size_t after);

// Success when `echo` holds the samples `from` to `to` of `source` `delay` samples later, each
// scaled by `gain` and rounded: what a microphone records of its speaker across a room.
::testing::AssertionResult HoldsEcho(const std::vector<std::int16_t>& source, std::size_t from, std::size_t to,
                                     const std::vector<std::int16_t>& echo, std::size_t delay, double gain);

}  // namespace kv::test
