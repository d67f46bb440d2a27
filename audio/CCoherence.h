#pragma once
// How two recorded signals relate: the lag at which they match best (normalised cross-correlation
// over a window of lags) and how linearly related they are over a band (magnitude-squared
// coherence of averaged 1024-point spectra). The far-end delay measurement fills the fields, calls
// Compute and reads the lag, the peak, the curve and the coherence back.

#include <array>
#include <cstdint>
#include <vector>

namespace kv {

class CCoherence {
public:
    static constexpr int kFftOrder = 10;
    static constexpr int kBlock = 1 << kFftOrder;
    static constexpr int kBins = kBlock / 2 + 1;

    CCoherence();
    virtual ~CCoherence();
    CCoherence(const CCoherence&) = delete;
    CCoherence& operator=(const CCoherence&) = delete;

    // The lag of y against x within ±L (−D when y trails x by D samples); also sets the peak and
    // the curve.
    int FindDelay(const std::int16_t* x, const std::int16_t* y, int N, int L);

    // 1 − the mean coherence over the bins of [low, high) Hz; with the align flag the signals are
    // aligned by FindDelay first.
    float Compute(const std::int16_t* x, const std::int16_t* y, int N, int fs, int low, int high);

    int m_nOrder = kFftOrder;
    int m_nAlign = 0;          // Compute aligns the signals first
    int m_nMaxLag = 0;         // L, in samples
    int m_nSearchLength = 0;   // samples FindDelay gets when Compute calls it
    std::array<float, kBlock> m_fWindow{};
    int m_nLag = 0;            // the last lag Compute found
    float m_fPeak = 0.0f;      // largest normalised correlation of the last FindDelay
    std::vector<float> m_fCurve;  // normalised correlation at lags −L … L
    std::array<float, kBlock> m_fCoherence{};  // per bin; bins 0 … 512 carry values
};

}  // namespace kv
