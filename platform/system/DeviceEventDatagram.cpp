/*
 * Packs an event code behind the fixed mark into eight bytes, least significant first, and unpacks
 * it only when both the length and the mark match.
 */
#include "platform/system/DeviceEventDatagram.h"

#include <algorithm>

namespace kv {

std::array<std::uint8_t, DeviceEventDatagram::kSize> DeviceEventDatagram::Encode(std::int32_t code) {
    const auto value = static_cast<std::uint32_t>(code);
    return {kMark[0], kMark[1], kMark[2], kMark[3],
            static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
}

std::optional<std::int32_t> DeviceEventDatagram::Decode(std::span<const std::uint8_t> bytes) {
    if (bytes.size() != kSize || !std::equal(kMark.begin(), kMark.end(), bytes.begin())) return std::nullopt;
    const std::uint32_t value = std::uint32_t{bytes[4]} | std::uint32_t{bytes[5]} << 8 |
                                std::uint32_t{bytes[6]} << 16 | std::uint32_t{bytes[7]} << 24;
    // Negative codes survive the round trip: -1 encodes as four 0xFF bytes, reads back as
    // 0xFFFFFFFF and casts to -1.
    return static_cast<std::int32_t>(value);
}

}  // namespace kv
