#pragma once
// Watches the kernel's device events and posts WM_DEVICECHANGE to a window whenever a hidraw node
// comes, goes or changes. Reads the kernel's own netlink group, so it needs no device manager
// daemon. Its thread only reads and posts, and stops when the object goes.
//
// While it lives, its window also receives the notices the simulated device raises
// (RaiseDeviceChangeNotice), whether or not the kernel's events could be opened.

#include <string>
#include <thread>

#include "platform/hid/UniqueFd.h"
#include "platform/system/WindowMessages.h"

namespace kv {

class DeviceChangeMonitor {
public:
    // Opens the kernel's event socket. When that fails, Listening() is false and Error() says why.
    explicit DeviceChangeMonitor(HWND window);
    // Reads events from the given datagram socket instead (tests hand in one end of a socket
    // pair). An invalid descriptor: simulated notices only.
    DeviceChangeMonitor(HWND window, UniqueFd events);
    ~DeviceChangeMonitor();
    DeviceChangeMonitor(const DeviceChangeMonitor&) = delete;
    DeviceChangeMonitor& operator=(const DeviceChangeMonitor&) = delete;

    bool Listening() const { return m_events.Valid(); }
    const std::string& Error() const { return m_error; }

private:
    void Start();
    void Run();
    void ReceivePending();

    HWND m_window;
    std::string m_error;
    UniqueFd m_events;
    UniqueFd m_stop;
    std::thread m_thread;
};

}  // namespace kv
