#pragma once
// The vectorised body of the real FFT for half-lengths n = 2^m, 2 ≤ m ≤ 10 (the 1024-point
// transform of the coherence measurement among them): the complex FFT runs on separate real and
// imaginary arrays, so every radix-4 pass works on four butterflies at a time.

namespace kv {

// Forward spectrum X[0 … n] of the 2n real samples in `in` into `out` (2n + 2 floats; `out` may be
// `in`). bitRev, kernelTwd and split are the tables of order m.
void RealFftSplitForm(const float* in, float* out, int m, const int* bitRev,
                      const float* kernelTwd, const float* split);

}  // namespace kv
