/*
 * Measures how strongly two 16-bit recordings are related within a frequency band. FindDelay
 * normalizes the lag correlation from CorrelateLags into a curve and picks the lag with the
 * highest value. Compute can use that lag to line one signal up with the other. It then sums
 * windowed FFT spectra of segments spaced 512 samples apart into auto- and cross-spectra and turns
 * these into a coherence per bin. The FFT is initialized in the constructor and freed in the
 * destructor.
 */
#include "audio/CCoherence.h"

#include <algorithm>
#include <cmath>

#include "audio/DspFft.h"
#include "audio/LagCorrelation.h"

namespace kv {

CCoherence::CCoherence() {
    dspsRealFft(nullptr, kFftOrder, DSP_FFT_INIT);
    // A Hann-like window; 6.2832f is the constant the measurement has always used, not 2π.
    for (int i = 0; i < kBlock; ++i) {
        // At i = 0 the angle is about −3.1355, so the weight is about 0.00001; at i = 512 it is
        // about 0.999998.
        const auto angle = static_cast<float>((i + 0.5 - 512) * 6.2832f / 1025);
        const auto c = static_cast<float>(std::cos(static_cast<double>(angle)));
        m_fWindow[static_cast<std::size_t>(i)] = 0.5f * (1.0f + c);
    }
}

CCoherence::~CCoherence() { dspsRealFft(nullptr, kFftOrder, DSP_FFT_FREE); }

int CCoherence::FindDelay(const std::int16_t* x, const std::int16_t* y, int N, int L) {
    L = std::max(L, 0);
    m_fCurve.assign(static_cast<std::size_t>(2 * L + 1), 0.0f);

    std::int64_t ex = 0;
    std::int64_t ey = 0;
    for (int j = L; j <= N - L - 3; ++j) {
        // Each product of two 16-bit samples fits in an int, and the sums are kept in 64 bits.
        ex += x[j] * x[j];
        ey += y[j] * y[j];
    }
    // A silent channel has no norm: its curve stays 0 rather than 0/0.
    const double norm = std::sqrt(static_cast<double>(ex) * static_cast<double>(ey));

    std::vector<std::int64_t> r(static_cast<std::size_t>(2 * L + 1));
    CorrelateLags(x, y, N, L, r.data());

    // best starts at 0, so when no lag correlates positively the lag stays 0 and the peak is 0;
    // among equal values the most negative lag wins.
    std::int64_t best = 0;
    int bestLag = 0;
    for (int k = -L; k <= L; ++k) {
        const std::int64_t value = r[static_cast<std::size_t>(k + L)];
        if (norm > 0) m_fCurve[static_cast<std::size_t>(k + L)] = static_cast<float>(value / norm);
        if (value > best) {
            best = value;
            bestLag = k;
        }
    }
    m_fPeak = norm > 0 ? static_cast<float>(best / norm) : 0.0f;
    // The result is negated, so a positive result makes Compute read x that many samples further
    // in than y.
    return -bestLag;
}

float CCoherence::Compute(const std::int16_t* x, const std::int16_t* y, int N, int fs, int low,
                          int high) {
    const double rate = static_cast<float>(fs);
    // Rounded bins on a 1024 scale: at fs = 48000, a band of 300 to 3000 Hz gives lo = 6 and hi =
    // 64, and bin 64 is left out of the mean.
    int lo = static_cast<int>(std::floor(low * 1024 / rate + 0.5));
    int hi = static_cast<int>(std::floor(high * 1024 / rate + 0.5));
    // Above fs/2 there is no spectrum: the band ends at the last bin.
    lo = std::clamp(lo, 0, kBins);
    hi = std::clamp(hi, 0, kBins);

    std::array<float, kBins> pxx{};
    std::array<float, kBins> pyy{};
    std::array<float, kBins> pxyRe{};
    std::array<float, kBins> pxyIm{};

    if (m_nAlign) {
        const int L = std::max(m_nMaxLag, 0);
        const int d = FindDelay(x, y, std::min(m_nSearchLength, N), L);
        m_nLag = d;
        // d lies within −L to L, so x starts at most 2L samples in, and the shortened N keeps both
        // reads inside the original N samples. N also shrinks when no shift is made; it is then
        // below kBlock and yields no segment.
        N -= 2 * L;
        if (N >= kBlock) {  // too short a recording is not even pointed into
            y += L;
            x += L + d;
        }
    }

    int segments = 0;
    if (N >= kBlock) {
        // With N = 4096 there are 7 segments, starting at 0, 512, …, 3072.
        segments = (N - 512) / 512;
        std::array<float, kBlock> wx{};
        std::array<float, kBlock> wy{};
        std::array<float, kBlock + 2> sx{};
        std::array<float, kBlock + 2> sy{};
        for (int s = 0; s < segments; ++s) {
            const std::int16_t* xs = x + 512 * s;
            const std::int16_t* ys = y + 512 * s;
            for (std::size_t i = 0; i < kBlock; ++i) {
                wx[i] = m_fWindow[i] * static_cast<float>(xs[i]);
                wy[i] = m_fWindow[i] * static_cast<float>(ys[i]);
            }
            dspsRealFftNip(wx.data(), sx.data(), kFftOrder, DSP_FFT_FORWARD);
            dspsRealFftNip(wy.data(), sy.data(), kFftOrder, DSP_FFT_FORWARD);
            for (std::size_t k = 0; k < kBins; ++k) {
                const float a = sx[2 * k], b = sx[2 * k + 1];  // X = a + ib
                const float c = sy[2 * k], d = sy[2 * k + 1];  // Y = c + id
                pxx[k] += a * a + b * b;
                pyy[k] += c * c + d * d;
                pxyRe[k] += a * c + b * d;  // X × conj(Y)
                pxyIm[k] += b * c - a * d;
            }
        }
    }
    if (segments <= 0) return 0.0f;

    m_fCoherence.fill(0.0f);
    if (hi <= lo) return 0.0f;
    float sum = 0.0f;
    for (int k = lo; k < hi; ++k) {
        const auto b = static_cast<std::size_t>(k);
        // In double: the products of summed 16-bit spectra overflow a float. A bin without
        // energy on either side shows no relation at all.
        const double denominator = static_cast<double>(pxx[b]) * static_cast<double>(pyy[b]);
        const double re = pxyRe[b];
        const double im = pxyIm[b];
        const double c = denominator > 0 ? (re * re + im * im) / denominator : 0.0;
        m_fCoherence[b] = static_cast<float>(c);
        sum += m_fCoherence[b];
    }
    // Each bin's coherence lies between 0 and 1. The result is 1 minus their mean, so 0 means
    // fully related. 0 is also returned when there is no segment or the band is empty.
    return static_cast<float>(1.0 - static_cast<double>(sum) / (hi - lo));
}

}  // namespace kv
