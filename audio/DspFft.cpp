/*
 * Computes the real FFT of N = 2^order samples as a complex FFT of the N/2 sample pairs
 * (half-length order m = order − 1), then splits that into the N/2 + 1 bins of the real spectrum.
 * Orders 0 and 1 are written directly, m from kDspKernelMinOrder up goes to the vectorised kernel
 * with per-thread scratch, and a smaller m uses bit reversal, SmallComplexFft and RealSplit here.
 * Tables come from the shared table cache by order; on a shortage the whole cache is freed and the
 * fetch tried once more. The inverse conjugates the result and, unless told not to, divides it by
 * N.
 */
#include "audio/DspFft.h"

#include <climits>
#include <cstddef>
#include <memory>
#include <utility>

#include "audio/DspArith.h"
#include "audio/DspBitReversal.h"
#include "audio/DspFftKernel.h"
#include "audio/DspScratch.h"
#include "audio/DspStatus.h"
#include "audio/DspTables.h"

namespace kv {

namespace {

constexpr const char* kFile = "dspffts";

// Orders from the kernel's minimum up take the vectorised body, which also needs scratch memory.
bool Vectorised(int m) { return m >= kDspKernelMinOrder; }

// What one transform of half-length order m works with: its tables and, for the vectorised body,
// the thread's work memory.
struct Resources {
    std::shared_ptr<const DspFftTables> tables;
    float* scratch = nullptr;
    // The scalar body needs only its tables; the vectorised one also needs the scratch.
    bool Complete(int m) const { return tables && (!Vectorised(m) || scratch); }
};

Resources Fetch(int m) {
    Resources r;
    r.tables = dspGetFftTables(m);
    // The scratch belongs to this thread and is sized by the kernel for this order.
    if (Vectorised(m)) r.scratch = DspScratch::ForThisThread(DspKernelScratchFloats(m));
    return r;
}

void FreeTables(int m) {
    dspFreeTable(DspTableKind::FftTwiddles, m);
    dspFreeTable(DspTableKind::RealSplitTwiddles, m);
    dspFreeTable(DspTableKind::BitReversal, m);
    dspFreeTable(DspTableKind::KernelTwiddles, m);
    if (m > 10) {
        dspFreeTable(DspTableKind::DftTwiddles, m);
        dspFreeTable(DspTableKind::FftTwiddles, 10);
    }
    DspScratch::ReleaseThisThread();
}

// Complex value j of an interleaved array.
inline void Swap(float* z, std::size_t a, std::size_t b) {
    std::swap(z[2 * a], z[2 * b]);
    std::swap(z[2 * a + 1], z[2 * b + 1]);
}
inline void Copy(const float* from, std::size_t a, float* to, std::size_t b) {
    to[2 * b] = from[2 * a];
    to[2 * b + 1] = from[2 * a + 1];
}

// Each exchanged pair is swapped exactly once and fixed points are left alone, because a second
// swap of the same pair would undo the first.
void BitReverseInPlace(float* z, const int* table, int m) {
    ForEachReversal(table, m, [z](std::size_t a, std::size_t b) {
        if (a != b) Swap(z, a, b);
    });
}

// Out of place, every index must be written, fixed points included, so each exchanged pair is
// copied in both directions.
void BitReverseCopy(const float* in, float* out, const int* table, int m) {
    ForEachReversal(table, m, [in, out](std::size_t a, std::size_t b) {
        Copy(in, a, out, b);
        if (a != b) Copy(in, b, out, a);
    });
}

// Forward complex FFT of the few points (n = 2^m ≤ 16) below the vectorised body, in
// bit-reversed order: 4-point butterflies, a radix-2 pass when m is odd, then radix-4 passes with
// three twiddles per k from the FFT twiddle table.
void SmallComplexFft(float* z, int m, const float* twiddles) {
    const std::size_t n = std::size_t{1} << m;
    // One point is its own transform; two points need only their sum and difference.
    if (n == 1) return;
    if (n == 2) {
        const float r = z[0], i = z[1];
        z[0] = r + z[2];
        z[1] = i + z[3];
        z[2] = r - z[2];
        z[3] = i - z[3];
        return;
    }
    // Quarters of a group hold the sub-spectra of the residues 0, 2, 1, 3 (bit-reversed order).
    for (float* g = z; g < z + 2 * n; g += 8) {
        const float r0 = g[0] + g[2], i0 = g[1] + g[3];  // residues 0 and 2
        const float r1 = g[0] - g[2], i1 = g[1] - g[3];
        const float r2 = g[4] + g[6], i2 = g[5] + g[7];  // residues 1 and 3
        const float r3 = g[4] - g[6], i3 = g[5] - g[7];
        g[0] = r0 + r2;
        g[1] = i0 + i2;
        g[4] = r0 - r2;
        g[5] = i0 - i2;
        g[2] = r1 + i3;  // b0 − b2 − i(b1 − b3)
        g[3] = i1 - r3;
        g[6] = r1 - i3;
        g[7] = i1 + r3;
    }
    std::size_t len = 4;
    // An odd m leaves one factor of 2: a radix-2 pass joins pairs of 4-point spectra into 8-point
    // ones with the twiddles e^(−iπk/4), k = 0 … 3. For m = 3 (n = 8) this finishes the transform
    // and the radix-4 loop never runs.
    if (m % 2 == 1) {
        constexpr float h = 0.70710678118654752f;
        const float wr[4] = {1.0f, h, 0.0f, -h};
        const float wi[4] = {0.0f, -h, -1.0f, -h};
        for (float* g = z; g < z + 2 * n; g += 16) {
            for (int k = 0; k < 4; ++k) {
                float* a = g + 2 * k;
                float* b = a + 8;
                const float br = b[0] * wr[k] - b[1] * wi[k];
                const float bi = b[0] * wi[k] + b[1] * wr[k];
                b[0] = a[0] - br;
                b[1] = a[1] - bi;
                a[0] += br;
                a[1] += bi;
            }
        }
        len = 8;
    }
    for (; len < n; len *= 4) {
        // The twiddle table is laid out for all n points, so stride picks the entries of a 4·len
        // transform. Example: n = 16, len = 4 gives stride 1 and twiddle indices k = 1 … 3; each
        // index holds three complex twiddles, six floats apart.
        const std::size_t stride = n / (4 * len);
        const std::size_t q = 2 * len;  // a quarter, in floats
        for (float* g = z; g < z + 2 * n; g += 4 * q) {
            for (std::size_t k = 0; k < len; ++k) {
                float* p0 = g + 2 * k;
                float* p1 = p0 + q;
                float* p2 = p1 + q;
                float* p3 = p2 + q;
                float ar = p0[0], ai = p0[1];
                float br = p2[0], bi = p2[1];  // residue 1
                float cr = p1[0], ci = p1[1];  // residue 2
                float dr = p3[0], di = p3[1];  // residue 3
                // At k = 0 every twiddle is 1, so the multiplications are skipped.
                if (k != 0) {
                    const float* w = twiddles + 6 * (k * stride) + 2;
                    float t = br * w[0] - bi * w[1];
                    bi = br * w[1] + bi * w[0];
                    br = t;
                    t = cr * w[2] - ci * w[3];
                    ci = cr * w[3] + ci * w[2];
                    cr = t;
                    t = dr * w[4] - di * w[5];
                    di = dr * w[5] + di * w[4];
                    dr = t;
                }
                // The radix-4 butterfly puts its results in natural quarter order: p1 takes s1 −
                // i·s3 and p3 takes s1 + i·s3.
                const float s0r = ar + cr, s0i = ai + ci;
                const float s1r = ar - cr, s1i = ai - ci;
                const float s2r = br + dr, s2i = bi + di;
                const float s3r = br - dr, s3i = bi - di;
                p0[0] = s0r + s2r;
                p0[1] = s0i + s2i;
                p2[0] = s0r - s2r;
                p2[1] = s0i - s2i;
                p1[0] = s1r + s3i;
                p1[1] = s1i - s3r;
                p3[0] = s1r - s3i;
                p3[1] = s1i + s3r;
            }
        }
    }
}

// Turns the n-point complex spectrum Z of z[j] = x[2j] + i·x[2j+1] into X[0] … X[n].
void RealSplit(float* out, std::size_t n, const float* split) {
    // Bin 0 and bin n come from Z[0] alone, as the sum and the difference of its real and
    // imaginary parts, and both are purely real.
    const float r0 = out[0], i0 = out[1];
    out[0] = r0 + i0;
    out[1] = 0.0f;
    out[2 * n] = r0 - i0;
    out[2 * n + 1] = 0.0f;
    // Each k below n/2 is solved together with its mirror n − k, reading both Z[k] and Z[n − k]
    // before writing either; split twiddle pair k − 1 serves k, so entry 0 is for k = 1.
    for (std::size_t k = 1; k < n / 2; ++k) {
        float* zk = out + 2 * k;
        float* zn = out + 2 * (n - k);
        const float A = split[2 * (k - 1)], B = split[2 * (k - 1) + 1];
        const float a = zk[0], b = zk[1], c = zn[0], d = zn[1];
        const float P = A * (b + d) + B * (a - c);
        const float Q = B * (b + d) - A * (a - c);
        zk[0] = c + P;
        zk[1] = Q - d;
        zn[0] = a - P;
        zn[1] = Q - b;
    }
    // The middle bin n/2 pairs with itself and needs only its imaginary part negated, at float n +
    // 1. The guard leaves n = 1 alone, where out[2] is bin n.
    if (n >= 2) out[n + 1] = -out[n + 1];
}

// dspsbMpy1 takes an int count, so the range is scaled in chunks of at most INT_MAX floats from
// the end backwards. Example: order 31 gives 2^31 + 2 floats, a chunk of INT_MAX and then 3.
void Scale(float* out, std::size_t count, float factor) {
    while (count > 0) {
        const std::size_t chunk = count < static_cast<std::size_t>(INT_MAX) ? count : INT_MAX;
        dspsbMpy1(factor, out + (count - chunk), static_cast<int>(chunk));
        count -= chunk;
    }
}

// The shared body; in == out means in place.
void RealFft(const char* function, const float* in, float* out, int order, int flags, bool inPlace) {
    const int m = order - 1;
    // Freeing comes before the order checks and ignores the sample pointers.
    if (flags & DSP_FFT_FREE) {
        FreeTables(m);
        return;
    }
    if (order < 0) {
        dspError(DSP_STS_BAD_ARG, function, "order<0", kFile, __LINE__);
        return;
    }
    if (order > 31) {
        dspError(DSP_STS_BAD_ARG, function, "order>31", kFile, __LINE__);
        return;
    }
    Resources resources;
    // Orders 0 and 1 (m ≤ 0) use no tables.
    if (m > 0) {
        resources = Fetch(m);
        if (!resources.Complete(m)) {
            // The local references are dropped first, so none of them keeps a table alive while
            // the whole cache and this thread's scratch are freed; a second failure reports the
            // shortage.
            resources = Resources{};
            dspFreeAllTables();
            DspScratch::ReleaseThisThread();
            resources = Fetch(m);
            if (!resources.Complete(m)) {
                dspError(DSP_STS_NO_MEMORY, function, "No working Twd memory", kFile, __LINE__);
                return;
            }
        }
    }
    // An init call ends here once the resources are ready, so it may pass null sample pointers.
    if (flags & DSP_FFT_INIT) return;
    if (in == nullptr) {
        dspError(DSP_STS_BAD_ARG, function, inPlace ? "samps==0" : "inSamps==0", kFile, __LINE__);
        return;
    }
    if (out == nullptr) {
        dspError(DSP_STS_BAD_ARG, function, "outSamps==0", kFile, __LINE__);
        return;
    }
    // Exactly one of forward and inverse must be set.
    const bool forward = (flags & DSP_FFT_FORWARD) != 0;
    const bool inverse = (flags & DSP_FFT_INVERSE) != 0;
    if (forward && inverse) {
        dspError(DSP_STS_BAD_ARG, function, "(flags & 1) && (flags & 2)", kFile, __LINE__);
        return;
    }
    if (!forward && !inverse) {
        dspError(DSP_STS_BAD_ARG, function, "(flags & 1)==0 && (flags & 2)==0", kFile, __LINE__);
        return;
    }

    // N real samples go in and N + 2 floats (N/2 + 1 complex bins) come out.
    const std::size_t N = std::size_t{1} << order;
    // One sample is its own bin 0; two samples give their sum as bin 0 and their difference as bin
    // 1.
    if (order == 0) {
        out[0] = in[0];
        out[1] = 0.0f;
    } else if (order == 1) {
        const float x0 = in[0], x1 = in[1];
        out[0] = x0 + x1;
        out[1] = 0.0f;
        out[2] = x0 - x1;
        out[3] = 0.0f;
    } else if (Vectorised(m)) {
        RealFftVectorised(in, out, m, resources.tables->kernel->Floats(), resources.scratch);
    } else {
        const int* bitRev = resources.tables->bitRev->Ints();
        // The scalar body first lays the N/2 pairs out in bit-reversed order in out, then
        // transforms and splits them there, so out alone holds the work from this point.
        if (in == out)
            BitReverseInPlace(out, bitRev, m);
        else
            BitReverseCopy(in, out, bitRev, m);
        SmallComplexFft(out, m, resources.tables->fft->Floats());
        RealSplit(out, N / 2, resources.tables->split->Floats());
    }
    if (inverse) {
        // With a real input the conjugate exponent gives the conjugate spectrum.
        for (std::size_t k = 1; k < N + 2; k += 2) out[k] = -out[k];
        // Unless DSP_FFT_NO_SCALE is set, all N + 2 floats are divided by N; order 10, for
        // instance, scales by 1/1024.
        if ((flags & DSP_FFT_NO_SCALE) == 0) Scale(out, N + 2, 1.0f / static_cast<float>(N));
    }
}

}  // namespace

// In place: samps must have room for N + 2 floats, two more than the N samples it takes.
void dspsRealFft(float* samps, int order, int flags) {
    RealFft("dspsRealFft", samps, samps, order, flags, true);
}

// Out of place: inSamps holds N floats and outSamps must have room for N + 2.
void dspsRealFftNip(const float* inSamps, float* outSamps, int order, int flags) {
    RealFft("dspsRealFftNip", inSamps, outSamps, order, flags, false);
}

}  // namespace kv
