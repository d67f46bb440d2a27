// The measurement maths against their references in the same run:
// - the real FFT at every order from 64 to 65536 points beside FFTW's measured real-to-complex
//   plan, the two timed in turn within each iteration; both results checked against FFTW's
//   double-precision transform of the same block;
// - the lag search of FindDelay (threaded, and held to one core) beside the plain
//   four-products-per-pass loop, with the lag, the peak and the whole curve checked.
// Counters are medians over the iterations (bench/Medians.h); "ratio" is ours over the reference.

#include <benchmark/benchmark.h>
#include <fftw3.h>
#include <sched.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "audio/CCoherence.h"
#include "audio/DspFft.h"
#include "bench/Medians.h"

namespace {

using kv::bench::Median;
using kv::bench::MedianRatio;
using kv::bench::SecondsOf;
using Samples = std::vector<std::int16_t>;

std::vector<float> FloatNoise(std::size_t n) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    std::vector<float> v(n);
    for (auto& s : v) s = u(rng);
    return v;
}

// The spectrum of `in` by FFTW in double precision, as N + 2 interleaved values.
std::vector<double> DoubleSpectrum(const std::vector<float>& in) {
    const int n = static_cast<int>(in.size());
    double* x = fftw_alloc_real(in.size());
    fftw_complex* X = fftw_alloc_complex(in.size() / 2 + 1);
    fftw_plan plan = fftw_plan_dft_r2c_1d(n, x, X, FFTW_ESTIMATE);
    std::copy(in.begin(), in.end(), x);
    fftw_execute(plan);
    std::vector<double> out(in.size() + 2);
    for (std::size_t k = 0; k <= in.size() / 2; ++k) {
        out[2 * k] = X[k][0];
        out[2 * k + 1] = X[k][1];
    }
    fftw_destroy_plan(plan);
    fftw_free(X);
    fftw_free(x);
    return out;
}

// ‖got − want‖ / ‖want‖ over all N + 2 values.
double RelativeError(const float* got, const std::vector<double>& want) {
    double diff = 0, norm = 0;
    for (std::size_t i = 0; i < want.size(); ++i) {
        const double d = static_cast<double>(got[i]) - want[i];
        diff += d * d;
        norm += want[i] * want[i];
    }
    return std::sqrt(diff / norm);
}

// One iteration times a batch of each side, the order of the two alternating.
void BM_RealFftBesideFftw(benchmark::State& state) {
    const int order = static_cast<int>(state.range(0));
    const std::size_t n = std::size_t{1} << order;
    const std::vector<float> noise = FloatNoise(n);
    const std::vector<double> reference = DoubleSpectrum(noise);

    std::vector<float> ours(n + 2);
    kv::dspsRealFft(nullptr, order, kv::DSP_FFT_INIT);

    float* fIn = fftwf_alloc_real(n);
    fftwf_complex* fOut = fftwf_alloc_complex(n / 2 + 1);
    fftwf_plan plan = fftwf_plan_dft_r2c_1d(static_cast<int>(n), fIn, fOut, FFTW_MEASURE);
    std::copy(noise.begin(), noise.end(), fIn);  // planning wrote over the arrays

    const auto runOurs = [&] { kv::dspsRealFftNip(noise.data(), ours.data(), order, kv::DSP_FFT_FORWARD); };
    const auto runFftw = [&] { fftwf_execute(plan); };
    runOurs();
    runFftw();
    const double oursError = RelativeError(ours.data(), reference);
    const double fftwError = RelativeError(reinterpret_cast<const float*>(fOut), reference);

    // Some tens of µs per batch: long against the clock's reading, short against the machine's moods.
    const int batch = std::max(1, static_cast<int>((std::size_t{1} << 16) / (n * static_cast<std::size_t>(order))));
    std::vector<double> oursTimes, fftwTimes;
    bool oursFirst = true;
    for (auto _ : state) {
        double o = 0, f = 0;
        const auto timeOurs = [&] { o = SecondsOf([&] { for (int b = 0; b < batch; ++b) runOurs(); }); };
        const auto timeFftw = [&] { f = SecondsOf([&] { for (int b = 0; b < batch; ++b) runFftw(); }); };
        if (oursFirst) {
            timeOurs();
            timeFftw();
        } else {
            timeFftw();
            timeOurs();
        }
        oursFirst = !oursFirst;
        benchmark::DoNotOptimize(ours.data());
        benchmark::DoNotOptimize(fOut);
        oursTimes.push_back(o / batch);
        fftwTimes.push_back(f / batch);
        state.SetIterationTime(o + f);
    }
    if (RelativeError(ours.data(), reference) != oursError ||
        RelativeError(reinterpret_cast<const float*>(fOut), reference) != fftwError) {
        state.SkipWithError("a repeated transform gave another spectrum");
    } else if (oursError > 1e-6 || fftwError > 1e-6) {
        state.SkipWithError("a spectrum is off the double-precision reference by more than 1e-6");
    }
    state.counters["points"] = static_cast<double>(n);
    state.counters["ours_ns"] = Median(oursTimes) * 1e9;
    state.counters["fftw_ns"] = Median(fftwTimes) * 1e9;
    state.counters["ratio"] = MedianRatio(oursTimes, fftwTimes);
    state.counters["ours_err"] = oursError;
    state.counters["fftw_err"] = fftwError;

    fftwf_destroy_plan(plan);
    fftwf_free(fOut);
    fftwf_free(fIn);
}
BENCHMARK(BM_RealFftBesideFftw)->DenseRange(6, 16)->UseManualTime()->Unit(benchmark::kMicrosecond);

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

struct PlainResult {
    int lag = 0;
    float peak = 0;
    std::vector<float> curve;
};

// The correlation as first written: double sums, four products per pass.
PlainResult PlainFindDelay(const Samples& x, const Samples& y, int N, int L) {
    double ex = 0, ey = 0;
    for (int j = L; j <= N - L - 3; ++j) {
        ex += x[j] * x[j];
        ey += y[j] * y[j];
    }
    const double norm = std::sqrt(ex * ey);
    PlainResult result;
    result.curve.resize(static_cast<std::size_t>(2 * L + 1));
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
        result.curve[static_cast<std::size_t>(k + L)] = static_cast<float>(r / norm);
        if (r > best) {
            best = r;
            bestLag = k;
        }
    }
    result.peak = static_cast<float>(best / norm);
    result.lag = -bestLag;
    return result;
}

// Holds the calling thread (and every thread it starts meanwhile) to one core.
class OneCore {
public:
    OneCore() {
        m_saved = ::sched_getaffinity(0, sizeof m_previous, &m_previous) == 0;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(::sched_getcpu(), &one);
        ::sched_setaffinity(0, sizeof one, &one);
    }
    ~OneCore() {
        if (m_saved) ::sched_setaffinity(0, sizeof m_previous, &m_previous);
    }
    OneCore(const OneCore&) = delete;
    OneCore& operator=(const OneCore&) = delete;

private:
    cpu_set_t m_previous{};
    bool m_saved = false;
};

// FindDelay on all the cores it takes, on one core, and the plain loop, in turn. Wall-clock times;
// an iteration counts the three together (--benchmark_min_time longer than the default 0.5 s gives
// the 48 kHz case more than one).
void BM_FindDelay(benchmark::State& state) {
    const Recording& rec = MakeRecording(static_cast<int>(state.range(0)));
    kv::CCoherence c;
    PlainResult plain;
    std::vector<double> threaded, single, reference;
    for (auto _ : state) {
        threaded.push_back(SecondsOf([&] { benchmark::DoNotOptimize(c.FindDelay(rec.x.data(), rec.y.data(), rec.n, rec.lag)); }));
        {
            OneCore pinned;
            single.push_back(SecondsOf([&] { benchmark::DoNotOptimize(c.FindDelay(rec.x.data(), rec.y.data(), rec.n, rec.lag)); }));
        }
        reference.push_back(SecondsOf([&] { plain = PlainFindDelay(rec.x, rec.y, rec.n, rec.lag); }));
        state.SetIterationTime(threaded.back() + single.back() + reference.back());
    }
    if (c.FindDelay(rec.x.data(), rec.y.data(), rec.n, rec.lag) != plain.lag || c.m_fPeak != plain.peak ||
        c.m_fCurve != plain.curve) {
        state.SkipWithError("lag, peak or curve differs from the plain loop");
    }
    state.counters["threaded_ms"] = Median(threaded) * 1e3;
    state.counters["one_core_ms"] = Median(single) * 1e3;
    state.counters["plain_ms"] = Median(reference) * 1e3;
    state.counters["ratio_threaded"] = MedianRatio(threaded, reference);
    state.counters["ratio_one_core"] = MedianRatio(single, reference);
}
BENCHMARK(BM_FindDelay)->Arg(16000)->Arg(48000)->UseManualTime()->Unit(benchmark::kMillisecond);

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
