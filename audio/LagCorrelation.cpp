#include "audio/LagCorrelation.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace kv {

namespace {

// x is split into x = 256·high + low (high in −128 … 127, low in 0 … 255) so that sums of up to
// kBlock products stay inside 32 bits, which lets the compiler use the packed 16-bit
// multiply-add instructions; the blocks are then added in 64 bits.
constexpr std::size_t kBlock = 256;

#if defined(__GNUC__) && defined(__x86_64__) && !defined(__SANITIZE_ADDRESS__)
#define KV_LAG_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define KV_LAG_CLONES
#endif

KV_LAG_CLONES
void CorrelateSplit(const std::int16_t* high, const std::int16_t* low, const std::int16_t* y,
                    std::size_t span, int L, std::int64_t* r) {
    for (int k = -L; k <= L; ++k) {
        const std::int16_t* h = high + (L - k);
        const std::int16_t* l = low + (L - k);
        std::int64_t total = 0;
        for (std::size_t s = 0; s < span; s += kBlock) {
            const std::size_t e = std::min(span, s + kBlock);
            std::int32_t sumHigh = 0;
            std::int32_t sumLow = 0;
            for (std::size_t i = s; i < e; ++i) {
                sumHigh += h[i] * y[i];
                sumLow += l[i] * y[i];
            }
            total += static_cast<std::int64_t>(sumHigh) * 256 + sumLow;
        }
        r[k + L] = total;
    }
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
        high[i] = static_cast<std::int16_t>(x[i] >> 8);
        low[i] = static_cast<std::int16_t>(x[i] & 0xFF);
    }
    CorrelateSplit(high.data(), low.data(), y + L, static_cast<std::size_t>(span), L, r);
}

}  // namespace kv
