#pragma once
// Where the device-change monitor hears of hidraw nodes coming and going. Two sources exist: the
// device manager daemon (udev), whose notices come after its rules have been applied, so a new
// node already carries the permission the shipped rule gives; and the kernel's own notices, which
// come before that and are the fallback where no daemon runs (containers, CI machines).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/system/WindowMessages.h"

namespace kv {

class DeviceEventSource {
public:
    virtual ~DeviceEventSource() = default;
    // Polled for input; readable when events are waiting.
    virtual int Descriptor() const = 0;
    // Reads every event waiting and returns the WM_DEVICECHANGE codes they stand for, in order.
    virtual std::vector<WPARAM> TakeNotices() = 0;
    // "udev" or "kernel": for diagnostics.
    virtual const char* Name() const = 0;
};

// How the sources are found and opened; the product uses SystemDeviceEventSources(), tests hand
// in fakes. An open that fails returns nullptr with the reason in `error`.
struct DeviceEventSources {
    std::function<bool()> daemonRuns;
    std::function<std::unique_ptr<DeviceEventSource>(std::string& error)> openDaemon;
    std::function<std::unique_ptr<DeviceEventSource>(std::string& error)> openKernel;
};

DeviceEventSources SystemDeviceEventSources();

// The daemon's notices where a daemon runs and its monitor opens; else the kernel's. nullptr when
// neither can be had, with the reasons in `error`.
std::unique_ptr<DeviceEventSource> ChooseDeviceEventSource(const DeviceEventSources& sources, std::string& error);

}  // namespace kv
