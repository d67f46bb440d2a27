// Designs the colour-filter presets: two sets (16 kHz and 32 kHz sampling) of eight 65-tap
// linear-phase FIR equalisers in Q15 (32767 = 1.0). Each preset is a least-squares fit of its
// target curve with some taps held at fixed values (the taps units in the field already carry);
// the rest are solved for. Prints the tables for app/ColorFilterPresets.cpp, or draws every
// preset's response as an SVG picture.
//
//   kv_color_filter_design table            > the two tables, as C++
//   kv_color_filter_design svg <file.svg>   the responses of both sets
//   kv_color_filter_design report           fit of every preset against its target

#include <array>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Odd on purpose, so the filter has a middle tap: for a free preset that is index 32, with 32 taps
// on either side.
constexpr int kTaps = 65;
constexpr double kPi = 3.14159265358979323846;
constexpr double kQ15 = 32767.0;

// A bell in dB around fc, `octaves` wide at half its height.
double Bell(double f, double fc, double gainDb, double octaves) {
    // The log is clamped at 1 Hz because the linear half of Grid starts at 0 Hz. x is 1 at half
    // the width from fc, and exp(-0.6931) is about 0.5, so the bell is half its height there. For
    // example, with fc 2500 and 2.2 octaves, it is half height near 2500·2^1.1 ≈ 5360 Hz.
    const double x = std::log2(std::max(f, 1.0) / fc) / (octaves / 2.0);
    return gainDb * std::exp(-0.6931 * x * x);
}
// A shelf in dB: 0 below fc, gainDb above, the step spread over about `octaves`.
double ShelfUp(double f, double fc, double gainDb, double octaves) {
    // A logistic step in log frequency that reaches half of gainDb at fc. One half of `octaves`
    // above fc, x is 2 and the shelf stands at 1/(1+e^-2) ≈ 88% of gainDb. The same distance below
    // fc, it stands at about 12%.
    const double x = std::log2(std::max(f, 1.0) / fc) / (octaves / 4.0);
    return gainDb / (1.0 + std::exp(-x));
}

// Aggregate order matters: the presets list these values as {centre, left, right, first, main}.
// Fitting and quantising only read them when Preset::fixed is set.
struct FixedTaps {
    int centre = 32;
    // left and right may differ by one (3725 and 3724 in the 16 kHz Vocal Boost). Fit uses their
    // mean, and Quantise writes each back exactly.
    int left = 0, right = 0, first = 0;  // taps beside the centre and tap 0; all with the centre
    int main = 0;
};

// targetDb gives the wanted gain in dB at a frequency in Hz. An empty targetDb makes Quantise
// return the pass-through filter.
struct Preset {
    const char* name;
    std::function<double(double f)> targetDb;
    bool fixed = false;
    FixedTaps taps;
};

// Both sets must list the same presets in the same order: WriteSvg picks colours by index and
// takes the legend's names from the first set only.
struct Set {
    double rate;
    std::vector<Preset> presets;
};

// With a fixed centre of 30, Quantise fills only taps 0..60, and taps 61..64 stay zero. The eight
// presets per set match the eight entries of WriteSvg's colour list.
std::vector<Set> Sets() {
    using P = Preset;
    return {
        {16000,
         {
             P{"Flat (default)", [](double) { return 0.0; }},
             P{"Vocal Boost", [](double f) { return Bell(f, 2500, 5.0, 2.2) - ShelfUp(f, 5333, 3.0, 1.0) - 2.0; }, true,
               {30, 3725, 3724, -22, 32767}},
             P{"Classic", [](double f) { return ShelfUp(f, 1200, 8.0, 2.0) + ShelfUp(f, 3200, 4.0, 2.0) - 11.0; }, true,
               {32, -5230, -5229, 273, 26983}},
             P{"Pop", [](double f) { return Bell(f, 450, 4.0, 2.0) - ShelfUp(f, 4000, 3.0, 1.5); }},
             P{"Bass Lift", [](double f) { return 6.0 - ShelfUp(f, 220, 6.0, 1.5) - ShelfUp(f, 5000, 1.0, 1.0); }},
             P{"Strings", [](double f) { return Bell(f, 5000, 4.0, 2.0) - Bell(f, 250, 3.0, 2.0) - 2.5; }},
             P{"Mid Boost", [](double f) { return Bell(f, 1200, 6.0, 2.0) - 2.0; }},
             P{"Dull", [](double f) { return -ShelfUp(f, 2000, 12.0, 2.0); }, true, {32, 4537, 4536, -81, 13899}},
         }},
        {32000,
         {
             P{"Flat (default)", [](double) { return 0.0; }},
             P{"Vocal Boost", [](double f) { return Bell(f, 2000, 3.0, 2.2) - ShelfUp(f, 10667, 1.0, 1.0) - 0.5; }, true,
               {32, 2947, 2945, -66, 32767}},
             P{"Classic", [](double f) { return ShelfUp(f, 3000, 6.0, 2.0) + ShelfUp(f, 6400, 8.0, 2.0) - 10.0; }, true,
               {32, -9008, -9007, 342, 32767}},
             P{"Pop", [](double f) { return Bell(f, 500, 4.0, 2.0) - ShelfUp(f, 5000, 3.0, 1.5); }},
             P{"Bass Lift", [](double f) { return 6.0 - ShelfUp(f, 300, 6.0, 1.5) - ShelfUp(f, 8000, 1.0, 1.0); }},
             P{"Strings", [](double f) { return Bell(f, 6500, 4.0, 2.0) - Bell(f, 300, 3.0, 2.0) - 2.4; }},
             P{"Mid Boost", [](double f) { return Bell(f, 1300, 6.0, 2.0) - 1.5; }},
             P{"Dull", [](double f) { return -ShelfUp(f, 3000, 16.0, 1.0); }, true, {32, 4679, 4678, -14, 10044}},
         }},
    };
}

// Solves A x = b (n x n, row-major) by elimination with partial pivoting.
std::vector<double> Solve(std::vector<double> a, std::vector<double> b) {
    // a and b are taken by value, so elimination works on copies. Rows are swapped so the largest
    // magnitude in column c becomes the pivot before eliminating below it.
    const size_t n = b.size();
    for (size_t c = 0; c < n; ++c) {
        size_t pivot = c;
        for (size_t r = c + 1; r < n; ++r) {
            if (std::fabs(a[r * n + c]) > std::fabs(a[pivot * n + c])) pivot = r;
        }
        for (size_t k = 0; k < n; ++k) std::swap(a[c * n + k], a[pivot * n + k]);
        std::swap(b[c], b[pivot]);
        for (size_t r = c + 1; r < n; ++r) {
            const double m = a[r * n + c] / a[c * n + c];
            for (size_t k = c; k < n; ++k) a[r * n + k] -= m * a[c * n + k];
            b[r] -= m * b[c];
        }
    }
    std::vector<double> x(n);
    // `i-- > 0` counts i down from n-1 to 0 without wrapping the unsigned index. Back substitution
    // uses the x values already solved to the right.
    for (size_t i = n; i-- > 0;) {
        double s = b[i];
        for (size_t k = i + 1; k < n; ++k) s -= a[i * n + k] * x[k];
        x[i] = s / a[i * n + i];
    }
    return x;
}

// The grid the fit is made on: even in log frequency from 40 Hz, and even in frequency, so lows
// and highs both count.
std::vector<double> Grid(double rate) {
    std::vector<double> f;
    // 401 points spaced by a constant ratio from 40 Hz to Nyquist. At 16 kHz the ratio is
    // 200^(1/400) ≈ 1.0133 per step. The next loop adds 401 evenly spaced points from 0 Hz, so the
    // fit sees 802 points.
    for (int i = 0; i <= 400; ++i) f.push_back(40.0 * std::pow(rate / 2 / 40.0, i / 400.0));
    for (int i = 0; i <= 400; ++i) f.push_back(rate / 2 * i / 400.0);
    return f;
}

// Zero-phase half: a[0] the centre, a[k] the taps k away from it; `known` marks the fixed ones.
std::vector<double> Fit(const Preset& p, double rate, bool ignoreFixed = false) {
    // `half` below still follows p.fixed, so a fit with ignoreFixed solves the same length as the
    // fixed one, only with every coefficient free.
    const bool fixed = p.fixed && !ignoreFixed;
    const int half = p.fixed ? p.taps.centre : 32;
    std::vector<double> a(half + 1, 0.0);
    std::vector<bool> known(half + 1, false);
    if (fixed) {
        // The symmetric filter's zero-phase response is a[0] + 2·Σ a[k]·cos(k·w). The main tap,
        // the mean of the two neighbours and the outermost tap are converted from Q15 to fill
        // a[0], a[1] and a[half].
        a[0] = p.taps.main / kQ15;
        a[1] = (p.taps.left + p.taps.right) / 2.0 / kQ15;
        a[half] = p.taps.first / kQ15;
        known[0] = known[1] = known[half] = true;
    }
    std::vector<int> freeIdx;
    for (int k = 0; k <= half; ++k) {
        if (!known[k]) freeIdx.push_back(k);
    }
    const size_t n = freeIdx.size();
    std::vector<double> ata(n * n, 0.0), atb(n, 0.0);
    // Unweighted least squares on linear amplitude, not on dB. Each grid point's target is first
    // reduced by the known taps' share, and the normal equations AᵀA·x = Aᵀb are built from the
    // cosine rows of the free taps only.
    for (double f : Grid(rate)) {
        const double w = 2 * kPi * f / rate;
        const double target = std::pow(10.0, p.targetDb(f) / 20.0);
        double rest = target;
        for (int k = 0; k <= half; ++k) {
            if (known[k]) rest -= (k == 0 ? 1.0 : 2.0 * std::cos(k * w)) * a[k];
        }
        std::vector<double> row(n);
        for (size_t i = 0; i < n; ++i) row[i] = freeIdx[i] == 0 ? 1.0 : 2.0 * std::cos(freeIdx[i] * w);
        for (size_t i = 0; i < n; ++i) {
            atb[i] += row[i] * rest;
            for (size_t j = 0; j < n; ++j) ata[i * n + j] += row[i] * row[j];
        }
    }
    // For the 16 kHz Vocal Boost, half is 30 and taps 0, 1 and 30 are known, so 28 unknowns are
    // solved.
    const std::vector<double> x = Solve(ata, atb);
    for (size_t i = 0; i < n; ++i) a[freeIdx[i]] = x[i];
    return a;
}

std::array<int, kTaps> Quantise(const Preset& p, double rate) {
    std::array<int, kTaps> h{};
    // The pass-through is a single full-scale tap at index 0, so it has no delay, unlike the
    // fitted filters, which are centred at c.
    if (!p.targetDb || p.name == std::string("Flat (default)")) {
        h[0] = 32767;  // the plain pass-through every unit starts with
        return h;
    }
    const std::vector<double> a = Fit(p, rate);
    const int c = p.fixed ? p.taps.centre : 32;
    for (int k = 0; k <= c; ++k) {
        // Clamped before rounding so every tap fits a signed 16-bit value. Each coefficient k is
        // mirrored to both sides of the centre to keep the phase linear.
        const int v = static_cast<int>(std::lround(std::clamp(a[k] * kQ15, -32768.0, 32767.0)));
        h[c - k] = v;
        h[c + k] = v;
    }
    // The fixed taps are written back exactly, undoing both the averaging of left and right and
    // any rounding of the fitted values at those indices.
    if (p.fixed) {
        h[c] = p.taps.main;
        h[c - 1] = p.taps.left;
        h[c + 1] = p.taps.right;
        h[0] = p.taps.first;
        h[2 * c] = p.taps.first;
    }
    return h;
}

// Evaluates the DFT of the integer taps at f, so the uneven left and right taps count as well.
// Dividing by kQ15 makes 0 dB the pass-through level, and the 1e-6 floor limits the result to -120
// dB.
double ResponseDb(const std::array<int, kTaps>& h, double f, double rate) {
    double re = 0, im = 0;
    const double w = 2 * kPi * f / rate;
    for (int n = 0; n < kTaps; ++n) {
        re += h[n] * std::cos(w * n);
        im -= h[n] * std::sin(w * n);
    }
    return 20.0 * std::log10(std::max(std::hypot(re, im) / kQ15, 1e-6));
}

void PrintTable() {
    int s = 1;
    for (const Set& set : Sets()) {
        std::printf("// Set %d: %.0f Hz sampling.\n", s++, set.rate);
        for (const Preset& p : set.presets) {
            const std::array<int, kTaps> h = Quantise(p, set.rate);
            std::printf("    {  // %s\n       ", p.name);
            // 65 values in rows of 13 give five rows. After n = 64 (64 % 13 == 12) no break
            // follows, because n + 1 is no longer below kTaps.
            for (int n = 0; n < kTaps; ++n) std::printf(" %d,%s", h[n], (n % 13 == 12 && n + 1 < kTaps) ? "\n       " : "");
            std::printf("\n    },\n");
        }
    }
}

void Report() {
    for (const Set& set : Sets()) {
        for (const Preset& p : set.presets) {
            const std::array<int, kTaps> h = Quantise(p, set.rate);
            double worst = 0, at = 0;
            for (double f : Grid(set.rate)) {
                // Points below 60 Hz are not scored, so the lowest log points and the first linear
                // points do not count toward the worst error.
                if (f < 60) continue;
                const double e = std::fabs(ResponseDb(h, f, set.rate) - p.targetDb(f));
                if (e > worst) {
                    worst = e;
                    at = f;
                }
            }
            // A fit with every tap free, printed beside the fixed centre values to show how far
            // the fixed taps pull from the unconstrained optimum.
            const std::vector<double> free = Fit(p, set.rate, true);
            std::printf("%5.0f %-16s worst %.2f dB at %.0f Hz; free a0 %.4f a1 %.4f;", set.rate, p.name, worst, at,
                        free[0], free[1]);
            if (p.fixed) std::printf(" fixed a0 %.4f a1 %.4f;", p.taps.main / kQ15, (p.taps.left + p.taps.right) / 2 / kQ15);
            for (double f : {100.0, 200.0, 500.0, 1000.0, 2000.0, 3000.0, 5000.0, 7000.0, 12000.0}) {
                // Only frequencies below Nyquist are printed, so 12000 Hz appears for the 32 kHz
                // set only.
                if (f < set.rate / 2) std::printf(" %.0f:%+.1f", f, ResponseDb(h, f, set.rate));
            }
            std::printf("\n");
        }
    }
}

// One panel per set: gain in dB (-18 to +9) over frequency on a log axis from 50 Hz.
void WriteSvg(const char* path) {
    static const char* colours[] = {"#333333", "#d62728", "#1f77b4", "#ff7f0e", "#2ca02c", "#9467bd", "#8c564b", "#7f7f7f"};
    // Each set gets a 560-wide panel, with the second drawn 560 to the right. The picture is 1120
    // by 370, leaving 70 below the plots for the axis label and the legend.
    const double width = 560, height = 300, left = 50, top = 30, plotW = 480, plotH = 220;
    std::string svg;
    char buf[512];
    const std::vector<Set> sets = Sets();
    std::snprintf(buf, sizeof buf,
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" font-family=\"sans-serif\" "
                  "font-size=\"11\">\n<rect width=\"100%%\" height=\"100%%\" fill=\"white\"/>\n",
                  width * 2, height + 70);
    svg += buf;
    for (size_t s = 0; s < sets.size(); ++s) {
        const double ox = s * width;
        const double rate = sets[s].rate;
        const double fMin = 50, fMax = rate / 2;
        auto x = [&](double f) { return ox + left + plotW * std::log(f / fMin) / std::log(fMax / fMin); };
        // 27 dB over 220 pixels, with +9 dB at the top. For example, y(0) = 30 + 220·9/27 ≈ 103.3
        // and y(-18) = 250.
        auto y = [&](double db) { return top + plotH * (9.0 - db) / 27.0; };
        std::snprintf(buf, sizeof buf, "<text x=\"%.0f\" y=\"18\" font-size=\"13\">Set %zu: %.0f kHz sampling</text>\n",
                      ox + left, s + 1, rate / 1000);
        svg += buf;
        for (int db = -18; db <= 9; db += 3) {
            std::snprintf(buf, sizeof buf,
                          "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"%s\"/>"
                          "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"end\">%+d</text>\n",
                          ox + left, y(db), ox + left + plotW, y(db), db == 0 ? "#999" : "#e4e4e4", ox + left - 4,
                          y(db) + 4, db);
            svg += buf;
        }
        for (double f : {100.0, 200.0, 500.0, 1000.0, 2000.0, 5000.0, 10000.0}) {
            // Ticks above Nyquist are skipped, so 10k is drawn only on the 32 kHz panel.
            if (f > fMax) continue;
            std::snprintf(buf, sizeof buf,
                          "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"#e4e4e4\"/>"
                          "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\">%s</text>\n",
                          x(f), top, x(f), top + plotH, x(f), top + plotH + 14,
                          f >= 1000 ? (std::to_string(static_cast<int>(f / 1000)) + "k").c_str()
                                    : std::to_string(static_cast<int>(f)).c_str());
            svg += buf;
        }
        std::snprintf(buf, sizeof buf, "<text x=\"%.0f\" y=\"%.0f\" text-anchor=\"middle\">Hz</text>\n",
                      ox + left + plotW / 2, top + plotH + 28);
        svg += buf;
        for (size_t i = 0; i < sets[s].presets.size(); ++i) {
            const std::array<int, kTaps> h = Quantise(sets[s].presets[i], rate);
            svg += "<polyline fill=\"none\" stroke-width=\"1.6\" stroke=\"";
            svg += colours[i];
            svg += "\" points=\"";
            // 301 log-spaced points per curve. The gain is clamped to the axis range so a curve
            // never leaves its plot.
            for (int k = 0; k <= 300; ++k) {
                const double f = fMin * std::pow(fMax / fMin, k / 300.0);
                const double db = std::clamp(ResponseDb(h, f, rate), -18.0, 9.0);
                std::snprintf(buf, sizeof buf, "%.1f,%.1f ", x(f), y(db));
                svg += buf;
            }
            svg += "\"/>\n";
        }
    }
    // The legend takes its names from the first set and its colours by index. Eight entries 135
    // apart start at x 50, so the last one begins at 995.
    const std::vector<Preset>& names = sets[0].presets;
    for (size_t i = 0; i < names.size(); ++i) {
        const double lx = left + i * 135.0;
        std::snprintf(buf, sizeof buf,
                      "<line x1=\"%.0f\" y1=\"%.0f\" x2=\"%.0f\" y2=\"%.0f\" stroke=\"%s\" stroke-width=\"3\"/>"
                      "<text x=\"%.0f\" y=\"%.0f\">%s</text>\n",
                      lx, height + 40, lx + 20, height + 40, colours[i], lx + 26, height + 44, names[i].name);
        svg += buf;
    }
    svg += "</svg>\n";
    // A file that cannot be opened is reported through perror and nothing is written.
    FILE* out = std::fopen(path, "w");
    if (out == nullptr) {
        std::perror(path);
        return;
    }
    std::fputs(svg.c_str(), out);
    std::fclose(out);
}

}  // namespace

// Each command needs its arguments: `svg` without a path falls to the usage line, just like an
// unknown command, and exits with 2.
int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "table") == 0) {
        PrintTable();
    } else if (argc >= 2 && std::strcmp(argv[1], "report") == 0) {
        Report();
    } else if (argc >= 3 && std::strcmp(argv[1], "svg") == 0) {
        WriteSvg(argv[2]);
    } else {
        std::fprintf(stderr, "usage: %s table | report | svg <file.svg>\n", argv[0]);
        return 2;
    }
    return 0;
}
