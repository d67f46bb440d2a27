/*
 * Converts between setup record values and the device's 8-byte requests: switch arrays to 32-bit
 * masks and back, the two gain-control switch forms, mixer weights, inverse lengths, and the
 * clamps for echo-canceller sections and colour-filter lengths. The functions keep no state of
 * their own.
 */
#include "app/SetupDeviceMapping.h"

namespace kv {

std::uint32_t SwitchesOnMask(const SwitchArray& switches) {
    std::uint32_t mask = 0;
    for (std::size_t n = 0; n < switches.size(); ++n) {
        // Example: switches 0 and 3 non-zero and the rest zero give the mask 0x9.
        if (switches[n] != 0) mask |= 1u << n;
    }
    return mask;
}

std::uint32_t SwitchesOffMask(const SwitchArray& switches) { return ~SwitchesOnMask(switches); }

Request8 SwitchWriteRequest(bool on, std::uint32_t mask) {
    return {0xF0,
            0x0A,
            static_cast<std::uint8_t>(on ? 0x00 : 0x80),
            0x00,
            static_cast<std::uint8_t>(mask >> 24),
            static_cast<std::uint8_t>(mask >> 16),
            static_cast<std::uint8_t>(mask >> 8),
            static_cast<std::uint8_t>(mask)};
}

Request8 SwitchReadRequest() { return {0xF0, 0x0B, 0x40, 0x00, 0x00, 0x00, 0x00, 0x00}; }

SwitchArray SwitchesFromAnswer(const Request8& answer) {
    // Puts bytes 4-7 back together big-endian, the same byte order SwitchWriteRequest writes its
    // mask in.
    const std::uint32_t mask = static_cast<std::uint32_t>(answer[4]) << 24 |
                               static_cast<std::uint32_t>(answer[5]) << 16 |
                               static_cast<std::uint32_t>(answer[6]) << 8 | answer[7];
    SwitchArray switches{};
    for (std::size_t n = 0; n < switches.size(); ++n) {
        switches[n] = (mask & (1u << n)) == 0 ? 1 : 0;
    }
    return switches;
}

void GainControlFromDevice(SwitchArray& s) {
    // Example: 14 = 1, 21 = 1, 28 = 1 from the device becomes 21 = 1, 14 = 0, 28 = 0 in the
    // record.
    if (s[14] == s[21]) {
        s[21] = s[28];
        s[14] = s[28] != 1 ? 1 : 0;
        s[28] = 0;
    } else {
        s[28] = 1;
    }
}

void GainControlToDevice(SwitchArray& s) {
    // Only the record's inactive case is rewritten; with 28 = 1 the switches are left as they are.
    if (s[28] == 0) {
        s[28] = s[21];
        s[21] = 1;
        s[14] = 1;
    }
}

Request8 MixerWeightRequest(int input, bool muted, int weight) {
    return {0xF0,
            0x00,
            static_cast<std::uint8_t>(input),
            0x00,
            static_cast<std::uint8_t>(muted ? 0x81 : 0x01),
            static_cast<std::uint8_t>(weight & 0x7F),
            0x82,
            0x00};
}

Request8 MixerWeightReadRequest(int input) {
    return {0xF0, 0x01, static_cast<std::uint8_t>(input), 0x00, 0x01, 0x00, 0x00, 0x00};
}

std::uint8_t MixerWeightFromAnswer(const Request8& answer) {
    // Example: byte 4 = 0x81 and byte 5 = 0x0C give 0x8C, weight 12 with the mute bit set.
    return static_cast<std::uint8_t>((answer[5] & 0x7F) | (answer[4] & 0x80));
}

std::int16_t InverseLength(std::int16_t length) {
    if (length <= 0) return 0;
    // Example: length 200 gives 32767 / 200 + 0.5 = 164.335, stored as 164.
    return static_cast<std::int16_t>(static_cast<int>(32767.0 / length + 0.5));
}

void CapSectionLengths(SetupRecord& setup, std::int16_t memory, std::int16_t bands) {
    // Example: memory 6912 over 32 bands gives 216 per band.
    const int perBand = memory / bands;
    const int w2 = setup.AECW2[0];
    const int w3 = setup.AECW3[0];
    if (setup.AECW1[0] + w2 + w3 > perBand) {
        const int w1 = perBand - w2 - w3;
        setup.AECW1[0] = static_cast<std::int16_t>(w1 < 0 ? 0 : w1);
    }
    // Band 0's value is copied to bands 1 to bands - 1, never past the 64-entry array.
    for (int b = 1; b < bands && b < 64; ++b) setup.AECW1[b] = setup.AECW1[0];
}

std::int16_t ClampColorFilterLength(int length) {
    if (length < 0) return 0;
    if (length > 65) return 65;
    return static_cast<std::int16_t>(length);
}

}  // namespace kv
