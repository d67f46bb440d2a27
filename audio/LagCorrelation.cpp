#include "audio/LagCorrelation.h"

#include <algorithm>
#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

#include "audio/DspTargetClones.h"

namespace kv {

namespace {

// y is split into y = 256·high + low (both in −128 … 128) so that a sum of up to kBlock products
// with x stays inside 32 bits, which lets the compiler use the packed 16-bit multiply-add
// instructions; the blocks are then added in 64 bits. Neighbouring lags share each load of the
// two halves of y and differ only in where they read x.
constexpr std::size_t kBlock = 496;  // 496 × 128 × 32768 < 2^31
constexpr int kLagsPerPass = 6;
constexpr double kWorkPerThread = 4e6;  // products below which one core is quicker
constexpr unsigned kMaxThreads = 4;


template <int Lags>
inline void Block(const std::int16_t* const* x, const std::int16_t* high, const std::int16_t* low,
                  std::size_t s, std::size_t e, std::int64_t* total) {
    std::int32_t sh[Lags] = {}, sl[Lags] = {};
    for (std::size_t i = s; i < e; ++i) {
        const std::int32_t h = high[i];
        const std::int32_t l = low[i];
#pragma GCC unroll 8
        for (int q = 0; q < Lags; ++q) {
            sh[q] += x[q][i] * h;
            sl[q] += x[q][i] * l;
        }
    }
    for (int q = 0; q < Lags; ++q) total[q] += static_cast<std::int64_t>(sh[q]) * 256 + sl[q];
}

// r[first … first + Lags − 1]; lag index t reads x from xBase − t.
template <int Lags>
inline void Pass(const std::int16_t* xBase, const std::int16_t* high, const std::int16_t* low,
                 std::size_t span, int first, std::int64_t* r) {
    const std::int16_t* x[Lags];
    for (int q = 0; q < Lags; ++q) x[q] = xBase - first - q;
    std::int64_t total[Lags] = {};
    for (std::size_t s = 0; s < span; s += kBlock)
        Block<Lags>(x, high, low, s, std::min(span, s + kBlock), total);
    for (int q = 0; q < Lags; ++q) r[first + q] = total[q];
}

KV_DSP_TARGET_CLONES
void CorrelateSplit(const std::int16_t* xBase, const std::int16_t* high, const std::int16_t* low,
                    std::size_t span, int lags, std::int64_t* r) {
    int done = 0;
    for (; done + kLagsPerPass <= lags; done += kLagsPerPass)
        Pass<kLagsPerPass>(xBase, high, low, span, done, r);
    for (; done < lags; ++done) Pass<1>(xBase, high, low, span, done, r);
}

}  // namespace

void CorrelateLags(const std::int16_t* x, const std::int16_t* y, int N, int L, std::int64_t* r) {
    if (L < 0) return;
    const long span = static_cast<long>(N) - 2L * L - 2;
    if (span <= 0) {
        std::fill(r, r + 2 * L + 1, 0);
        return;
    }
    const auto n = static_cast<std::size_t>(span);
    std::vector<std::int16_t> high(n), low(n);
    for (std::size_t i = 0; i < n; ++i) {
        const int v = y[static_cast<std::size_t>(L) + i];
        high[i] = static_cast<std::int16_t>((v + 128) >> 8);
        low[i] = static_cast<std::int16_t>(v - 256 * high[i]);
    }
    // Lag k = −L … L (index t = k + L) reads x[j − k] = x[L + i − k] = (x + 2L − t)[i].
    const std::int16_t* xBase = x + 2 * L;
    const int lags = 2 * L + 1;

    // The lags are independent: a long search shares them out over a few cores while the caller
    // waits, so the measurement answers in a blink even at 48 kHz.
    const double work = static_cast<double>(lags) * static_cast<double>(n);
    const unsigned cores = std::thread::hardware_concurrency();
    const int workers = work < kWorkPerThread ? 1
                        : static_cast<int>(std::clamp(cores, 1u, kMaxThreads));
    std::vector<std::jthread> threads;
    const int share = (lags + workers - 1) / workers;
    for (int first = share; first < lags; first += share) {
        const int count = std::min(share, lags - first);
        try {
            threads.emplace_back([=, &high, &low] {
                CorrelateSplit(xBase - first, high.data(), low.data(), n, count, r + first);
            });
        } catch (const std::system_error&) {
            CorrelateSplit(xBase - first, high.data(), low.data(), n, count, r + first);
        }
    }
    CorrelateSplit(xBase, high.data(), low.data(), n, std::min(share, lags), r);
}

}  // namespace kv
