// The measurement maths against their references in the same run: the 1024-point real FFT beside
// FFTW's real-to-complex plan, the lag search beside the plain four-products-per-pass loop.

#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "audio/CCoherence.h"
#include "audio/DspFft.h"

namespace {

using Samples = std::vector<std::int16_t>;

std::vector<float> FloatNoise(std::size_t n) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    std::vector<float> v(n);
    for (auto& s : v) s = u(rng);
    return v;
}

void BM_RealFft1024(benchmark::State& state) {
    const auto in = FloatNoise(1024);
    std::vector<float> out(1026);
    kv::dspsRealFft(nullptr, 10, kv::DSP_FFT_INIT);
    for (auto _ : state) {
        kv::dspsRealFftNip(in.data(), out.data(), 10, kv::DSP_FFT_FORWARD);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RealFft1024);

void BM_Fftw1024Reference(benchmark::State& state) {
    float* in = fftwf_alloc_real(1024);
    fftwf_complex* out = fftwf_alloc_complex(513);
    fftwf_plan plan = fftwf_plan_dft_r2c_1d(1024, in, out, FFTW_MEASURE);
    const auto noise = FloatNoise(1024);
    std::copy(noise.begin(), noise.end(), in);
    for (auto _ : state) {
        fftwf_execute(plan);
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
    fftwf_destroy_plan(plan);
    fftwf_free(out);
    fftwf_free(in);
}
BENCHMARK(BM_Fftw1024Reference);

// Two seconds of a recording: y is x delayed by 37 samples plus noise.
struct Recording {
    Samples x, y;
    int n, lag;
};
const Recording& MakeRecording(int rate) {
    static std::vector<std::pair<int, Recording>> cache;
    for (auto& [r, rec] : cache)
        if (r == rate) return rec;
    const int n = 2 * rate;
    std::mt19937 rng(static_cast<unsigned>(rate));
    std::normal_distribution<double> normal(0.0, 4000.0);
    std::vector<double> base(static_cast<std::size_t>(n + 64));
    for (auto& v : base) v = normal(rng);
    Recording rec{Samples(static_cast<std::size_t>(n)), Samples(static_cast<std::size_t>(n)), n,
                  rate * 400 / 1000};
    for (int j = 0; j < n; ++j) {
        rec.x[static_cast<std::size_t>(j)] = static_cast<std::int16_t>(base[static_cast<std::size_t>(j + 40)]);
        rec.y[static_cast<std::size_t>(j)] = static_cast<std::int16_t>(
            0.5 * base[static_cast<std::size_t>(j + 3)] + 0.2 * normal(rng));
    }
    cache.emplace_back(rate, std::move(rec));
    return cache.back().second;
}

// The correlation as first written: double sums, four products per pass.
int PlainFindDelay(const Samples& x, const Samples& y, int N, int L, float& peak) {
    double ex = 0, ey = 0;
    for (int j = L; j <= N - L - 3; ++j) {
        ex += x[j] * x[j];
        ey += y[j] * y[j];
    }
    const double norm = std::sqrt(ex * ey);
    std::vector<float> curve(static_cast<std::size_t>(2 * L + 1));
    double best = 0;
    int bestLag = 0;
    for (int k = -L; k <= L; ++k) {
        double r0 = 0, r1 = 0, r2 = 0, r3 = 0;
        int j = L;
        for (; j + 3 <= N - L - 3; j += 4) {
            r0 += x[j - k] * y[j];
            r1 += x[j + 1 - k] * y[j + 1];
            r2 += x[j + 2 - k] * y[j + 2];
            r3 += x[j + 3 - k] * y[j + 3];
        }
        for (; j <= N - L - 3; ++j) r0 += x[j - k] * y[j];
        const double r = r0 + r1 + r2 + r3;
        curve[static_cast<std::size_t>(k + L)] = static_cast<float>(r / norm);
        if (r > best) {
            best = r;
            bestLag = k;
        }
    }
    peak = static_cast<float>(best / norm);
    benchmark::DoNotOptimize(curve.data());
    return -bestLag;
}

void BM_FindDelay(benchmark::State& state) {
    const Recording& rec = MakeRecording(static_cast<int>(state.range(0)));
    kv::CCoherence c;
    float plainPeak = 0;
    const int plainLag = PlainFindDelay(rec.x, rec.y, rec.n, rec.lag, plainPeak);
    for (auto _ : state) benchmark::DoNotOptimize(c.FindDelay(rec.x.data(), rec.y.data(), rec.n, rec.lag));
    if (c.FindDelay(rec.x.data(), rec.y.data(), rec.n, rec.lag) != plainLag || c.m_fPeak != plainPeak)
        state.SkipWithError("lag or peak differs from the plain loop");
}
BENCHMARK(BM_FindDelay)->Arg(16000)->Arg(48000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FindDelayPlainReference(benchmark::State& state) {
    const Recording& rec = MakeRecording(static_cast<int>(state.range(0)));
    float peak = 0;
    for (auto _ : state) benchmark::DoNotOptimize(PlainFindDelay(rec.x, rec.y, rec.n, rec.lag, peak));
}
BENCHMARK(BM_FindDelayPlainReference)->Arg(16000)->Arg(48000)->Unit(benchmark::kMillisecond);

void BM_Compute(benchmark::State& state) {
    const int rate = static_cast<int>(state.range(0));
    const Recording& rec = MakeRecording(rate);
    kv::CCoherence c;
    c.m_nAlign = 1;
    c.m_nMaxLag = rec.lag;
    c.m_nSearchLength = rec.n;
    for (auto _ : state)
        benchmark::DoNotOptimize(c.Compute(rec.x.data(), rec.y.data(), rec.n, rate, 150, 7000));
}
BENCHMARK(BM_Compute)->Arg(16000)->Arg(48000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
