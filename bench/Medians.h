#pragma once
// The figures the comparing benchmarks report: each side is timed once per benchmark iteration,
// the sides in turn, and the counters give the median of those times and the median of the
// per-iteration ratios. A median, not a mean or the last value: a burst of load from another
// build on the machine moves it little.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

namespace kv::bench {

inline double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    const std::size_t mid = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(mid), values.end());
    const double upper = values[mid];
    if (values.size() % 2 == 1) return upper;
    return (upper + *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(mid))) / 2;
}

// The median of a[i] / b[i] over the iterations both were timed in.
inline double MedianRatio(const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (b[i] > 0) ratios.push_back(a[i] / b[i]);
    }
    return Median(std::move(ratios));
}

// Seconds that `work` takes, once.
template <typename Work>
double SecondsOf(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace kv::bench
