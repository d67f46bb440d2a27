// Delay and coherence: the lag rule, exactness against the plain correlation, the band and the
// degenerate inputs of a real measurement (silence, short recordings).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "audio/CCoherence.h"

namespace kv {
namespace {

using Samples = std::vector<std::int16_t>;

// Seeded Gaussian noise clamped to the int16 range, so each seed always gives the same samples.
Samples Noise(std::size_t n, unsigned seed, double sigma = 3000.0) {
    std::mt19937 rng(seed);
    std::normal_distribution<double> normal(0.0, sigma);
    Samples s(n);
    for (auto& v : s) v = static_cast<std::int16_t>(std::clamp(normal(rng), -32768.0, 32767.0));
    return s;
}

// x and y of n samples cut from one noise, y trailing x by d samples (d < 0: leading).
std::pair<Samples, Samples> Delayed(std::size_t n, int d, unsigned seed = 7) {
    // The margin allows shifts up to ±4096. With d = 100, y[j] = base[margin − 100 + j] = x[j −
    // 100], so y trails x.
    const std::size_t margin = 4096;
    const Samples base = Noise(n + 2 * margin, seed);
    Samples x(base.begin() + margin, base.begin() + margin + n);
    Samples y(base.begin() + static_cast<long>(margin) - d,
              base.begin() + static_cast<long>(margin) - d + static_cast<long>(n));
    return {x, y};
}

// The correlation as a plain double-precision loop: what the fast one must equal bit for bit.
struct PlainResult {
    int lag;
    float peak;
    std::vector<float> curve;
};
// The energies and each correlation cover j from L to N − L − 3, which keeps j − k inside x for
// every k in ±L. For N = 2500 and L = 300 that is j = 300 … 2197.
PlainResult PlainFindDelay(const Samples& x, const Samples& y, int N, int L) {
    double ex = 0, ey = 0;
    for (int j = L; j <= N - L - 3; ++j) {
        ex += x[j] * x[j];
        ey += y[j] * y[j];
    }
    const double norm = std::sqrt(ex * ey);
    PlainResult result{0, 0.0f, std::vector<float>(static_cast<std::size_t>(2 * L + 1))};
    double best = 0;
    int bestLag = 0;
    for (int k = -L; k <= L; ++k) {
        double r = 0;
        for (int j = L; j <= N - L - 3; ++j) r += x[j - k] * y[j];
        result.curve[static_cast<std::size_t>(k + L)] = static_cast<float>(r / norm);
        // Strict > keeps the first, smallest k among equal maxima. With best starting at 0, a
        // correlation that is negative everywhere leaves lag 0 and peak 0.
        if (r > best) {
            best = r;
            bestLag = k;
        }
    }
    result.peak = static_cast<float>(best / norm);
    result.lag = -bestLag;
    return result;
}

TEST(Coherence, FindDelayReturnsMinusTheLagOfY) {
    const int L = 120;
    for (int d : {0, 1, 100, -37, L}) {
        SCOPED_TRACE(d);
        auto [x, y] = Delayed(3000, d);
        CCoherence c;
        // y[j] = x[j − d] correlates best at k = d, so the returned lag is −d.
        EXPECT_EQ(c.FindDelay(x.data(), y.data(), 3000, L), -d);
        EXPECT_GT(c.m_fPeak, 0.9f);
        if (d == 0) {
            // With d = 0, x equals y, so the normalised peak is exactly one.
            EXPECT_FLOAT_EQ(c.m_fPeak, 1.0f);
        }
        EXPECT_EQ(c.m_fCurve.size(), static_cast<std::size_t>(2 * L + 1));
        EXPECT_FLOAT_EQ(c.m_fCurve[static_cast<std::size_t>(d + L)], c.m_fPeak);
    }
}

TEST(Coherence, FindDelayIsBitIdenticalToThePlainCorrelation) {
    // Full-scale inputs make products near 2^30; about 1900 of them sum to roughly 2·10^12, beyond
    // any 32-bit accumulator.
    auto square = [](int n) {
        Samples s(static_cast<std::size_t>(n));
        for (int j = 0; j < n; ++j) s[static_cast<std::size_t>(j)] = (j / 7) % 2 ? 32767 : -32768;
        return s;
    };
    auto clipped = [](int n) {
        Samples s(static_cast<std::size_t>(n), -32768);
        for (std::size_t j = 0; j < s.size(); j += 3) s[j] = 32767;
        return s;
    };
    struct Case {
        const char* name;
        int N, L;
        Samples x, y;
    };
    // The last rows are long enough for the search to be shared out over several cores.
    const Case cases[] = {
        {"noise", 2500, 300, Noise(2500, 1), Noise(2500, 2)},
        {"delayed noise", 2500, 300, Delayed(2500, 55).first, Delayed(2500, 55).second},
        {"full-scale square", 2500, 300, square(2500), Noise(2500, 3, 20000)},
        {"all at -32768", 2500, 300, Samples(2500, -32768), Samples(2500, -32768)},
        {"clipped", 2500, 300, clipped(2500), square(2500)},
        {"long delayed noise", 12000, 1500, Delayed(12000, -777).first, Delayed(12000, -777).second},
        {"long clipped", 12000, 1500, clipped(12000), square(12000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCoherence coherence;
        const int lag = coherence.FindDelay(c.x.data(), c.y.data(), c.N, c.L);
        const PlainResult plain = PlainFindDelay(c.x, c.y, c.N, c.L);
        EXPECT_EQ(lag, plain.lag);
        // Exact equality, not FLOAT_EQ, because the fast search must match the plain loop bit for
        // bit, curve included.
        EXPECT_EQ(coherence.m_fPeak, plain.peak);
        EXPECT_EQ(coherence.m_fCurve, plain.curve);
    }
}

TEST(Coherence, TiesKeepTheSmallestLagAndNegativeCorrelationGivesNothing) {
    // A period of 50 correlates equally at every multiple of 50; the first of them, −100, wins.
    Samples periodic(2000);
    for (std::size_t j = 0; j < periodic.size(); ++j)
        periodic[j] = static_cast<std::int16_t>(((j % 50) * 37 % 50) * 200 - 5000);
    CCoherence c;
    // The lags −100, −50, 0, 50 and 100 give identical sums, and the scan from −120 meets −100
    // first, so the returned value is its negation, 100.
    EXPECT_EQ(c.FindDelay(periodic.data(), periodic.data(), 2000, 120), 100);

    const Samples up(2000, 1000), down(2000, -1000);
    // Every lag correlates at −1, none beats the starting best of 0, so the lag and the peak stay
    // 0.
    EXPECT_EQ(c.FindDelay(up.data(), down.data(), 2000, 120), 0);
    EXPECT_EQ(c.m_fPeak, 0.0f);
    EXPECT_FLOAT_EQ(c.m_fCurve[0], -1.0f);
}

TEST(Coherence, SilentChannelGivesAFiniteNothing) {
    // The silent y has zero energy, yet every curve value must be a finite 0.
    const Samples x = Noise(20000, 4), silent(20000, 0);
    CCoherence c;
    EXPECT_EQ(c.FindDelay(x.data(), silent.data(), 20000, 400), 0);
    EXPECT_EQ(c.m_fPeak, 0.0f);
    for (float v : c.m_fCurve) ASSERT_EQ(v, 0.0f);

    c.m_nAlign = 1;
    c.m_nMaxLag = 400;
    c.m_nSearchLength = 20000;
    // Compute returns 0 for linearly related inputs and near 1 for unrelated ones; a silent
    // channel gives 1.0 with every bin finite.
    EXPECT_EQ(c.Compute(x.data(), silent.data(), 20000, 16000, 150, 7000), 1.0f);
    for (float v : c.m_fCoherence) ASSERT_TRUE(std::isfinite(v));
}

TEST(Coherence, ComputeJudgesLinearRelation) {
    const int N = 32000;
    const Samples x = Noise(N, 11);
    Samples filtered(N);
    // A two-tap filter of x is still a linear function of x, so the result stays near 0 although
    // the waveforms differ.
    for (int j = 0; j < N; ++j)
        filtered[j] = static_cast<std::int16_t>(0.6 * x[j] + (j > 0 ? 0.3 * x[j - 1] : 0.0));

    CCoherence c;
    EXPECT_NEAR(c.Compute(x.data(), x.data(), N, 16000, 150, 7000), 0.0f, 1e-4);
    EXPECT_NEAR(c.Compute(x.data(), filtered.data(), N, 16000, 150, 7000), 0.0f, 1e-3);

    // Unrelated noises keep only the bias of S averaged segments.
    const Samples other = Noise(N, 12);
    // (32000 − 512) / 512 = 61 segments, so unrelated noise is expected near 1 − 1/61 ≈ 0.984.
    const int segments = (N - 512) / 512;
    EXPECT_NEAR(c.Compute(x.data(), other.data(), N, 16000, 150, 7000), 1.0 - 1.0 / segments,
                0.015);
}

TEST(Coherence, ComputeAlignsBeforeComparing) {
    const int N = 32000, L = 6400;
    // y trails x by 100, so the aligned lag is expected to be −100.
    auto [x, y] = Delayed(N, 100);
    CCoherence c;
    c.m_nMaxLag = L;
    c.m_nSearchLength = 10 * N;  // more than there is: the search takes N
    const float unaligned = c.Compute(x.data(), y.data(), N, 16000, 150, 7000);
    EXPECT_GT(unaligned, 0.1f) << "a 100-sample shift already blurs 1024-point segments";

    c.m_nAlign = 1;
    EXPECT_NEAR(c.Compute(x.data(), y.data(), N, 16000, 150, 7000), 0.0f, 1e-4);
    EXPECT_EQ(c.m_nLag, -100);
    EXPECT_EQ(c.m_fCurve.size(), static_cast<std::size_t>(2 * L + 1));
}

TEST(Coherence, BandBinsFollowTheSampleRate) {
    struct Case {
        int fs, lo, hi;
    };
    // 7000 Hz lies above half of 8000 Hz: the band stops at the last bin.
    const Case cases[] = {{16000, 10, 448}, {48000, 3, 149}, {8000, 19, 513}};
    const Samples x = Noise(8000, 5);
    for (const Case& b : cases) {
        SCOPED_TRACE(b.fs);
        CCoherence c;
        EXPECT_NEAR(c.Compute(x.data(), x.data(), 8000, b.fs, 150, 7000), 0.0f, 1e-4);
        // Bins inside the band must be near 1 for identical input, and bins outside it exactly 0.
        for (int k = 0; k < 1024; ++k) {
            const float v = c.m_fCoherence[static_cast<std::size_t>(k)];
            if (k >= b.lo && k < b.hi)
                ASSERT_NEAR(v, 1.0f, 1e-4) << k;
            else
                ASSERT_EQ(v, 0.0f) << k;
        }
    }
}

TEST(Coherence, TooShortOrEmptyBandsGiveZero) {
    const Samples x = Noise(20000, 6), y = Noise(20000, 8);
    CCoherence c;
    c.m_fCoherence.fill(0.25f);
    // 1023 samples are fewer than one 1024-point segment: the result is 0 and the prefilled 0.25
    // stays untouched.
    EXPECT_EQ(c.Compute(x.data(), y.data(), 1023, 16000, 150, 7000), 0.0f);
    EXPECT_EQ(c.m_fCoherence[100], 0.25f) << "left as it was";

    c.m_nAlign = 1;
    c.m_nMaxLag = 6400;
    c.m_nSearchLength = 13823;
    // Alignment spends L samples at each end: 13823 − 12800 leaves one sample too few for a
    // segment.
    EXPECT_EQ(c.Compute(x.data(), y.data(), 13823, 16000, 150, 7000), 0.0f);  // N − 2L = 1023
    EXPECT_EQ(c.m_fCoherence[100], 0.25f);

    c.m_nAlign = 0;
    // A lower edge above or equal to the upper edge leaves no bins, which gives 0.
    EXPECT_EQ(c.Compute(x.data(), y.data(), 20000, 16000, 7000, 150), 0.0f);
    EXPECT_EQ(c.Compute(x.data(), y.data(), 20000, 16000, 150, 150), 0.0f);
}

}  // namespace
}  // namespace kv
