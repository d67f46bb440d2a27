/*
 * Holds the fixed table of amplifier entries that the amplifier dialog looks up by index.
 * FindAmplifier returns a pointer into this static table, so an entry lives for the whole program
 * and is never freed by the caller.
 */
#include "panels/dialogs/AmplifierTable.h"

namespace kv {

namespace {

// Index 11 drives both input pairs: the bits of indexes 0 and 2 together.
constexpr AmplifierEntry kAmplifiers[kAmplifierCount] = {
    {"Input 1 Amplifier Setting", false, 0x04, 0x02, 0x08, false},                // 0
    {"Audio In Amplifier Setting - Channel 1", false, 0x04, 0x02, 0x08, false},   // 1
    {"Input 2 Amplifier Setting", false, 0x20, 0x10, 0x40, false},                // 2
    {"Microphone Amplifier Setting - Channel 1", false, 0x20, 0x10, 0x40, false}, // 3
    {"Input 3 Amplifier Gain Setting", false, 0x80, 0, 0, false},                 // 4
    {"Audio In Amplifier Setting - Channel 2", false, 0x80, 0, 0, false},         // 5
    {"Input 4 Amplifier Gain Setting", true, 0x01, 0, 0, false},                  // 6
    {"Microphne Amplifier Setting - Channel 2", true, 0x01, 0, 0, false},         // 7
    {"Input 6 Amplifier Gain Setting", true, 0x02, 0, 0, false},                  // 8
    {"Input 5 Amplifier Gain Setting", true, 0x04, 0, 0, false},                  // 9
    {"Audio In Amplifier Setting", true, 0x04, 0, 0, false},                      // 10
    {"Microphones Amplifier Setting", false, 0x24, 0x12, 0x48, false},            // 11
    {"Speaker Amplifier Gain Setting", true, 0x08, 0, 0, true},                   // 12
    {"Audio Out Gain Setting", true, 0x10, 0, 0, true},                           // 13
    {"Output 1 Amplifier Gain Setting", true, 0x08, 0, 0, true},                  // 14
    {"Output 2 Amplifier Gain Setting", true, 0x10, 0, 0, true},                  // 15
};

}  // namespace

const AmplifierEntry* FindAmplifier(int index) {
    // Negative or too-large indexes give nullptr instead of reading past the table.
    return index >= 0 && index < kAmplifierCount ? &kAmplifiers[index] : nullptr;
}

}  // namespace kv
