#pragma once
// A channel's noise-reduction level: a Q15 value on parameter page 2, 32767 meaning off.

#include <cstdint>

namespace kv::nr {

inline constexpr std::uint8_t kLevelPage = 2;
inline constexpr std::uint16_t kLevelOff = 32767;
// What a box checked over a level that is off turns the reducer on with (Medium).
inline constexpr std::uint16_t kLevelOn = 6553;

// The value a channel's box sends: checked, the record's level (made kLevelOn first when it is
// off); unchecked, off, and the record keeps its level for the next check.
std::uint16_t ChannelBoxValue(bool checked, std::uint16_t& recordLevel);

}  // namespace kv::nr
