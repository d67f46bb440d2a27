/*
 * Builds deterministic test signals and finds them again in recordings. Noise and NeverZero make
 * the signals. FirstNonZero and FindContinuation locate where a recording picks up a played
 * signal, and HoldsTheRest then checks every later sample against it. BestLag scores windows by
 * normalised correlation, and BestLagOfWindows keeps the best of several windows. ToneAmplitude
 * reads one frequency over whole periods. EndOf and HoldsTailThen show when a recording has caught
 * a signal's end, and HoldsEcho checks a delayed, scaled copy. The same lround rounding runs
 * through EndOf, HoldsEcho and the tests' own scaling.
 */
#include "tests/audio/SignalMatch.h"

#include <algorithm>
#include <cmath>

namespace kv::test {

std::vector<std::int16_t> Noise(std::size_t n, std::uint32_t seed) {
    std::vector<std::int16_t> s(n);
    for (auto& v : s) {
        // Each sample steps a 32-bit linear congruential generator (unsigned arithmetic wraps mod
        // 2^32) and keeps its top 16 bits, 0..65535, reduced mod 8000. Every sample therefore lies
        // in 0..7999, and the same seed always gives the same sequence.
        seed = seed * 1664525u + 1013904223u;
        v = static_cast<std::int16_t>(static_cast<std::int32_t>(seed >> 16) % 8000);
    }
    return s;
}

std::vector<std::int16_t> NeverZero(std::vector<std::int16_t> samples) {
    // Setting the low bit makes each sample odd: 0 becomes 1 and 4 becomes 5, and input from Noise
    // stays within 1..7999.
    for (auto& v : samples) v = static_cast<std::int16_t>(v | 1);
    return samples;
}

std::vector<std::int16_t> Side(const std::vector<std::int16_t>& stereo, std::size_t side) {
    std::vector<std::int16_t> s;
    // Samples are interleaved by frame, so side 0 takes indices 0, 2, 4… and side 1 takes 1, 3,
    // 5…; an input of odd length gives side 0 one more sample.
    for (std::size_t i = side; i < stereo.size(); i += 2) s.push_back(stereo[i]);
    return s;
}

std::size_t FirstNonZero(const std::vector<std::int16_t>& s, std::size_t from) {
    std::size_t i = from;
    while (i < s.size() && s[i] == 0) ++i;
    // Returns s.size() when every sample from `from` on is 0, and `from` itself when it already
    // lies at or past the end.
    return i;
}

std::pair<int, double> BestLag(const std::vector<std::int16_t>& a, std::size_t aFrom,
                               const std::vector<std::int16_t>& b, std::size_t bFrom,
                               std::size_t window, int maxLag) {
    int best = -1;
    double bestScore = -2;
    for (int lag = 0; lag <= maxLag; ++lag) {
        // Lags stop at the first one whose window would run past the end of b, so if even lag 0
        // does not fit the result stays {-1, -2}. The window of a is not checked here, so aFrom +
        // window must lie within a.
        if (bFrom + static_cast<std::size_t>(lag) + window > b.size()) break;
        double ab = 0, aa = 0, bb = 0;
        for (std::size_t i = 0; i < window; ++i) {
            const double x = a[aFrom + i];
            const double y = b[bFrom + static_cast<std::size_t>(lag) + i];
            ab += x * y;
            aa += x * x;
            bb += y * y;
        }
        // Cosine similarity of the two windows, in -1..1, and a window that is all zero scores 0
        // instead of dividing by zero. The strict comparison below makes ties keep the smallest
        // lag.
        const double score = aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
        if (score > bestScore) {
            bestScore = score;
            best = lag;
        }
    }
    return {best, bestScore};
}

std::size_t FindContinuation(const std::vector<std::int16_t>& played,
                             const std::vector<std::int16_t>& recorded, std::size_t at) {
    constexpr std::size_t kRun = 32;
    // Fewer than 32 recorded samples from `at` cannot match, and this is reported the same way as
    // no match.
    if (at + kRun > recorded.size()) return played.size();
    // The earliest j wins, so a run that repeats within played is reported at its first place.
    for (std::size_t j = 0; j + kRun <= played.size(); ++j) {
        if (std::equal(played.begin() + static_cast<long>(j), played.begin() + static_cast<long>(j + kRun),
                       recorded.begin() + static_cast<long>(at))) {
            return j;
        }
    }
    return played.size();
}

std::pair<int, double> BestLagOfWindows(const std::vector<std::int16_t>& a,
                                        std::initializer_list<std::size_t> aFroms,
                                        const std::vector<std::int16_t>& b, std::size_t window,
                                        int maxLag) {
    std::pair<int, double> best{-1, -2};
    for (std::size_t from : aFroms) {
        // Every window of a is searched from the start of b, and the strict comparison keeps the
        // first of equally good windows.
        const auto found = BestLag(a, from, b, 0, window, maxLag);
        if (found.second > best.second) best = found;
    }
    return best;
}

double ToneAmplitude(const std::vector<std::int16_t>& samples, double frequency, double rate, double base) {
    // The period in samples is rounded, so 16000 Hz over 250 Hz gives 64, and 1000 samples are cut
    // to n = 15 × 64 = 960 so the sums cover whole periods.
    const auto period = static_cast<std::size_t>(std::lround(rate / base));
    const std::size_t n = period == 0 ? 0 : samples.size() / period * period;
    if (n == 0) return 0;
    double re = 0;
    double im = 0;
    const double step = 2 * 3.14159265358979323846 * frequency / rate;
    for (std::size_t i = 0; i < n; ++i) {
        re += samples[i] * std::cos(step * static_cast<double>(i));
        im += samples[i] * std::sin(step * static_cast<double>(i));
    }
    // The sums correlate the signal with a cosine and a sine at `frequency`. For A·cos at that
    // frequency over whole periods the magnitude is about A·n/2, so 2·|sum|/n returns A. Fewer
    // samples than one period return 0.
    return 2 * std::hypot(re, im) / static_cast<double>(n);
}

::testing::AssertionResult HoldsTheRest(const std::vector<std::int16_t>& played,
                                        const std::vector<std::int16_t>& recorded, Continuation& at) {
    // `at` is written before any check, so a failed assertion still leaves where the search
    // looked.
    at.start = FirstNonZero(recorded);
    at.from = FindContinuation(played, recorded, at.start);
    // The match must begin in the first quarter, so for 48000 played samples `from` must be below
    // 12000. The played.size() that FindContinuation returns for no match also fails here.
    if (at.from >= played.size() / 4) {
        return ::testing::AssertionFailure() << "the recording from sample " << at.start
                                             << " does not hold the start of the played signal";
    }
    const std::size_t rest = played.size() - at.from;
    if (at.start + rest > recorded.size()) {
        return ::testing::AssertionFailure() << "the recording ends before the played signal";
    }
    // Each remaining played sample must sit at the same offset after start, so one lost or doubled
    // sample shifts the rest and fails at the first mismatch.
    for (std::size_t i = 0; i < rest; ++i) {
        if (recorded[at.start + i] != played[at.from + i]) {
            return ::testing::AssertionFailure() << "played sample " << at.from + i << " is "
                                                 << played[at.from + i] << ", recorded "
                                                 << recorded[at.start + i];
        }
    }
    return ::testing::AssertionSuccess();
}

std::vector<std::int16_t> EndOf(const std::vector<std::int16_t>& signal, double gain) {
    std::vector<std::int16_t> end;
    // A signal shorter than 32 gives all of its samples, and an empty one gives an empty result.
    const std::size_t n = std::min<std::size_t>(32, signal.size());
    for (auto it = signal.end() - static_cast<long>(n); it != signal.end(); ++it) {
        // lround rounds halves away from zero, so gain 0.5 turns 7 into 4 and -7 into -4;
        // HoldsEcho rounds the same way, so the two agree.
        end.push_back(static_cast<std::int16_t>(std::lround(gain * *it)));
    }
    return end;
}

bool HoldsTailThen(const std::vector<std::int16_t>& recorded, const std::vector<std::int16_t>& tail,
                   std::size_t after) {
    const auto at = std::search(recorded.begin(), recorded.end(), tail.begin(), tail.end());
    // Only the first occurrence of tail counts, and `after` is counted from the end of that
    // occurrence.
    return at != recorded.end() && static_cast<std::size_t>(recorded.end() - at) >= tail.size() + after;
}

::testing::AssertionResult HoldsEcho(const std::vector<std::int16_t>& source, std::size_t from, std::size_t to,
                                     const std::vector<std::int16_t>& echo, std::size_t delay, double gain) {
    // Both ends are checked before the loop, so the loop indexes source[t] and echo[t + delay]
    // unchecked. When from ≥ to, nothing is compared and the result is success.
    if (to > source.size() || to + delay > echo.size()) {
        return ::testing::AssertionFailure() << "the echo ends before sample " << to + delay;
    }
    for (std::size_t t = from; t < to; ++t) {
        const auto heard = static_cast<std::int16_t>(std::lround(gain * source[t]));
        if (echo[t + delay] != heard) {
            return ::testing::AssertionFailure() << "sample " << t + delay << " is " << echo[t + delay] << ", not "
                                                 << heard;
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace kv::test
