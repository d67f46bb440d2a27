#pragma once
// One instance's ear for WM_DEVICE_EVENT codes sent by other instances of the tool (programming
// started and ended, end the program). It binds a datagram socket in the instance folder and
// posts every code that arrives to the window it was given, as WM_DEVICE_EVENT with wParam 0.
// Its own thread only reads and posts; it stops and the socket file goes when the object goes
// (and the folder too, when no other instance's socket is left in it).
//
// While it lives, the window also counts as one of this process's own windows: a broadcast from
// this process posts to it directly instead of through the socket.

#include <string>
#include <thread>

#include "platform/hid/UniqueFd.h"
#include "platform/system/WindowMessages.h"

namespace kv {

class DeviceEventReceiver {
public:
    // Listens in `folder` (created and checked as PrepareInstanceSocketFolder does). When that
    // fails the window is still registered for this process's own broadcasts; Listening() is
    // false and Error() says why.
    explicit DeviceEventReceiver(HWND window, const std::string& folder);
    ~DeviceEventReceiver();
    DeviceEventReceiver(const DeviceEventReceiver&) = delete;
    DeviceEventReceiver& operator=(const DeviceEventReceiver&) = delete;

    HWND Window() const { return m_window; }
    bool Listening() const { return m_socket.Valid(); }
    const std::string& SocketPath() const { return m_path; }
    const std::string& Error() const { return m_error; }

private:
    bool Open(const std::string& folder);
    void Run();
    void ReceivePending();

    HWND m_window;
    std::string m_path;
    std::string m_folder;
    std::string m_error;
    UniqueFd m_socket;
    UniqueFd m_stop;
    std::thread m_thread;
};

}  // namespace kv
