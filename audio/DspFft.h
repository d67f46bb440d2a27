#pragma once
// Real-input FFT of length N = 2^order (order 0 … 31). The spectrum is kept in the packed
// conjugate-symmetric form: N/2 + 1 complex values X[0] … X[N/2] as N + 2 floats, real part first,
// with im X[0] = im X[N/2] = 0. Forward: X[k] = Σ x[j]·e^(−2πi·jk/N), unscaled.
// The tables of every order are cached (audio/DspTables.h); problems go through dspError.

namespace kv {

constexpr int DSP_FFT_FORWARD = 1;
constexpr int DSP_FFT_INVERSE = 2;   // conjugate exponent, scaled by 1/N
constexpr int DSP_FFT_INIT = 4;      // only make sure the tables of this order exist
constexpr int DSP_FFT_FREE = 8;      // drop the tables of this order
constexpr int DSP_FFT_NO_SCALE = 16; // with DSP_FFT_INVERSE: leave the result unscaled

// In place: samps holds N real samples on entry and N + 2 floats of spectrum on return.
void dspsRealFft(float* samps, int order, int flags);

// Out of place: N real samples in, N + 2 floats of spectrum out.
void dspsRealFftNip(const float* inSamps, float* outSamps, int order, int flags);

}  // namespace kv
