#pragma once
// The real FFT's tables for a half-length order m (n = 2^m complex points), computed once per
// order and shared through a cache by every caller in the program. The Calc functions build a new
// block; the Get functions return the cached one, building it when it is missing (nullptr when
// the memory is not there). A block stays valid for whoever holds it even after the cache lets
// it go, so a transform running on one thread survives a free on another.

#include <memory>

#include "audio/DspTable.h"

namespace kv {

enum class DspTableKind { BitReversal, FftTwiddles, DftTwiddles, RealSplitTwiddles, KernelTwiddles };

// Complex FFT twiddles of order m ≤ 10 (above 10: those of order 10): for k = 1 … n/4 − 1 the six
// floats cos kθ, −sin kθ, cos 2kθ, −sin 2kθ, cos 3kθ, −sin 3kθ (θ = 2π/n) from float 6k + 2 on.
std::shared_ptr<DspTable> dspcCalcFftTwdTbl(int m);
std::shared_ptr<const DspTable> dspcGetFftTwdTbl(int m);

// DFT twiddles: the pairs cos(2πk/n), −sin(2πk/n) for k = 0 … n/2 − 1; above order 14 followed by
// 4096 pairs for the angles 2πk/16384; below order 1 the single pair (1, 0).
std::shared_ptr<DspTable> dspcCalcDftTwdTbl(int m);
std::shared_ptr<const DspTable> dspcGetDftTwdTbl(int m);

// Twiddles of the real split: for k = 0 … n/2 − 1 the pair 0.5 cos((k+1)π/n),
// 0.5 − 0.5 sin((k+1)π/n); below order 1 the pair (−0.5, 0.5).
std::shared_ptr<DspTable> dspcCalcRealSplitTwdTbl(int m);
std::shared_ptr<const DspTable> dspcGetRealSplitTwdTbl(int m);

// The FFT twiddles of order 2 ≤ m ≤ 10 rearranged for the vectorised kernel: for each radix-4
// pass (span len = 4 or 8, then ×4 up to n/4) six runs of len floats, the real and imaginary
// parts of W^k, W^2k, W^3k (W = e^(−2πi/4len)) for k = 0 … len − 1.
std::shared_ptr<DspTable> dspcCalcKernelTwdTbl(int m);
std::shared_ptr<const DspTable> dspcGetKernelTwdTbl(int m);

// Bit-reversal pairs (m ≥ 2; below that the table is all zeros): for every i < r(i), r the
// (m − 2)-bit reversal of i = 1 … 2^(m−2) − 1, the ints 4i, 4r(i) from the front, ended by 0;
// the 4i of every self-reversed i stored backwards from int n − 2; int n − 1 is 0.
std::shared_ptr<DspTable> dspCalcBitRevTbl(int m);
std::shared_ptr<const DspTable> dspGetBitRevTbl(int m);

// Drops the cached table of one kind and order (m outside 0 … 31: nothing to drop).
void dspFreeTable(DspTableKind kind, int m);
// Drops every cached table of every order.
void dspFreeAllTables();

}  // namespace kv
