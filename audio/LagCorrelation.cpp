#include "audio/LagCorrelation.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace kv {

namespace {

// x is split into x = 256·high + low (both in −128 … 128) so that a sum of up to kBlock products
// with y stays inside 32 bits, which lets the compiler use the packed 16-bit multiply-add
// instructions; the blocks are then added in 64 bits. Four neighbouring lags share each load of y.
constexpr std::size_t kBlock = 496;  // 496 × 128 × 32768 < 2^31
constexpr int kLagsPerPass = 6;

#if defined(__GNUC__) && defined(__x86_64__) && !defined(__SANITIZE_ADDRESS__)
#define KV_LAG_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define KV_LAG_CLONES
#endif

// Sums of a block of lags, each lag q reading the split x from its own start.
template <int Lags>
inline void Block(const std::int16_t* const* h, const std::int16_t* const* l, const std::int16_t* y,
                  std::size_t s, std::size_t e, std::int64_t* total) {
    std::int32_t sh[Lags] = {}, sl[Lags] = {};
    for (std::size_t i = s; i < e; ++i) {
        const std::int32_t v = y[i];
#pragma GCC unroll 8
        for (int q = 0; q < Lags; ++q) {
            sh[q] += h[q][i] * v;
            sl[q] += l[q][i] * v;
        }
    }
    for (int q = 0; q < Lags; ++q) total[q] += static_cast<std::int64_t>(sh[q]) * 256 + sl[q];
}

template <int Lags>
inline void Pass(const std::int16_t* high, const std::int16_t* low, const std::int16_t* y,
                 std::size_t span, int first, std::int64_t* r) {
    const std::int16_t* h[Lags];
    const std::int16_t* l[Lags];
    for (int q = 0; q < Lags; ++q) {
        h[q] = high - first - q;
        l[q] = low - first - q;
    }
    std::int64_t total[Lags] = {};
    for (std::size_t s = 0; s < span; s += kBlock) Block<Lags>(h, l, y, s, std::min(span, s + kBlock), total);
    for (int q = 0; q < Lags; ++q) r[first + q] = total[q];
}

// r[q] for the lags whose split x starts at high − q, low − q, q = 0 … lags − 1.
KV_LAG_CLONES
void CorrelateSplit(const std::int16_t* high, const std::int16_t* low, const std::int16_t* y,
                    std::size_t span, int lags, std::int64_t* r) {
    int done = 0;
    for (; done + kLagsPerPass <= lags; done += kLagsPerPass) Pass<kLagsPerPass>(high, low, y, span, done, r);
    for (; done < lags; ++done) Pass<1>(high, low, y, span, done, r);
}

}  // namespace

void CorrelateLags(const std::int16_t* x, const std::int16_t* y, int N, int L, std::int64_t* r) {
    if (L < 0) return;
    const long span = static_cast<long>(N) - 2L * L - 2;
    if (span <= 0) {
        std::fill(r, r + 2 * L + 1, 0);
        return;
    }
    // x[j − k] reaches from x[0] (j = L, k = L) to x[N − 3] (j = N − L − 3, k = −L).
    const std::size_t used = static_cast<std::size_t>(N) - 2;
    std::vector<std::int16_t> high(used), low(used);
    for (std::size_t i = 0; i < used; ++i) {
        high[i] = static_cast<std::int16_t>((x[i] + 128) >> 8);
        low[i] = static_cast<std::int16_t>(x[i] - 256 * high[i]);
    }
    // Lag k = −L … L reads x from 2L down to 0: index k + L starts at x[2L − (k + L)].
    CorrelateSplit(high.data() + 2 * L, low.data() + 2 * L, y + L, static_cast<std::size_t>(span),
                   2 * L + 1, r);
}

}  // namespace kv
