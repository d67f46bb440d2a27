#include "audio/DspFftKernel.h"

#include <cstring>

#include "audio/DspTargetClones.h"

// Every helper below is inlined into the two compiled copies of the body; the 32-byte vectors
// never cross a call, so the plain copy's calling convention does not matter.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace kv {

namespace {

using V8 = float __attribute__((vector_size(32)));
using V4 = float __attribute__((vector_size(16)));

#define KV_INLINE inline __attribute__((always_inline))

constexpr float kHalfRoot2 = 0.70710678118654752f;

template <typename V>
KV_INLINE V Load(const float* p) {
    V v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
template <typename V>
KV_INLINE void Store(float* p, V v) {
    std::memcpy(p, &v, sizeof v);
}
template <typename V>
KV_INLINE V Splat(float f) {
    return V{} + f;
}

KV_INLINE V8 Reverse(V8 v) { return __builtin_shufflevector(v, v, 7, 6, 5, 4, 3, 2, 1, 0); }

// re, im of W points from 2W interleaved floats.
KV_INLINE void LoadComplex(const float* p, V8& re, V8& im) {
    const V8 a = Load<V8>(p);
    const V8 b = Load<V8>(p + 8);
    re = __builtin_shufflevector(a, b, 0, 2, 4, 6, 8, 10, 12, 14);
    im = __builtin_shufflevector(a, b, 1, 3, 5, 7, 9, 11, 13, 15);
}
KV_INLINE void LoadComplex(const float* p, V4& re, V4& im) {
    const V4 a = Load<V4>(p);
    const V4 b = Load<V4>(p + 4);
    re = __builtin_shufflevector(a, b, 0, 2, 4, 6);
    im = __builtin_shufflevector(a, b, 1, 3, 5, 7);
}

// Eight points as 16 interleaved floats.
KV_INLINE void StoreComplex(float* p, V8 re, V8 im) {
    Store(p, __builtin_shufflevector(re, im, 0, 8, 1, 9, 2, 10, 3, 11));
    Store(p + 8, __builtin_shufflevector(re, im, 4, 12, 5, 13, 6, 14, 7, 15));
}

// (re + i·im) × (wr + i·wi)
KV_INLINE void Rotate(V8& re, V8& im, V8 wr, V8 wi) {
    const V8 r = re * wr - im * wi;
    im = re * wi + im * wr;
    re = r;
}

// The 8-point transform, natural order in and out, of each lane of the eight rows.
template <typename V>
KV_INLINE void Dft8(V (&re)[8], V (&im)[8]) {
    V ur[4], ui[4], vr[4], vi[4];
    for (int t = 0; t < 4; ++t) {
        ur[t] = re[t] + re[t + 4];
        ui[t] = im[t] + im[t + 4];
        vr[t] = re[t] - re[t + 4];
        vi[t] = im[t] - im[t + 4];
    }
    const V h = Splat<V>(kHalfRoot2);
    {  // v1 × (1 − i)/√2, v2 × −i, v3 × (−1 − i)/√2
        const V r1 = (vr[1] + vi[1]) * h, i1 = (vi[1] - vr[1]) * h;
        const V r2 = vi[2], i2 = -vr[2];
        const V r3 = (vi[3] - vr[3]) * h, i3 = -(vr[3] + vi[3]) * h;
        vr[1] = r1;
        vi[1] = i1;
        vr[2] = r2;
        vi[2] = i2;
        vr[3] = r3;
        vi[3] = i3;
    }
    // Two 4-point transforms: u gives the even outputs, v the odd ones.
    const auto dft4 = [&](const V (&xr)[4], const V (&xi)[4], int first) {
        const V p0r = xr[0] + xr[2], p0i = xi[0] + xi[2];
        const V p1r = xr[0] - xr[2], p1i = xi[0] - xi[2];
        const V p2r = xr[1] + xr[3], p2i = xi[1] + xi[3];
        const V p3r = xr[1] - xr[3], p3i = xi[1] - xi[3];
        re[first] = p0r + p2r;
        im[first] = p0i + p2i;
        re[first + 4] = p0r - p2r;
        im[first + 4] = p0i - p2i;
        re[first + 2] = p1r + p3i;
        im[first + 2] = p1i - p3r;
        re[first + 6] = p1r - p3i;
        im[first + 6] = p1i + p3r;
    };
    dft4(ur, ui, 0);
    dft4(vr, vi, 1);
}

// Rows to columns: x[c] becomes the lane-c values of the eight rows.
KV_INLINE void Transpose(V8 (&x)[8]) {
    V8 t[8], u[8];
    for (int p = 0; p < 8; p += 2) {
        t[p] = __builtin_shufflevector(x[p], x[p + 1], 0, 8, 1, 9, 4, 12, 5, 13);
        t[p + 1] = __builtin_shufflevector(x[p], x[p + 1], 2, 10, 3, 11, 6, 14, 7, 15);
    }
    for (int p = 0; p < 8; p += 4) {
        u[p] = __builtin_shufflevector(t[p], t[p + 2], 0, 1, 8, 9, 4, 5, 12, 13);
        u[p + 1] = __builtin_shufflevector(t[p], t[p + 2], 2, 3, 10, 11, 6, 7, 14, 15);
        u[p + 2] = __builtin_shufflevector(t[p + 1], t[p + 3], 0, 1, 8, 9, 4, 5, 12, 13);
        u[p + 3] = __builtin_shufflevector(t[p + 1], t[p + 3], 2, 3, 10, 11, 6, 7, 14, 15);
    }
    for (int c = 0; c < 4; ++c) {
        x[c] = __builtin_shufflevector(u[c], u[c + 4], 0, 1, 2, 3, 8, 9, 10, 11);
        x[c + 4] = __builtin_shufflevector(u[c], u[c + 4], 4, 5, 6, 7, 12, 13, 14, 15);
    }
}

// Four rows to columns.
KV_INLINE void Transpose4(V4& a, V4& b, V4& c, V4& d) {
    const V4 t0 = __builtin_shufflevector(a, b, 0, 4, 1, 5);
    const V4 t1 = __builtin_shufflevector(a, b, 2, 6, 3, 7);
    const V4 t2 = __builtin_shufflevector(c, d, 0, 4, 1, 5);
    const V4 t3 = __builtin_shufflevector(c, d, 2, 6, 3, 7);
    a = __builtin_shufflevector(t0, t2, 0, 1, 4, 5);
    b = __builtin_shufflevector(t0, t2, 2, 3, 6, 7);
    c = __builtin_shufflevector(t1, t3, 0, 1, 4, 5);
    d = __builtin_shufflevector(t1, t3, 2, 3, 6, 7);
}

constexpr std::size_t kReverse3[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Input pass, m ≥ 6. Complex point i = top·n/8 + mid·8 + low (top, low: 3 bits) lands at its
// bit reversal rev3(low)·n/8 + rev(mid)·8 + rev3(top). For one mid the eight rows (top) of eight
// lanes (low) are read, the first three stages done across the rows, and each lane written as
// eight consecutive points. The blocks go in order of rev(mid), so the writes run straight on.
KV_INLINE void InputPass8(const float* in, float* re, float* im, int m) {
    const std::size_t n = std::size_t{1} << m;
    const std::size_t row = n / 8;
    const std::size_t blocks = std::size_t{1} << (m - 6);
    std::size_t mid = 0;  // rev(target), counted along bit-reversed
    for (std::size_t target = 0; target < blocks; ++target) {
        V8 xr[8], xi[8];
        for (std::size_t top = 0; top < 8; ++top) LoadComplex(in + 2 * (top * row + mid * 8), xr[top], xi[top]);
        Dft8(xr, xi);
        Transpose(xr);
        Transpose(xi);
        for (std::size_t low = 0; low < 8; ++low) {
            const std::size_t at = kReverse3[low] * row + target * 8;
            Store(re + at, xr[low]);
            Store(im + at, xi[low]);
        }
        // mid = rev(target + 1)
        std::size_t bit = blocks >> 1;
        while (bit != 0 && (mid & bit) != 0) {
            mid ^= bit;
            bit >>= 1;
        }
        mid |= bit;
    }
}

// Input pass, m = 5: eight rows of four lanes; point i = top·4 + low lands at rev2(low)·8 + rev3(top).
KV_INLINE void InputPass4(const float* in, float* re, float* im) {
    constexpr std::size_t kReverse2[4] = {0, 2, 1, 3};
    V4 xr[8], xi[8];
    for (std::size_t top = 0; top < 8; ++top) LoadComplex(in + 8 * top, xr[top], xi[top]);
    Dft8(xr, xi);
    for (std::size_t half = 0; half < 8; half += 4) {
        Transpose4(xr[half], xr[half + 1], xr[half + 2], xr[half + 3]);
        Transpose4(xi[half], xi[half + 1], xi[half + 2], xi[half + 3]);
        for (std::size_t low = 0; low < 4; ++low) {
            const std::size_t at = kReverse2[low] * 8 + half;
            Store(re + at, xr[half + low]);
            Store(im + at, xi[half + low]);
        }
    }
}

// Spans of 8 become spans of 16.
KV_INLINE void Radix2Pass(float* re, float* im, std::size_t n, const float* w) {
    const V8 wr = Load<V8>(w), wi = Load<V8>(w + 8);
    for (std::size_t g = 0; g < n; g += 16) {
        const V8 ar = Load<V8>(re + g), ai = Load<V8>(im + g);
        V8 br = Load<V8>(re + g + 8), bi = Load<V8>(im + g + 8);
        Rotate(br, bi, wr, wi);
        Store(re + g, ar + br);
        Store(im + g, ai + bi);
        Store(re + g + 8, ar - br);
        Store(im + g + 8, ai - bi);
    }
}

// Spans of len become spans of 4·len. The quarters of a group hold the sub-spectra of the
// residues 0, 2, 1, 3 (the input is in bit-reversed order).
KV_INLINE void Radix4Pass(float* re, float* im, std::size_t n, std::size_t len, const float* w) {
    for (std::size_t g = 0; g < n; g += 4 * len) {
        float* r0 = re + g;
        float* i0 = im + g;
        float* r1 = r0 + len;  // residue 2
        float* i1 = i0 + len;
        float* r2 = r1 + len;  // residue 1
        float* i2 = i1 + len;
        float* r3 = r2 + len;
        float* i3 = i2 + len;
        for (std::size_t k = 0; k < len; k += 8) {
            const V8 ar = Load<V8>(r0 + k), ai = Load<V8>(i0 + k);
            V8 br = Load<V8>(r2 + k), bi = Load<V8>(i2 + k);
            V8 cr = Load<V8>(r1 + k), ci = Load<V8>(i1 + k);
            V8 dr = Load<V8>(r3 + k), di = Load<V8>(i3 + k);
            Rotate(br, bi, Load<V8>(w + k), Load<V8>(w + len + k));
            Rotate(cr, ci, Load<V8>(w + 2 * len + k), Load<V8>(w + 3 * len + k));
            Rotate(dr, di, Load<V8>(w + 4 * len + k), Load<V8>(w + 5 * len + k));
            const V8 s0r = ar + cr, s0i = ai + ci;
            const V8 s1r = ar - cr, s1i = ai - ci;
            const V8 s2r = br + dr, s2i = bi + di;
            const V8 s3r = br - dr, s3i = bi - di;
            Store(r0 + k, s0r + s2r);
            Store(i0 + k, s0i + s2i);
            Store(r2 + k, s0r - s2r);
            Store(i2 + k, s0i - s2i);
            Store(r1 + k, s1r + s3i);
            Store(i1 + k, s1i - s3r);
            Store(r3 + k, s1r - s3i);
            Store(i3 + k, s1i + s3r);
        }
    }
}

// X[k] and X[n − k] for k = k0 … k0 + 7, both from the unsplit Z[k] and Z[n − k].
KV_INLINE void SplitBlock(const float* re, const float* im, float* out, std::size_t n, std::size_t k0,
                          const float* splitA, const float* splitB) {
    const std::size_t mirror = n - k0 - 7;  // lane j of the reversed loads is n − k0 − j
    const V8 a = Load<V8>(re + k0), b = Load<V8>(im + k0);
    const V8 c = Reverse(Load<V8>(re + mirror)), d = Reverse(Load<V8>(im + mirror));
    const V8 A = Load<V8>(splitA + k0 - 1), B = Load<V8>(splitB + k0 - 1);
    const V8 sum = b + d, diff = a - c;
    const V8 P = A * sum + B * diff;
    const V8 Q = B * sum - A * diff;
    StoreComplex(out + 2 * k0, c + P, Q - d);
    StoreComplex(out + 2 * mirror, Reverse(a - P), Reverse(Q - b));
}

KV_DSP_TARGET_CLONES
void Body(const float* in, float* out, int m, const float* table, float* re, float* im) {
    const std::size_t n = std::size_t{1} << m;
    if (m == 5)
        InputPass4(in, re, im);
    else
        InputPass8(in, re, im, m);

    const float* w = table;
    std::size_t len = 8;
    if ((m - 3) % 2 == 1) {
        Radix2Pass(re, im, n, w);
        w += 16;
        len = 16;
    }
    for (; len < n; w += 6 * len, len *= 4) Radix4Pass(re, im, n, len, w);

    const float* splitA = table + DspKernelPassFloats(m);
    const float* splitB = splitA + n / 2;
    const std::size_t half = n / 2;
    std::size_t k0 = 1;
    for (; k0 + 8 <= half; k0 += 8) SplitBlock(re, im, out, n, k0, splitA, splitB);
    // The last block overlaps the one before: both write the same values there.
    if (k0 < half) SplitBlock(re, im, out, n, half - 8, splitA, splitB);

    const float r0 = re[0], i0 = im[0];
    out[0] = r0 + i0;
    out[1] = 0.0f;
    out[2 * n] = r0 - i0;
    out[2 * n + 1] = 0.0f;
    out[n] = re[half];
    out[n + 1] = -im[half];
}

// The imaginary array starts a little past the real one's end, so the two are not a multiple of
// 4 KiB apart and their loads do not alias in the cache.
constexpr std::size_t kImaginaryPad = 16;

}  // namespace

std::size_t DspKernelPassFloats(int m) {
    const std::size_t n = std::size_t{1} << m;
    std::size_t floats = 0;
    std::size_t len = 8;
    if ((m - 3) % 2 == 1) {
        floats += 16;
        len = 16;
    }
    for (; len < n; len *= 4) floats += 6 * len;
    return floats;
}

std::size_t DspKernelTableFloats(int m) { return DspKernelPassFloats(m) + (std::size_t{1} << m); }

std::size_t DspKernelScratchFloats(int m) { return 2 * (std::size_t{1} << m) + kImaginaryPad; }

void RealFftVectorised(const float* in, float* out, int m, const float* kernelTable, float* scratch) {
    float* re = scratch;
    float* im = scratch + (std::size_t{1} << m) + kImaginaryPad;
    Body(in, out, m, kernelTable, re, im);
}

}  // namespace kv
