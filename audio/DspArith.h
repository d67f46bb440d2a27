#pragma once
// Vector arithmetic of the signal library.

namespace kv {

// Multiplies n floats of dst in place by value. n ≤ 0 or a missing dst reports -5 and changes
// nothing.
void dspsbMpy1(float value, float* dst, int n);

}  // namespace kv
