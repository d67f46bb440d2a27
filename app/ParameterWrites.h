#pragma once
// Writing record values to the unit's parameter pages: one value, or the first `count` entries of
// a table, each taken as the 16-bit word the unit stores. The results are not looked at; a caller
// that cares reads the value back.

#include <array>
#include <cstddef>
#include <cstdint>

#include "link/CHIDProtocol.h"

namespace kv {

template <typename T>
void WriteParameterValue(CHIDProtocol& link, std::uint8_t page, std::uint8_t param, T value) {
    const auto word = static_cast<std::uint16_t>(value);
    link.SetParameter(page, param, &word, 1);
}

template <typename T, std::size_t N>
void WriteParameterValues(CHIDProtocol& link, std::uint8_t page, std::uint8_t param, const std::array<T, N>& values,
                          int count) {
    std::array<std::uint16_t, N> words{};
    for (std::size_t i = 0; i < N; ++i) words[i] = static_cast<std::uint16_t>(values[i]);
    link.SetParameter(page, param, words.data(), count);
}

}  // namespace kv
