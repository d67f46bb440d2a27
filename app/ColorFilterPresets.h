#pragma once
// The colour-filter presets: eight names, and two sets of eight 65-tap linear-phase FIR filters in
// Q15 (32767 = 1.0), set 1 for the 8 kHz bandwidth (16 kHz sampling) and set 2 for 16 kHz
// (32 kHz sampling). Preset 0 passes the signal unchanged. The tables are made by
// tests/panels/design/ColorFilterDesign.cpp, which also draws docs/color-filter-presets.svg.
// The colour-filter dialog offers them; a simulated unit carries the flat one from the box.

#include <array>
#include <cstdint>

namespace kv {

inline constexpr int kColorFilterPresets = 8;
inline constexpr int kColorFilterTaps = 65;

using ColorFilterTaps = std::array<std::int16_t, kColorFilterTaps>;

// The preset names, in preset order.
extern const std::array<const char*, kColorFilterPresets> kColorFilterNames;
// The number of taps of each preset.
extern const std::array<std::int16_t, kColorFilterPresets> kColorFilterLengths;

// The presets of the set a bandwidth selects: set 1 for `Bandwidth` 1, set 2 otherwise.
const std::array<ColorFilterTaps, kColorFilterPresets>& ColorFilterSet(int bandwidth);

}  // namespace kv
