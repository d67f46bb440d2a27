#pragma once
// How the setup record's values look on the device: the 32-bit switch masks of the 8-byte
// switch requests, the two forms of the gain-control switches, the mixer weight request, the
// inverse section lengths, and the per-band cap of the echo-canceller sections.

#include <array>
#include <cstdint>

#include "app/SetupRecord.h"

namespace kv {

using Request8 = std::array<std::uint8_t, 8>;
using SwitchArray = std::array<std::uint8_t, 32>;

// Switch n in bit n. "On" has the switches that are on (non-zero), "off" the rest.
std::uint32_t SwitchesOnMask(const SwitchArray& switches);
std::uint32_t SwitchesOffMask(const SwitchArray& switches);

// The switch write requests: F0 0A 80 00 <off mask> to switch off, F0 0A 00 00 <on mask> to
// switch on; the mask big-endian in bytes 4-7.
Request8 SwitchWriteRequest(bool on, std::uint32_t mask);
// The switch read request F0 0B 40 00 00 00 00 00.
Request8 SwitchReadRequest();
// Switches from the read answer: bytes 4-7 big-endian, a clear bit means on.
SwitchArray SwitchesFromAnswer(const Request8& answer);

// The device keeps "no gain control" as switches 14 and 21 both on with the choice in switch 28;
// the record keeps switch 28 = 1 for "active" and, when it is 0, the choice in switch 21 (1 DRC)
// with switch 14 its opposite. These turn one form into the other in place.
void GainControlFromDevice(SwitchArray& switches);
void GainControlToDevice(SwitchArray& switches);

// F0 00 input 00 (0x81 muted / 0x01) weight 0x82 00, with the weight's bits 0-6.
Request8 MixerWeightRequest(int input, bool muted, int weight);
// F0 01 input 00 01 00 00 00.
Request8 MixerWeightReadRequest(int input);
// The weight byte from a read answer: bits 0-6 from byte 5, the mute bit from byte 4.
std::uint8_t MixerWeightFromAnswer(const Request8& answer);

// The integer part of 32767 / length + 0.5; 0 for a length of 0 or below, which has no inverse.
std::int16_t InverseLength(std::int16_t length);

// Caps the first band's W1 so that W1 + W2 + W3 fits the per-band memory (memory / bands; W1
// not below 0), then gives every band below `bands` that W1. `bands` must be 1-64.
void CapSectionLengths(SetupRecord& setup, std::int16_t memory, std::int16_t bands);

// A colour-filter length as far as the 65-entry arrays allow.
std::int16_t ClampColorFilterLength(int length);

}  // namespace kv
