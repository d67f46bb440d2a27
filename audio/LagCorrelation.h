#pragma once
// The exact cross-correlation behind the delay measurement: integer sums of 16-bit products, so
// the lag found never depends on rounding, computed fast enough for the UI thread.

#include <cstdint>

namespace kv {

// For k = −L … L: r[k + L] = Σ x[j − k] × y[j] over j = L … N − L − 3, exactly (every r is 0
// when that span is empty). x and y hold N samples; r holds 2L + 1 values.
void CorrelateLags(const std::int16_t* x, const std::int16_t* y, int N, int L, std::int64_t* r);

}  // namespace kv
