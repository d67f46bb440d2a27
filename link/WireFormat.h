#pragma once
// The words and requests that travel between the tool and the device, and which answer bits a
// command word's answer must repeat. Header-only: the simulated device speaks the same format.

#include <cstdint>

namespace kv {

// Command words with names.
inline constexpr uint16_t CMD_QUERY_MODE = 0x0555;
inline constexpr uint16_t CMD_RESET_DEVICE = 0x0666;
inline constexpr uint16_t CMD_HOT_RESTART = 0x0636;
inline constexpr uint16_t CMD_RESUME = 0x071C;
inline constexpr uint16_t CMD_READ_STATUS_36 = 0x36FF;
inline constexpr uint16_t CMD_READ_STATUS_40 = 0x40FF;
inline constexpr uint16_t CMD_READ_STATUS_41 = 0x41FF;
inline constexpr uint16_t CMD_SET_VOLUME = 0x5000;
inline constexpr uint16_t CMD_GET_VOLUME = 0x6000;
inline constexpr uint16_t CMD_GET_ALGORITHM_ID = 0x9000;
inline constexpr uint16_t CMD_GET_FIRMWARE_VERSION = 0xA000;
inline constexpr uint16_t CMD_GET_PROTOCOL_LEVEL = 0xA400;

// The answer that means the device refused or failed.
inline constexpr uint16_t kFailureWord = 0xFFFF;

// The first byte of every parameter request and its answer.
inline constexpr uint8_t kParameterRequestByte = 0xF0;

// Parameter request codes (byte 1 of an F0 request).
inline constexpr uint8_t REQ_SET_PARAM = 0x0C;
inline constexpr uint8_t REQ_GET_PARAM = 0x0D;
inline constexpr uint8_t REQ_SET_PARAM_INDEXED = 0x0E;
inline constexpr uint8_t REQ_GET_PARAM_INDEXED = 0x0F;
inline constexpr uint8_t REQ_SET_BITS = 0x17;

// Flags (byte 2 of a parameter request); the answer sets the error bit, with the code in byte 7.
inline constexpr uint8_t kFlagInteger = 0;
inline constexpr uint8_t kFlagFloat = 1;
inline constexpr uint8_t kFlagChar = 2;
inline constexpr uint8_t kFlagBlock = 3;
inline constexpr uint8_t kFlagAlt = 4;
inline constexpr uint8_t kAnswerErrorBit = 0x80;

// The answer bits that must equal the command word's, by the word's high nibble.
inline constexpr uint16_t AnswerMaskOf(uint16_t word) {
    switch (word >> 12) {
    case 0x0:
    case 0x1:
    case 0x2:
    case 0x9:
    case 0xC:
    case 0xD:
    case 0xE: return 0xF000;
    case 0x3:
    case 0x7: return 0xF600;
    case 0x4: return 0xF100;
    case 0x5:
    case 0x6: return 0xF700;
    case 0x8: return 0xF5FF;
    case 0xA: return 0xF400;
    case 0xB: return ((word >> 8) == 0xB2 || (word >> 8) == 0xB3) ? 0xF7F0 : 0xF700;
    default: return 0xFFFF;
    }
}

}  // namespace kv
