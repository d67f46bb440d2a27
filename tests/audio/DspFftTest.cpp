// The real FFT against a long-double DFT, its flags, its argument errors and its tables.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "audio/DspArith.h"
#include "audio/DspFft.h"
#include "audio/DspStatus.h"
#include "audio/DspTable.h"
#include "audio/DspTables.h"

namespace kv {
namespace {

// One entry per call of the error handler: the status and the three strings the library passes.
// The line number is dropped because no test checks it.
struct Report {
    int status;
    std::string function, context, file;
};

// A function-local static, so that Capture, which must be a plain function pointer with no
// captures, can reach the list. The list is shared by every test, so SetUp empties it.
std::vector<Report>& Reports() {
    static std::vector<Report> reports;
    return reports;
}

// Has the DspErrorHandler signature so it can replace the library's handler. It only records and
// hands the status back unchanged, so the calling routine goes on instead of the process ending.
int Capture(int status, const char* function, const char* context, const char* file, int) {
    Reports().push_back({status, function, context, file});
    return status;
}

// Every test records the library's reports instead of ending the process.
class DspFft : public ::testing::Test {
protected:
    // Order matters: the list is cleared first, then the handler is swapped while the old one is
    // kept for TearDown, and the last status is reset so that dspGetLastStatus reflects only this
    // test's errors.
    void SetUp() override {
        Reports().clear();
        previous_ = dspSetErrorHandler(&Capture);
        dspSetLastStatus(DSP_STS_OK);
    }
    // Restores the handler the test found and disarms any pending allocation failures. Without
    // this, a test that arms FailNextAllocations would make the next test's tables fail.
    void TearDown() override {
        dspSetErrorHandler(previous_);
        DspTable::FailNextAllocations(0);
    }
    DspErrorHandler previous_ = nullptr;
};

// Each input stresses a different part of the spectrum: an impulse gives a flat spectrum, a
// constant puts everything in bin 0, the cosine puts n/2 in the real part of bin 8, and noise
// fills every bin.
enum class Signal { Impulse, Constant, CosineBin8, Noise };

std::vector<float> Make(Signal signal, std::size_t n) {
    std::vector<float> x(n, 0.0f);
    // Seeded on every call, so two calls with the same n return the same noise.
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> uniform(-1.0f, 1.0f);
    for (std::size_t j = 0; j < n; ++j) {
        switch (signal) {
        case Signal::Impulse: x[j] = j == 0 ? 1.0f : 0.0f; break;
        case Signal::Constant: x[j] = 1.0f; break;
        case Signal::CosineBin8:
            // The angle is computed in long double, so the input's only error is the final
            // rounding to float.
            x[j] = static_cast<float>(std::cos(2.0L * M_PIl * 8.0L * j / n));
            break;
        case Signal::Noise: x[j] = uniform(rng); break;
        }
    }
    return x;
}

// X[k] for k = 0 … N/2 as N + 2 interleaved values.
std::vector<long double> ReferenceDft(const std::vector<float>& x) {
    // The sine and cosine are tabulated once and indexed by (j·k) mod n, which keeps every angle
    // below 2π. For example, n = 8, k = 3, j = 5 uses entry 7. The imaginary part is subtracted,
    // so this is the forward transform with e^(−i…).
    const std::size_t n = x.size();
    std::vector<long double> c(n), s(n);
    for (std::size_t j = 0; j < n; ++j) {
        c[j] = std::cos(2.0L * M_PIl * j / n);
        s[j] = std::sin(2.0L * M_PIl * j / n);
    }
    std::vector<long double> X(n + 2, 0.0L);
    for (std::size_t k = 0; k <= n / 2; ++k) {
        long double re = 0, im = 0;
        for (std::size_t j = 0; j < n; ++j) {
            const std::size_t a = (j * k) % n;
            re += x[j] * c[a];
            im -= x[j] * s[a];
        }
        X[2 * k] = re;
        X[2 * k + 1] = im;
    }
    return X;
}

// Each |X[k]| is at most the sum of |x|, so the allowed error grows with the input's L1 norm. For
// 1024 ones the tolerance is 1e-5·1024 + 1e-6, about 0.0102.
long double Tolerance(const std::vector<float>& x) {
    long double l1 = 0;
    for (float v : x) l1 += std::fabs(v);
    return 1e-5L * l1 + 1e-6L;
}

TEST_F(DspFft, MatchesTheReferenceDftForEveryOrderAndSignal) {
    for (int order : {0, 1, 2, 3, 4, 10, 11, 12}) {
        for (Signal signal : {Signal::Impulse, Signal::Constant, Signal::CosineBin8, Signal::Noise}) {
            SCOPED_TRACE("order " + std::to_string(order) + " signal " +
                         std::to_string(static_cast<int>(signal)));
            const std::size_t n = std::size_t{1} << order;
            const auto x = Make(signal, n);
            const auto ref = ReferenceDft(x);
            const long double tol = Tolerance(x);

            // Filled with −99 so that any element the transform fails to write stands out against
            // the reference.
            std::vector<float> out(n + 2, -99.0f);
            dspsRealFftNip(x.data(), out.data(), order, DSP_FFT_FORWARD);
            // For order 0, n = 1 has only bin 0. Index 2 then has no meaningful reference value
            // and is skipped.
            for (std::size_t i = 0; i < n + 2 && !(order == 0 && i == 2); ++i)
                ASSERT_NEAR(out[i], ref[i], tol) << "float " << i;

            // The in-place buffer holds n + 2 floats because the packed spectrum is two floats
            // longer than the input. Its result must match the out-of-place one bit for bit.
            std::vector<float> inPlace(n + 2, 0.0f);
            std::copy(x.begin(), x.end(), inPlace.begin());
            dspsRealFft(inPlace.data(), order, DSP_FFT_FORWARD);
            for (std::size_t i = 0; i < n + 2 && !(order == 0 && i == 2); ++i)
                ASSERT_EQ(inPlace[i], out[i]) << "float " << i;
        }
    }
    EXPECT_TRUE(Reports().empty());
}

// The spectrum of x by a plain recursive radix-2 FFT in double precision, as N + 2 values.
void DoubleFft(std::vector<std::complex<double>>& z) {
    // A decimation-in-time split that assumes n is a power of two. It transforms the even and odd
    // samples separately, then combines them with twiddles e^(−2πik/n) to give all n complex bins.
    const std::size_t n = z.size();
    if (n == 1) return;
    std::vector<std::complex<double>> even(n / 2), odd(n / 2);
    for (std::size_t j = 0; j < n / 2; ++j) {
        even[j] = z[2 * j];
        odd[j] = z[2 * j + 1];
    }
    DoubleFft(even);
    DoubleFft(odd);
    for (std::size_t k = 0; k < n / 2; ++k) {
        const std::complex<double> t = std::polar(1.0, -2.0 * M_PI * static_cast<double>(k) / static_cast<double>(n)) * odd[k];
        z[k] = even[k] + t;
        z[k + n / 2] = even[k] - t;
    }
}

// Keeps only bins 0 … n/2, interleaved as re, im, which is the layout the library writes.
std::vector<double> DoubleSpectrum(const std::vector<float>& x) {
    std::vector<std::complex<double>> z(x.begin(), x.end());
    DoubleFft(z);
    std::vector<double> X(x.size() + 2);
    for (std::size_t k = 0; k <= x.size() / 2; ++k) {
        X[2 * k] = z[k].real();
        X[2 * k + 1] = z[k].imag();
    }
    return X;
}

// ‖got − want‖ / ‖want‖
double RelativeError(const float* got, const std::vector<double>& want) {
    // Both sums run over want.size(), which is n + 2, so got must have at least that many floats.
    double diff = 0, norm = 0;
    for (std::size_t i = 0; i < want.size(); ++i) {
        diff += (got[i] - want[i]) * (got[i] - want[i]);
        norm += want[i] * want[i];
    }
    return std::sqrt(diff / norm);
}

// Every order the tool could ask for up to 65536 points, in place and out of place, from any
// float position (the body reads and writes unaligned), within 1e-6 of the double-precision
// spectrum; the bins around the ends and the middle of the split are where a slip shows.
TEST_F(DspFft, EveryOrderUpTo65536PointsIsWithin1e6OfDoublePrecision) {
    for (int order = 2; order <= 16; ++order) {
        SCOPED_TRACE("order " + std::to_string(order));
        const std::size_t n = std::size_t{1} << order;
        for (Signal signal : {Signal::Noise, Signal::CosineBin8, Signal::Impulse}) {
            const auto x = Make(signal, n);
            const auto want = DoubleSpectrum(x);
            // Both vectors are used from element 1 on, so input and output start one float past
            // the vector's own alignment. out[0] stays a guard against writes before the output.
            std::vector<float> in(n + 1), out(n + 3, -99.0f);
            std::copy(x.begin(), x.end(), in.begin() + 1);
            dspsRealFftNip(in.data() + 1, out.data() + 1, order, DSP_FFT_FORWARD);
            EXPECT_LT(RelativeError(out.data() + 1, want), 1e-6) << "signal " << static_cast<int>(signal);
            EXPECT_EQ(out[0], -99.0f) << "nothing written before the output";

            std::vector<float> inPlace(n + 2, 0.0f);
            std::copy(x.begin(), x.end(), inPlace.begin());
            dspsRealFft(inPlace.data(), order, DSP_FFT_FORWARD);
            ASSERT_TRUE(std::equal(inPlace.begin(), inPlace.end(), out.begin() + 1));
        }
    }
    EXPECT_TRUE(Reports().empty());
}

TEST_F(DspFft, ConstantAndCosineOf1024PointsLandInOneBin) {
    auto ones = Make(Signal::Constant, 1024);
    std::vector<float> out(1026);
    dspsRealFftNip(ones.data(), out.data(), 10, DSP_FFT_FORWARD);
    // Bin 0 of a constant is its sum: 1024 ones give 1024.
    EXPECT_FLOAT_EQ(out[0], 1024.0f);
    for (std::size_t i = 1; i < out.size(); ++i) EXPECT_NEAR(out[i], 0.0f, 1e-4) << i;

    auto cosine = Make(Signal::CosineBin8, 1024);
    dspsRealFftNip(cosine.data(), out.data(), 10, DSP_FFT_FORWARD);
    // A cosine at bin 8 gives N/2 = 512 in the real part of bin 8, which is float index 2·8 = 16.
    EXPECT_NEAR(out[16], 512.0f, 1e-3);
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (i != 16) {
            EXPECT_NEAR(out[i], 0.0f, 1e-3) << i;
        }
    }
}

// For a real input, the inverse direction gives the conjugate of the forward spectrum: every odd
// float, an imaginary part, is negated. By default it is divided by n, and with DSP_FFT_NO_SCALE
// it is not.
TEST_F(DspFft, InverseGivesTheConjugateScaledOrUnscaled) {
    for (int order : {2, 5, 10, 12}) {
        SCOPED_TRACE(order);
        const std::size_t n = std::size_t{1} << order;
        const auto x = Make(Signal::Noise, n);
        std::vector<float> fwd(n + 2), inv(n + 2), raw(n + 2);
        dspsRealFftNip(x.data(), fwd.data(), order, DSP_FFT_FORWARD);
        dspsRealFftNip(x.data(), inv.data(), order, DSP_FFT_INVERSE);
        dspsRealFftNip(x.data(), raw.data(), order, DSP_FFT_INVERSE | DSP_FFT_NO_SCALE);
        for (std::size_t i = 0; i < n + 2; ++i) {
            const float conj = i % 2 == 1 ? -fwd[i] : fwd[i];
            ASSERT_FLOAT_EQ(raw[i], conj) << i;
            ASSERT_FLOAT_EQ(inv[i], conj / static_cast<float>(n)) << i;
        }
    }
    EXPECT_TRUE(Reports().empty());
}

TEST_F(DspFft, InitBuildsTablesAndFreeDropsThemUntilTheNextTransform) {
    for (int order : {10, 12}) {
        SCOPED_TRACE(order);
        // Tables are keyed by m = order − 1, the order of the half-length complex transform; for
        // example, order 10 uses 512-point tables.
        const int m = order - 1;
        dspsRealFft(nullptr, order, DSP_FFT_INIT);
        EXPECT_TRUE(Reports().empty());

        // Weak pointers only watch the cached tables without keeping them alive, so expired()
        // shows whether the library still holds each one.
        std::weak_ptr<const DspTable> fft = dspcGetFftTwdTbl(m);
        std::weak_ptr<const DspTable> split = dspcGetRealSplitTwdTbl(m);
        std::weak_ptr<const DspTable> bits = dspGetBitRevTbl(m);
        std::weak_ptr<const DspTable> dft = dspcGetDftTwdTbl(m);  // order 10: built here
        EXPECT_EQ(bits.lock(), dspGetBitRevTbl(m)) << "cached, not rebuilt";

        dspsRealFftNip(nullptr, nullptr, order, DSP_FFT_FREE);
        EXPECT_TRUE(fft.expired());
        EXPECT_TRUE(split.expired());
        EXPECT_TRUE(bits.expired());
        // At order 10 the DFT table survives FREE and is dropped by hand so the next loop starts
        // empty. At order 12, with m = 11, FREE drops it too.
        EXPECT_EQ(dft.expired(), m > 10) << "the DFT table belongs to the long path only";
        dspFreeTable(DspTableKind::DftTwiddles, m);

        const auto x = Make(Signal::Noise, std::size_t{1} << order);
        std::vector<float> out(x.size() + 2);
        // After everything is freed, the next transform must rebuild its tables and still match
        // the reference. out[6] is the real part of bin 3.
        dspsRealFftNip(x.data(), out.data(), order, DSP_FFT_FORWARD);
        const auto ref = ReferenceDft(x);
        EXPECT_NEAR(out[6], ref[6], Tolerance(x));
        EXPECT_TRUE(Reports().empty());
    }
}

TEST_F(DspFft, ArgumentErrorsReportAndLeaveTheOutputAlone) {
    std::vector<float> in(1024, 1.0f);
    struct Case {
        const char* name;
        bool inPlace;
        bool haveIn, haveOut;
        int order, flags;
        const char* function;
        const char* context;
    };
    // Flags with bit 1 and bit 2 both set (3), or neither set (16), are refused. Each case must
    // give exactly one report, with its own function name and condition text.
    const Case cases[] = {
        {"negative order", false, true, true, -1, 1, "dspsRealFftNip", "order<0"},
        {"order 32", false, true, true, 32, 1, "dspsRealFftNip", "order>31"},
        {"no input", false, false, true, 10, 1, "dspsRealFftNip", "inSamps==0"},
        {"no output", false, true, false, 10, 1, "dspsRealFftNip", "outSamps==0"},
        {"both directions", false, true, true, 10, 3, "dspsRealFftNip", "(flags & 1) && (flags & 2)"},
        {"no direction", false, true, true, 10, 16, "dspsRealFftNip",
         "(flags & 1)==0 && (flags & 2)==0"},
        {"in place, no samples", true, false, false, 10, 1, "dspsRealFft", "samps==0"},
        {"in place, negative order", true, true, true, -3, 1, "dspsRealFft", "order<0"},
        {"in place, both directions", true, true, true, 4, 3, "dspsRealFft",
         "(flags & 1) && (flags & 2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reports().clear();
        std::vector<float> out(1026, -7.0f);
        if (c.inPlace) {
            // With haveIn false the in-place call gets a null buffer; haveOut is not used on this
            // path.
            dspsRealFft(c.haveIn ? out.data() : nullptr, c.order, c.flags);
        } else {
            dspsRealFftNip(c.haveIn ? in.data() : nullptr, c.haveOut ? out.data() : nullptr,
                           c.order, c.flags);
        }
        ASSERT_EQ(Reports().size(), 1u);
        EXPECT_EQ(Reports()[0].status, DSP_STS_BAD_ARG);
        EXPECT_EQ(Reports()[0].function, c.function);
        EXPECT_EQ(Reports()[0].context, c.context);
        EXPECT_EQ(Reports()[0].file, "dspffts");
        EXPECT_EQ(dspGetLastStatus(), DSP_STS_BAD_ARG);
        // The −7 fill proves that a refused call writes nothing to the output.
        for (float v : out) ASSERT_EQ(v, -7.0f);
    }
}

TEST_F(DspFft, TableMemoryFailureRetriesOnceThenReportsOutOfMemory) {
    const auto x = Make(Signal::Noise, 64);
    std::vector<float> out(66, 0.0f);
    // Drops the order-6 tables first, so the next transform has to allocate them and meets the
    // armed failure.
    dspsRealFftNip(nullptr, nullptr, 6, DSP_FFT_FREE);

    DspTable::FailNextAllocations(1);  // the first fetch fails, the retry after free-all works
    // With one failure armed, the test expects the library to free everything, retry once and
    // succeed without any report.
    dspsRealFftNip(x.data(), out.data(), 6, DSP_FFT_FORWARD);
    EXPECT_TRUE(Reports().empty());
    EXPECT_NEAR(out[0], ReferenceDft(x)[0], Tolerance(x));

    dspsRealFftNip(nullptr, nullptr, 6, DSP_FFT_FREE);
    // With 1000 failures armed the retry fails as well. Exactly one NO_MEMORY report is expected,
    // and the output must keep its 3.0 fill.
    DspTable::FailNextAllocations(1000);
    std::vector<float> untouched(66, 3.0f);
    dspsRealFftNip(x.data(), untouched.data(), 6, DSP_FFT_FORWARD);
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Reports()[0].status, DSP_STS_NO_MEMORY);
    EXPECT_EQ(Reports()[0].context, "No working Twd memory");
    for (float v : untouched) ASSERT_EQ(v, 3.0f);
}

TEST_F(DspFft, TransformsSurviveTablesFreedOnAnotherThread) {
    const auto x = Make(Signal::Noise, 1024);
    std::vector<float> first(1026);
    dspsRealFftNip(x.data(), first.data(), 10, DSP_FFT_FORWARD);
    // Another thread frees and rebuilds the order-10 tables 300 times while this thread
    // transforms. jthread joins when it leaves scope, at the end of the test.
    std::jthread churn([] {
        for (int i = 0; i < 300; ++i) {
            dspsRealFftNip(nullptr, nullptr, 10, DSP_FFT_FREE);
            dspsRealFft(nullptr, 10, DSP_FFT_INIT);
        }
    });
    std::vector<float> out(1026);
    for (int i = 0; i < 300; ++i) {
        dspsRealFftNip(x.data(), out.data(), 10, DSP_FFT_FORWARD);
        // Every pass must equal the first result bit for bit, even when the tables are freed in
        // the middle of a transform.
        ASSERT_EQ(out, first) << "pass " << i;
    }
}

TEST_F(DspFft, StatusTextsAndTheErrorScheme) {
    // −2 and the unknown code 5 share the same fallback text.
    const std::pair<int, const char*> texts[] = {
        {0, "No Error"}, {-1, "Backtrace"}, {-2, "Unknown error or status code"},
        {-3, "Internal error (bad state)"}, {-4, "Out of memory"}, {-5, "Bad argument"},
        {-6, "Unsupported function"}, {-7, "Iteration convergence failed"},
        {-8, "Autotrace call"}, {5, "Unknown error or status code"},
    };
    for (const auto& [status, text] : texts) EXPECT_STREQ(dspStatusText(status), text) << status;

    dspSetLastStatus(-5);
    // Status 0 returns at once: the last status becomes 0 and the handler is not called.
    EXPECT_EQ(dspError(0, "f", "c", "file", 1), 0);
    EXPECT_EQ(dspGetLastStatus(), 0);
    EXPECT_TRUE(Reports().empty()) << "status 0 never reaches the handler";

    // −1 and −8 still reach the handler, which is why two reports are expected, but they leave the
    // last status at 0.
    EXPECT_EQ(dspError(-1, "f", "c", "file", 1), -1);
    EXPECT_EQ(dspError(-8, "f", "c", "file", 1), -8);
    EXPECT_EQ(dspGetLastStatus(), 0) << "-1 and -8 are not recorded";
    EXPECT_EQ(Reports().size(), 2u);

    EXPECT_EQ(dspError(-6, "fn", "ctx", "src", 7), -6);
    EXPECT_EQ(dspGetLastStatus(), -6);
    EXPECT_EQ(Reports().back().function, "fn");
    EXPECT_EQ(dspGetErrorMode(), 0);
}

// A plain TEST with no fixture, so the library's own handler is in place. The threadsafe style
// re-runs the test in a fresh process, which matters once other tests have started threads. The
// child must exit with code 1 and print the status text.
TEST(DspFftDeath, DefaultHandlerEndsTheProgramWithCode1) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(dspError(-4, "dspsRealFft", "No working Twd memory", "dspffts", 1),
                ::testing::ExitedWithCode(1), "Out of memory");
}

TEST_F(DspFft, MultiplyInPlaceAndItsArgumentErrors) {
    std::vector<float> v{1.0f, -2.0f, 4.0f};
    // Each element is scaled in place by the constant.
    dspsbMpy1(0.5f, v.data(), 3);
    EXPECT_EQ(v, (std::vector<float>{0.5f, -1.0f, 2.0f}));

    // A zero count and a null buffer each give one report and leave v as it was.
    dspsbMpy1(2.0f, v.data(), 0);
    dspsbMpy1(2.0f, nullptr, 3);
    ASSERT_EQ(Reports().size(), 2u);
    EXPECT_EQ(Reports()[0].context, "n<=0");
    EXPECT_EQ(Reports()[1].context, "dst==0");
    EXPECT_EQ(Reports()[1].function, "dspsbMpy1");
    EXPECT_EQ(Reports()[1].file, "dsparith");
    EXPECT_EQ(v, (std::vector<float>{0.5f, -1.0f, 2.0f}));
}

TEST_F(DspFft, TablesFollowTheirFormulas) {
    constexpr long double kTau = 2.0L * M_PIl;
    {  // FFT twiddles, n = 16: k = 1 … 3 from float 6k + 2
        auto t = dspcCalcFftTwdTbl(4);
        ASSERT_GE(t->Bytes(), 16u * 8 + 36);
        const float* f = t->Floats();
        for (int i = 0; i < 8; ++i) EXPECT_EQ(f[i], 0.0f);
        for (int k = 1; k < 4; ++k)
            for (int h = 1; h <= 3; ++h) {
                EXPECT_NEAR(f[6 * k + 2 + 2 * (h - 1)], std::cos(kTau * h * k / 16), 1e-7);
                EXPECT_NEAR(f[6 * k + 3 + 2 * (h - 1)], -std::sin(kTau * h * k / 16), 1e-7);
            }
    }
    {  // DFT twiddles
        // Order 3 gives e^(−2πik/8) for k = 0 … 3, and order 0 gives the single value 1 + 0i.
        auto t = dspcCalcDftTwdTbl(3);
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(t->Floats()[2 * k], std::cos(kTau * k / 8), 1e-7);
            EXPECT_NEAR(t->Floats()[2 * k + 1], -std::sin(kTau * k / 8), 1e-7);
        }
        auto zero = dspcCalcDftTwdTbl(0);
        EXPECT_EQ(zero->Floats()[0], 1.0f);
        EXPECT_EQ(zero->Floats()[1], 0.0f);
        auto big = dspcCalcDftTwdTbl(15);
        // At order 15 a second table for 16384 points follows the first 2^15 floats.
        const float* extra = big->Floats() + (1 << 15);
        EXPECT_NEAR(extra[2 * 1000], std::cos(kTau * 1000 / 16384), 1e-7);
        EXPECT_NEAR(extra[2 * 4095 + 1], -std::sin(kTau * 4095 / 16384), 1e-7);
    }
    {  // real-split twiddles
        // The angle is (k + 1)π/2^m. At m = 0 that gives cos π and sin π, hence −0.5 and 0.5.
        auto t = dspcCalcRealSplitTwdTbl(3);
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(t->Floats()[2 * k], 0.5 * std::cos((k + 1) * M_PIl / 8), 1e-7);
            EXPECT_NEAR(t->Floats()[2 * k + 1], 0.5 - 0.5 * std::sin((k + 1) * M_PIl / 8), 1e-7);
        }
        auto zero = dspcCalcRealSplitTwdTbl(0);
        EXPECT_EQ(zero->Floats()[0], -0.5f);
        EXPECT_EQ(zero->Floats()[1], 0.5f);
    }
    {  // bit-reversal pairs, m = 5: 3-bit reversal of 1 … 7
        // Only the first five and last five ints of the m = 5 table are checked. At m = 2 the
        // table is all zeros.
        auto t = dspCalcBitRevTbl(5);
        const int* b = t->Ints();
        const std::vector<int> front(b, b + 5);
        EXPECT_EQ(front, (std::vector<int>{4, 16, 12, 24, 0}));
        const std::vector<int> back(b + 27, b + 32);
        EXPECT_EQ(back, (std::vector<int>{0, 28, 20, 8, 0}));
        auto two = dspCalcBitRevTbl(2);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(two->Ints()[i], 0);
    }
    // The float tables must start on a 32-byte boundary.
    for (auto& table : {dspcCalcFftTwdTbl(10), dspcCalcDftTwdTbl(9)})
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(table->Floats()) % 32, 0u);
}

}  // namespace
}  // namespace kv
