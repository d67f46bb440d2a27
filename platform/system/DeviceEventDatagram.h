#pragma once
// What one instance of the tool sends another for a WM_DEVICE_EVENT: a four-byte mark and the
// event code, least significant byte first. Anything else arriving at the socket is ignored.

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace kv {

class DeviceEventDatagram {
public:
    static constexpr std::size_t kSize = 8;
    static constexpr std::array<std::uint8_t, 4> kMark{'K', 'V', 'D', 'E'};

    static std::array<std::uint8_t, kSize> Encode(std::int32_t code);
    // The code, or nothing when the bytes are not a device-event datagram.
    static std::optional<std::int32_t> Decode(std::span<const std::uint8_t> bytes);
};

}  // namespace kv
