#pragma once
// One device event as the kernel announces it over its uevent netlink group ("add@/devices/...",
// then KEY=VALUE strings), or as the device manager daemon forwards it (a "libudev" header, then
// the same KEY=VALUE strings). Only the keys the device-change notices need are kept.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/system/WindowMessages.h"

namespace kv {

struct UeventMessage {
    std::string action;     // "add", "remove", "change", "bind", ...
    std::string subsystem;  // "hidraw", "usb", "hid", ...
    std::string devPath;    // "/devices/.../hidraw/hidraw0"
    std::string devName;    // "hidraw0"; empty when the event names no node

    // Nothing when the bytes are not a well-formed event or name no action or subsystem.
    static std::optional<UeventMessage> Parse(std::span<const std::uint8_t> bytes);

    // The WM_DEVICECHANGE code for a hidraw event: added, removed, changed. Nothing for other
    // subsystems and other actions.
    std::optional<WPARAM> DeviceChangeCode() const;
};

}  // namespace kv
