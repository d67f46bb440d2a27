#include "audio/DspFftKernel.h"

#include <cstddef>
#include <cstring>

#include "audio/DspBitReversal.h"

namespace kv {

namespace {

constexpr std::size_t kMaxPoints = 1024;

// Four floats in one register; plain GCC vector arithmetic, so every target gets its best code.
using V4 = float __attribute__((vector_size(16)));

inline V4 Load(const float* p) {
    V4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline void Store(float* p, V4 v) { std::memcpy(p, &v, sizeof v); }

// Fills re/im with the n complex inputs z[j] = in[2j] + i·in[2j+1] in bit-reversed order.
void Gather(const float* in, float* re, float* im, int m, const int* table) {
    ForEachReversal(table, m, [&](std::size_t a, std::size_t b) {
        re[b] = in[2 * a];
        im[b] = in[2 * a + 1];
        re[a] = in[2 * b];
        im[a] = in[2 * b + 1];
    });
}

void FirstPass(float* re, float* im, std::size_t n) {
    // The four points of a group hold the residues 0, 2, 1, 3.
    for (std::size_t g = 0; g < n; g += 4) {
        float* r = re + g;
        float* i = im + g;
        const float r0 = r[0] + r[1], i0 = i[0] + i[1];
        const float r1 = r[0] - r[1], i1 = i[0] - i[1];
        const float r2 = r[2] + r[3], i2 = i[2] + i[3];
        const float r3 = r[2] - r[3], i3 = i[2] - i[3];
        r[0] = r0 + r2;
        i[0] = i0 + i2;
        r[2] = r0 - r2;
        i[2] = i0 - i2;
        r[1] = r1 + i3;
        i[1] = i1 - r3;
        r[3] = r1 - i3;
        i[3] = i1 + r3;
    }
}

void Radix2Pass(float* re, float* im, std::size_t n) {
    constexpr float h = 0.70710678118654752f;
    const V4 wr = {1.0f, h, 0.0f, -h};
    const V4 wi = {0.0f, -h, -1.0f, -h};
    for (std::size_t g = 0; g < n; g += 8) {
        const V4 ar = Load(re + g), ai = Load(im + g);
        const V4 br0 = Load(re + g + 4), bi0 = Load(im + g + 4);
        const V4 br = br0 * wr - bi0 * wi;
        const V4 bi = br0 * wi + bi0 * wr;
        Store(re + g, ar + br);
        Store(im + g, ai + bi);
        Store(re + g + 4, ar - br);
        Store(im + g + 4, ai - bi);
    }
}

void Radix4Pass(float* re, float* im, std::size_t n, std::size_t len, const float* w) {
    const float* w1r = w;
    const float* w1i = w + len;
    const float* w2r = w + 2 * len;
    const float* w2i = w + 3 * len;
    const float* w3r = w + 4 * len;
    const float* w3i = w + 5 * len;
    for (std::size_t g = 0; g < n; g += 4 * len) {
        float* r0 = re + g;
        float* i0 = im + g;
        float* r1 = r0 + len;  // residue 2
        float* i1 = i0 + len;
        float* r2 = r1 + len;  // residue 1
        float* i2 = i1 + len;
        float* r3 = r2 + len;
        float* i3 = i2 + len;
        for (std::size_t k = 0; k < len; k += 4) {
            const V4 ar = Load(r0 + k), ai = Load(i0 + k);
            V4 br = Load(r2 + k), bi = Load(i2 + k);
            V4 cr = Load(r1 + k), ci = Load(i1 + k);
            V4 dr = Load(r3 + k), di = Load(i3 + k);
            V4 tr = Load(w1r + k), ti = Load(w1i + k);
            V4 t = br * tr - bi * ti;
            bi = br * ti + bi * tr;
            br = t;
            tr = Load(w2r + k);
            ti = Load(w2i + k);
            t = cr * tr - ci * ti;
            ci = cr * ti + ci * tr;
            cr = t;
            tr = Load(w3r + k);
            ti = Load(w3i + k);
            t = dr * tr - di * ti;
            di = dr * ti + di * tr;
            dr = t;
            const V4 s0r = ar + cr, s0i = ai + ci;
            const V4 s1r = ar - cr, s1i = ai - ci;
            const V4 s2r = br + dr, s2i = bi + di;
            const V4 s3r = br - dr, s3i = bi - di;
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

}  // namespace

void RealFftSplitForm(const float* in, float* out, int m, const int* bitRev,
                      const float* kernelTwd, const float* split) {
    alignas(32) float re[kMaxPoints];
    alignas(32) float im[kMaxPoints];
    const std::size_t n = std::size_t{1} << m;
    Gather(in, re, im, m, bitRev);
    FirstPass(re, im, n);
    std::size_t len = 4;
    if (m % 2 == 1) {
        Radix2Pass(re, im, n);
        len = 8;
    }
    for (const float* w = kernelTwd; len < n; w += 6 * len, len *= 4) Radix4Pass(re, im, n, len, w);

    // The split: both X[k] and X[n − k] come from the unsplit Z[k] and Z[n − k].
    out[0] = re[0] + im[0];
    out[1] = 0.0f;
    out[2 * n] = re[0] - im[0];
    out[2 * n + 1] = 0.0f;
    for (std::size_t k = 1; k < n / 2; ++k) {
        const float A = split[2 * (k - 1)], B = split[2 * (k - 1) + 1];
        const float a = re[k], b = im[k], c = re[n - k], d = im[n - k];
        const float P = A * (b + d) + B * (a - c);
        const float Q = B * (b + d) - A * (a - c);
        out[2 * k] = c + P;
        out[2 * k + 1] = Q - d;
        out[2 * (n - k)] = a - P;
        out[2 * (n - k) + 1] = Q - b;
    }
    out[n] = re[n / 2];
    out[n + 1] = -im[n / 2];
}

}  // namespace kv
