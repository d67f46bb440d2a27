/*
 * Parses one raw uevent datagram into a UeventMessage and maps hidraw actions to device-change
 * codes. Parse tells the daemon form from the kernel form by the leading prefix. For the daemon
 * form it checks the magic and header bounds before reading the property block; for the kernel
 * form it takes the action and path from the first string. Both forms pass their KEY=VALUE strings
 * to ReadProperties, which keeps only four keys. A result lacking an action or a subsystem is
 * refused.
 */
#include "platform/system/UeventMessage.h"

#include <cstring>
#include <string_view>

#include "platform/system/DeviceChangeNotice.h"

namespace kv {

namespace {

// The length is given explicitly so the trailing NUL is part of the compared prefix.
constexpr std::string_view kDaemonPrefix("libudev\0", 8);
constexpr std::uint32_t kDaemonMagic = 0xfeedcafe;  // stored most significant byte first

// Reads four bytes in the host's byte order; callers pass offsets 16 and 20, which the size check
// of at least 24 bytes keeps in range.
std::uint32_t HostWord(std::span<const std::uint8_t> bytes, std::size_t offset) {
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// Reads the NUL-separated KEY=VALUE strings into the message; a last string without its NUL is
// taken up to the end.
void ReadProperties(std::string_view text, UeventMessage& message) {
    while (!text.empty()) {
        const std::size_t end = text.find('\0');
        const std::string_view item = text.substr(0, end);
        // When no NUL remains, the rest becomes empty and the loop ends after this item; for
        // example "A=1\0B=2" yields "A=1", then "B=2".
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const std::size_t equals = item.find('=');
        // Strings without '=' are skipped; a repeated key keeps its last value.
        if (equals == std::string_view::npos) continue;
        const std::string_view key = item.substr(0, equals);
        const std::string value(item.substr(equals + 1));
        if (key == "ACTION") {
            message.action = value;
        } else if (key == "SUBSYSTEM") {
            message.subsystem = value;
        } else if (key == "DEVPATH") {
            message.devPath = value;
        } else if (key == "DEVNAME") {
            message.devName = value;
        }
    }
}

}  // namespace

std::optional<UeventMessage> UeventMessage::Parse(std::span<const std::uint8_t> bytes) {
    const std::string_view all(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    UeventMessage message;
    if (all.substr(0, kDaemonPrefix.size()) == kDaemonPrefix) {
        // Daemon header: prefix, magic, header size, offset and length of the properties.
        if (bytes.size() < 24) return std::nullopt;
        const std::uint8_t* magic = bytes.data() + 8;
        const std::uint32_t bigEndianMagic = std::uint32_t{magic[0]} << 24 | std::uint32_t{magic[1]} << 16 |
                                             std::uint32_t{magic[2]} << 8 | std::uint32_t{magic[3]};
        if (bigEndianMagic != kDaemonMagic) return std::nullopt;
        // Widened to 64 bits so that offset plus length cannot wrap before the bound check.
        const std::uint64_t offset = HostWord(bytes, 16);
        const std::uint64_t length = HostWord(bytes, 20);
        // An offset below 24 would point into the header. With 40 bytes and offset 24, a length of
        // 16 passes and a length of 17 is refused.
        if (offset < 24 || offset + length > bytes.size()) return std::nullopt;
        ReadProperties(all.substr(offset, length), message);
    } else {
        // Kernel: "action@devpath" first, then the properties.
        const std::size_t end = all.find('\0');
        const std::string_view head = all.substr(0, end);
        const std::size_t at = head.find('@');
        // "add@/devices/x" gives action "add" and devPath "/devices/x"; a leading '@' would leave
        // the action empty.
        if (at == std::string_view::npos || at == 0) return std::nullopt;
        message.action = std::string(head.substr(0, at));
        message.devPath = std::string(head.substr(at + 1));
        // ACTION or DEVPATH among the properties overwrite what the first string gave.
        if (end != std::string_view::npos) ReadProperties(all.substr(end + 1), message);
    }
    // The kernel's first string never carries a subsystem, so a kernel event without a SUBSYSTEM
    // property is refused here.
    if (message.action.empty() || message.subsystem.empty()) return std::nullopt;
    return message;
}

std::optional<WPARAM> UeventMessage::DeviceChangeCode() const {
    if (subsystem != "hidraw") return std::nullopt;
    if (action == "add") return DBT_DEVICEARRIVAL;
    if (action == "remove") return DBT_DEVICEREMOVECOMPLETE;
    if (action == "change") return DBT_DEVNODES_CHANGED;
    return std::nullopt;
}

}  // namespace kv
