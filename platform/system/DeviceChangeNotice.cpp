/*
 * Keeps a process-wide list of (owner, window) pairs under a mutex; the owner key lets several
 * monitors watch one window and each remove only its own entries.
 */
#include "platform/system/DeviceChangeNotice.h"

#include <mutex>
#include <utility>
#include <vector>

namespace kv {

namespace {

std::mutex& WindowsMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<std::pair<const void*, HWND>>& Windows() {
    static std::vector<std::pair<const void*, HWND>> windows;
    return windows;
}

}  // namespace

void RegisterDeviceChangeWindow(const void* owner, HWND window) {
    std::lock_guard lock(WindowsMutex());
    Windows().emplace_back(owner, window);
}

void UnregisterDeviceChangeWindow(const void* owner) {
    std::lock_guard lock(WindowsMutex());
    std::erase_if(Windows(), [owner](const auto& entry) { return entry.first == owner; });
}

void RaiseDeviceChangeNotice(WPARAM code) {
    std::vector<std::pair<const void*, HWND>> windows;
    {
        std::lock_guard lock(WindowsMutex());
        // Copied so that posting happens without the lock held, letting monitors register or go
        // while notices are posted.
        windows = Windows();
    }
    for (const auto& entry : windows) PostMessage(entry.second, WM_DEVICECHANGE, code, 0);
}

}  // namespace kv
