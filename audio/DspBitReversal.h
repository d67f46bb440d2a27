#pragma once
// The bit-reversal permutation of n = 2^m complex points, walked from the compact pair table that
// the table builders make. Both the plain transform and the vectorised kernel reorder through it.

#include <cstddef>

namespace kv {

// Walks the bit-reversal permutation of n = 2^m complex points from the pair table: every stored
// pair (4i, 4r) stands for the four indices that add a top and a bottom bit to 2i and 2r. The
// visitor gets each exchanged pair once and each fixed point as (j, j).
template <typename Visit>
void ForEachReversal(const int* table, int m, Visit visit) {
    const std::size_t n = std::size_t{1} << m;
    if (m < 2) {
        for (std::size_t j = 0; j < n; ++j) visit(j, j);
        return;
    }
    const std::size_t top = n / 2;
    auto selfReversed = [&](std::size_t twoI) {
        visit(twoI, twoI);
        visit(top + twoI + 1, top + twoI + 1);
        visit(top + twoI, twoI + 1);
    };
    selfReversed(0);
    for (std::size_t p = 0; table[p] != 0; p += 2) {
        const auto i2 = static_cast<std::size_t>(table[p]) / 2;
        const auto r2 = static_cast<std::size_t>(table[p + 1]) / 2;
        visit(i2, r2);
        visit(i2 + 1, top + r2);
        visit(top + i2, r2 + 1);
        visit(top + i2 + 1, top + r2 + 1);
    }
    for (std::size_t p = n - 2; table[p] != 0; --p) selfReversed(static_cast<std::size_t>(table[p]) / 2);
}

}  // namespace kv
