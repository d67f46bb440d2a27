#pragma once
// The vectorised body of the real FFT for half-lengths n = 2^m, m ≥ 5 (64 real points and up,
// the measurement's 1024 among them). The complex FFT runs on separate real and imaginary arrays:
// - the input pass takes blocks of 8 rows n/8 points apart, does the first three radix-2 stages
//   across the rows (an 8-point transform per lane, no shuffles), and writes the block transposed
//   to its bit-reversed place, so the reordering costs no pass of its own;
// - a radix-2 pass when the stages left are odd, then radix-4 passes, eight butterflies at a time;
// - the real split, eight bins from the front and their mirrors from the back at a time.
// Built for AVX2 and FMA and for plain x86-64 (audio/DspTargetClones.h).

#include <cstddef>

namespace kv {

// The smallest half-length order the vectorised body takes.
constexpr int kDspKernelMinOrder = 5;

// The kernel table of order m: the twiddles of each pass after the input pass, then the split's
// two runs. Radix-2 pass (only when m − 3 is odd): re, im of W16^k, k = 0 … 7. Radix-4 pass over
// spans len (8 or 16, then × 4 while below n): six runs of len floats, re and im of W^k, W^2k,
// W^3k with W = e^(−2πi/4len). Split: A[k] = 0.5 cos(kπ/n), then B[k] = 0.5 − 0.5 sin(kπ/n), for
// k = 1 … n/2 − 1 from float 0 of each run of n/2.
std::size_t DspKernelPassFloats(int m);
std::size_t DspKernelTableFloats(int m);

// Floats of work memory the body needs for order m.
std::size_t DspKernelScratchFloats(int m);

// Forward spectrum X[0 … n] of the 2n real samples in `in` into `out` (2n + 2 floats; `out` may
// be `in`). `scratch` holds DspKernelScratchFloats(m) floats, 64-byte aligned.
void RealFftVectorised(const float* in, float* out, int m, const float* kernelTable, float* scratch);

}  // namespace kv
