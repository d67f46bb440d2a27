#pragma once
// Watches the machine's device events and posts WM_DEVICECHANGE to a window whenever a hidraw node
// comes, goes or changes. Where a device manager daemon runs, its notices are used (they come
// after its rules have set the node's permissions); elsewhere the kernel's own. Its thread only
// reads and posts, and stops when the object goes.
//
// While it lives, its window also receives the notices the simulated device raises
// (RaiseDeviceChangeNotice), whether or not a source could be opened.

#include <memory>
#include <string>
#include <thread>

#include "platform/hid/UniqueFd.h"
#include "platform/system/DeviceEventSource.h"
#include "platform/system/WindowMessages.h"

namespace kv {

class DeviceChangeMonitor {
public:
    // Opens the machine's source (ChooseDeviceEventSource of the system's sources). When none
    // opens, Listening() is false and Error() says why.
    explicit DeviceChangeMonitor(HWND window);
    // Reads events in the kernel's or the daemon's form from the given datagram socket instead
    // (tests hand in one end of a socket pair). An invalid descriptor: simulated notices only.
    DeviceChangeMonitor(HWND window, UniqueFd events);
    // Reads the given source; nullptr: simulated notices only.
    DeviceChangeMonitor(HWND window, std::unique_ptr<DeviceEventSource> source);
    ~DeviceChangeMonitor();
    DeviceChangeMonitor(const DeviceChangeMonitor&) = delete;
    DeviceChangeMonitor& operator=(const DeviceChangeMonitor&) = delete;

    bool Listening() const { return m_source != nullptr; }
    // "udev", "kernel", or "" when not listening.
    std::string SourceName() const { return m_source ? m_source->Name() : ""; }
    const std::string& Error() const { return m_error; }

private:
    void Start();
    void Run();

    HWND m_window;
    std::string m_error;
    std::unique_ptr<DeviceEventSource> m_source;
    UniqueFd m_stop;
    std::thread m_thread;
};

}  // namespace kv
