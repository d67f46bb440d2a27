#pragma once
// WM_DEVICE_EVENT to every running instance of the tool: firmware programming announces its start
// (code 6) and end (code 7) this way, and code 3 asks the others to end. The code is posted to this
// process's own receiving windows and sent as one datagram to the socket of every other instance
// in the folder. Sockets left by crashed instances are removed on the way.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/system/WindowMessages.h"

namespace kv {

// To this process's windows and to every instance in the default folder.
void BroadcastDeviceEvent(std::int32_t code);
// The same with an explicit instance folder.
void BroadcastDeviceEvent(std::int32_t code, const std::string& folder);

// Only the datagrams: to every live socket in the folder except those in `skip`. Returns how many
// sockets the datagram was handed to.
int SendDeviceEventToInstances(std::int32_t code, const std::string& folder,
                               const std::vector<std::string>& skip = {});

// Called by DeviceEventReceiver: the windows that count as this process's own.
void RegisterOwnDeviceEventWindow(const void* owner, HWND window, const std::string& socketPath);
void UnregisterOwnDeviceEventWindow(const void* owner);

}  // namespace kv
