#pragma once
// The amplifiers the amplifier dialog serves, by the index a panel opens it with: title, register,
// and the bits of level, phantom supply and gain step.

#include <cstdint>

namespace kv {

struct AmplifierEntry {
    const char* title;
    bool outputRegister;     // the output register (0x26bb / 0x27bb), else the input one (0x24bb / 0x25bb)
    std::uint8_t levelBit;   // set: microphone level
    std::uint8_t phantomBit; // set: phantom supply on; 0 where there is none
    std::uint8_t gainBit;    // clear: +6 dB; 0 where there is none
    bool outputCaptions;     // the radios read "... Level Output"
};

inline constexpr int kAmplifierCount = 16;

// The entry of an index, or nullptr outside 0-15.
const AmplifierEntry* FindAmplifier(int index);

}  // namespace kv
