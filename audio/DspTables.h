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

// The twiddles of the vectorised body for m ≥ 5, pass by pass and then the split's, laid out
// as audio/DspFftKernel.h describes; below order 5 there is none.
std::shared_ptr<DspTable> dspcCalcKernelTwdTbl(int m);
std::shared_ptr<const DspTable> dspcGetKernelTwdTbl(int m);

// Bit-reversal pairs (m ≥ 2; below that the table is all zeros): for every i < r(i), r the
// (m − 2)-bit reversal of i = 1 … 2^(m−2) − 1, the ints 4i, 4r(i) from the front, ended by 0;
// the 4i of every self-reversed i stored backwards from int n − 2; int n − 1 is 0.
std::shared_ptr<DspTable> dspCalcBitRevTbl(int m);
std::shared_ptr<const DspTable> dspGetBitRevTbl(int m);

// Every table one transform of half-length order m reads, fetched under one lock: the FFT
// twiddles, the split twiddles and the bit-reversal pairs, and from order 5 on the kernel table.
struct DspFftTables {
    std::shared_ptr<const DspTable> fft;
    std::shared_ptr<const DspTable> split;
    std::shared_ptr<const DspTable> bitRev;
    std::shared_ptr<const DspTable> kernel;
};
// The bundle of order m, building what is missing; nullptr when the memory is not there.
std::shared_ptr<const DspFftTables> dspGetFftTables(int m);

// Drops the cached table of one kind and order (m outside 0 … 31: nothing to drop).
void dspFreeTable(DspTableKind kind, int m);
// Drops every cached table of every order.
void dspFreeAllTables();

}  // namespace kv
