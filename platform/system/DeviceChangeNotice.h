#pragma once
// WM_DEVICECHANGE as the start dialog and the panels expect it: wParam says what happened to the
// machine's devices. The kernel's hidraw events become these notices (DeviceChangeMonitor), and
// the simulated device raises the same ones when it is plugged, unplugged or reset.

#include "platform/system/WindowMessages.h"

namespace kv {

constexpr UINT WM_DEVICECHANGE = 0x0219;
constexpr WPARAM DBT_DEVNODES_CHANGED = 0x0007;
constexpr WPARAM DBT_DEVICEARRIVAL = 0x8000;
constexpr WPARAM DBT_DEVICEREMOVECOMPLETE = 0x8004;

// Posts WM_DEVICECHANGE (wParam = code, lParam 0) to every window a DeviceChangeMonitor of this
// process watches for. Thread-safe; nothing happens while no monitor lives.
void RaiseDeviceChangeNotice(WPARAM code);

// Called by DeviceChangeMonitor.
void RegisterDeviceChangeWindow(const void* owner, HWND window);
void UnregisterDeviceChangeWindow(const void* owner);

}  // namespace kv
