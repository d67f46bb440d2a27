/*
 * Computes and caches the signal library's tables, with one slot for each kind and each order 0 …
 * 31: FFT, DFT and real-split twiddles, bit-reversal pairs and the kernel's twiddles. Every get
 * function goes through one TableCache, which under its mutex runs the calc function when a slot
 * is empty and otherwise hands out shared pointers. Bundle gathers one FFT order's tables into a
 * DspFftTables. Any free drops every bundle, while holders of a shared pointer keep their blocks.
 * A failed calc leaves its slot empty for a later try.
 */
#include "audio/DspTables.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <mutex>
#include <new>

#include "audio/DspFftKernel.h"

namespace kv {

namespace {

constexpr int kOrders = 32;
// FFT twiddle tables stop at this order; every larger order reuses the order-10 table, and
// dspcGetFftTwdTbl clamps the same way.
constexpr int kLargestFftTwiddleOrder = 10;
constexpr double kTwoPi = 6.283185307179586476925286766559;
constexpr double kPi = kTwoPi / 2;

std::size_t Points(int m) { return std::size_t{1} << m; }
// Two floats per point plus 36 bytes: for m = 3, 8·8 + 36 = 100 bytes.
std::size_t ComplexTableBytes(int m) { return Points(m) * 8 + 36; }
std::size_t IntTableBytes(int m) { return Points(m) * 4 + 36; }

class TableCache {
public:
    using Calc = std::shared_ptr<DspTable> (*)(int);

    std::shared_ptr<const DspTable> Get(DspTableKind kind, int m, Calc calc) {
        if (m < 0 || m >= kOrders) return nullptr;
        std::lock_guard lock(m_mutex);
        auto& slot = Slot(kind, m);
        // A failed calc stores nullptr, so the next Get for this slot computes the table again.
        if (!slot) slot = calc(m);
        return slot;
    }
    // A bundle holds its tables: any free drops every bundle, so a freed table's memory goes at
    // once (unless a transform running meanwhile still holds it).
    std::shared_ptr<const DspFftTables> Bundle(int m) {
        if (m < 0 || m >= kOrders) return nullptr;
        std::lock_guard lock(m_mutex);
        auto& bundle = m_bundles[static_cast<std::size_t>(m)];
        if (bundle) return bundle;
        DspFftTables tables;
        tables.fft = dspcGetFftTwdTbl(m);
        tables.split = dspcGetRealSplitTwdTbl(m);
        tables.bitRev = dspGetBitRevTbl(m);
        // Only orders from kDspKernelMinOrder up have a kernel table; bundles of smaller orders
        // leave it empty.
        if (m >= kDspKernelMinOrder) tables.kernel = dspcGetKernelTwdTbl(m);
        // Nothing is cached on failure, so a later Bundle call retries, while the tables that did
        // build stay in their own slots.
        if (!tables.fft || !tables.split || !tables.bitRev || (m >= kDspKernelMinOrder && !tables.kernel)) {
            return nullptr;
        }
        try {
            bundle = std::make_shared<const DspFftTables>(std::move(tables));
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
        return bundle;
    }
    void Free(DspTableKind kind, int m) {
        if (m < 0 || m >= kOrders) return;
        std::lock_guard lock(m_mutex);
        Slot(kind, m).reset();
        // Every bundle of order 10 and up holds the same order-10 FFT twiddle table, so one freed
        // table can sit in many bundles.
        for (auto& bundle : m_bundles) bundle.reset();
    }
    void FreeAll() {
        std::lock_guard lock(m_mutex);
        for (auto& kind : m_tables)
            for (auto& slot : kind) slot.reset();
        for (auto& bundle : m_bundles) bundle.reset();
    }

private:
    std::shared_ptr<const DspTable>& Slot(DspTableKind kind, int m) {
        return m_tables[static_cast<std::size_t>(kind)][static_cast<std::size_t>(m)];
    }
    std::recursive_mutex m_mutex;  // a bundle is built from the tables' own Get
    std::array<std::array<std::shared_ptr<const DspTable>, kOrders>, 5> m_tables;
    std::array<std::shared_ptr<const DspFftTables>, kOrders> m_bundles;
};

TableCache& Cache() {
    static TableCache cache;
    return cache;
}

// Reverses the low `bits` bits: with bits 3, value 1 gives 4 (001 → 100) and value 6 gives 3.
int ReverseBits(std::size_t value, int bits) {
    std::size_t r = 0;
    for (int b = 0; b < bits; ++b) r |= ((value >> b) & 1u) << (bits - 1 - b);
    return static_cast<int>(r);
}

}  // namespace

std::shared_ptr<DspTable> dspcCalcFftTwdTbl(int m) {
    if (m > kLargestFftTwiddleOrder) m = kLargestFftTwiddleOrder;
    if (m < 0) return nullptr;
    auto table = DspTable::Allocate(ComplexTableBytes(m));
    if (!table) return nullptr;
    const std::size_t n = Points(m);
    const double theta = kTwoPi / static_cast<double>(n);
    float* t = table->Floats();
    // From float 6k + 2, six floats hold re, im of W^k, W^2k and W^3k, with W = e^(−2πi/n). Floats
    // 0 … 7 stay zero from Allocate; for m = 4, k = 1 fills floats 8 … 13.
    for (std::size_t k = 1; k < n / 4; ++k) {
        float* e = t + 6 * k + 2;
        for (int h = 1; h <= 3; ++h) {
            const double angle = static_cast<double>(h * k) * theta;
            e[2 * (h - 1)] = static_cast<float>(std::cos(angle));
            e[2 * (h - 1) + 1] = static_cast<float>(-std::sin(angle));
        }
    }
    return table;
}

std::shared_ptr<DspTable> dspcCalcDftTwdTbl(int m) {
    if (m < 0) return nullptr;
    auto table = DspTable::Allocate(ComplexTableBytes(m));
    if (!table) return nullptr;
    float* t = table->Floats();
    if (m < 1) {
        t[0] = 1.0f;
        t[1] = 0.0f;
        return table;
    }
    const std::size_t n = Points(m);
    // Entry k, at floats 2k and 2k + 1, is W^k = e^(−2πik/n) for k < n/2, so this run ends at
    // float n; for m = 2, W^1 ≈ (0, −1).
    for (std::size_t k = 0; k < n / 2; ++k) {
        const double angle = kTwoPi * static_cast<double>(k) / static_cast<double>(n);
        t[2 * k] = static_cast<float>(std::cos(angle));
        t[2 * k + 1] = static_cast<float>(-std::sin(angle));
    }
    // Above order 14, a second run follows from float n: 4096 powers of e^(−2πi/16384), which
    // cover a quarter turn.
    if (m > 14) {
        float* extra = t + n;
        for (std::size_t k = 0; k < 4096; ++k) {
            const double angle = static_cast<double>(k) * kTwoPi / 16384.0;
            extra[2 * k] = static_cast<float>(std::cos(angle));
            extra[2 * k + 1] = static_cast<float>(-std::sin(angle));
        }
    }
    return table;
}

std::shared_ptr<DspTable> dspcCalcRealSplitTwdTbl(int m) {
    if (m < 0) return nullptr;
    auto table = DspTable::Allocate(ComplexTableBytes(m));
    if (!table) return nullptr;
    float* t = table->Floats();
    if (m < 1) {
        t[0] = -0.5f;
        t[1] = 0.5f;
        return table;
    }
    const std::size_t n = Points(m);
    // Entry k holds the weights of bin k + 1: for m = 2, entry 0 has angle π/4, giving 0.354 and
    // 0.5 − 0.354 = 0.146.
    for (std::size_t k = 0; k < n / 2; ++k) {
        const double angle = static_cast<double>(k + 1) * kPi / static_cast<double>(n);
        t[2 * k] = static_cast<float>(0.5 * std::cos(angle));
        t[2 * k + 1] = static_cast<float>(0.5 - 0.5 * std::sin(angle));
    }
    return table;
}

std::shared_ptr<DspTable> dspCalcBitRevTbl(int m) {
    if (m < 0) return nullptr;
    auto table = DspTable::Allocate(IntTableBytes(m));
    if (!table || m < 2) return table;
    const std::size_t n = Points(m);
    const int bits = m - 2;
    int* t = table->Ints();
    std::size_t front = 0;
    std::size_t back = n - 2;  // int n − 1 stays 0
    // Each swapped pair is written once from the front as 4i, 4r, and each index equal to its
    // reversal is written from the back downward. For m = 4 (bits 2): the pair 1 ↔ 2 writes 4, 8
    // at ints 0 and 1, and i = 3 writes 12 at int 14.
    for (std::size_t i = 1; i < (std::size_t{1} << bits); ++i) {
        const auto r = static_cast<std::size_t>(ReverseBits(i, bits));
        if (i < r) {
            t[front++] = static_cast<int>(4 * i);
            t[front++] = static_cast<int>(4 * r);
        } else if (i == r) {
            t[back--] = static_cast<int>(4 * i);
        }
    }
    return table;
}

std::shared_ptr<DspTable> dspcCalcKernelTwdTbl(int m) {
    // Orders below 5 get nullptr; Bundle asks for this table only from order 5 up.
    if (m < kDspKernelMinOrder || m >= kOrders) return nullptr;
    auto table = DspTable::Allocate(DspKernelTableFloats(m) * sizeof(float));
    if (!table) return nullptr;
    const std::size_t n = Points(m);
    float* out = table->Floats();
    // W^h·k of a pass over spans of len, W = e^(−2πi/2len) for radix 2, e^(−2πi/4len) for radix 4.
    const auto fill = [&out](std::size_t len, std::size_t points, int hs) {
        for (int h = 1; h <= hs; ++h) {
            float* re = out;
            float* im = out + len;
            for (std::size_t k = 0; k < len; ++k) {
                const double angle = kTwoPi * static_cast<double>(h * k) / static_cast<double>(points);
                re[k] = static_cast<float>(std::cos(angle));
                im[k] = static_cast<float>(-std::sin(angle));
            }
            out += 2 * len;
        }
    };
    // The passes follow Body and DspKernelPassFloats in the same order, so the offsets line up.
    // For m = 6 (n = 64): 16 radix-2 floats, then one radix-4 pass of 96, so the split starts at
    // float 112.
    std::size_t len = 8;
    if ((m - 3) % 2 == 1) {
        fill(8, 16, 1);
        len = 16;
    }
    for (; len < n; len *= 4) fill(len, 4 * len, 3);
    // Each split run is n/2 floats, A first and then B. Since k stops at n/2 − 1, float n/2 − 1 of
    // each run stays zero.
    float* splitB = out + n / 2;
    for (std::size_t k = 1; k < n / 2; ++k) {
        const double angle = static_cast<double>(k) * kPi / static_cast<double>(n);
        out[k - 1] = static_cast<float>(0.5 * std::cos(angle));
        splitB[k - 1] = static_cast<float>(0.5 - 0.5 * std::sin(angle));
    }
    return table;
}

std::shared_ptr<const DspTable> dspcGetFftTwdTbl(int m) {
    if (m > kLargestFftTwiddleOrder) m = kLargestFftTwiddleOrder;
    return Cache().Get(DspTableKind::FftTwiddles, m, &dspcCalcFftTwdTbl);
}

std::shared_ptr<const DspTable> dspcGetDftTwdTbl(int m) {
    return Cache().Get(DspTableKind::DftTwiddles, m, &dspcCalcDftTwdTbl);
}

std::shared_ptr<const DspTable> dspcGetRealSplitTwdTbl(int m) {
    return Cache().Get(DspTableKind::RealSplitTwiddles, m, &dspcCalcRealSplitTwdTbl);
}

std::shared_ptr<const DspTable> dspcGetKernelTwdTbl(int m) {
    return Cache().Get(DspTableKind::KernelTwiddles, m, &dspcCalcKernelTwdTbl);
}

std::shared_ptr<const DspTable> dspGetBitRevTbl(int m) {
    return Cache().Get(DspTableKind::BitReversal, m, &dspCalcBitRevTbl);
}

std::shared_ptr<const DspFftTables> dspGetFftTables(int m) { return Cache().Bundle(m); }

void dspFreeTable(DspTableKind kind, int m) { Cache().Free(kind, m); }

void dspFreeAllTables() { Cache().FreeAll(); }

}  // namespace kv
