#include "platform/system/DeviceChangeMonitor.h"

#include <linux/netlink.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/system/DeviceChangeNotice.h"
#include "platform/system/UeventMessage.h"

namespace kv {

namespace {

// The kernel's own multicast group of the uevent family; the device manager daemon uses group 2.
constexpr unsigned kKernelGroup = 1;

UniqueFd OpenKernelEvents(std::string& error) {
    UniqueFd fd(::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_KOBJECT_UEVENT));
    if (!fd.Valid()) {
        error = std::string("cannot open the kernel's device events: ") + std::strerror(errno);
        return {};
    }
    sockaddr_nl address{};
    address.nl_family = AF_NETLINK;
    address.nl_groups = kKernelGroup;
    if (::bind(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        error = std::string("cannot listen to the kernel's device events: ") + std::strerror(errno);
        return {};
    }
    return fd;
}

}  // namespace

DeviceChangeMonitor::DeviceChangeMonitor(HWND window) : m_window(window) {
    m_events = OpenKernelEvents(m_error);
    Start();
}

DeviceChangeMonitor::DeviceChangeMonitor(HWND window, UniqueFd events)
    : m_window(window), m_events(std::move(events)) {
    Start();
}

void DeviceChangeMonitor::Start() {
    RegisterDeviceChangeWindow(this, m_window);
    if (!m_events.Valid()) return;
    m_stop = UniqueFd(::eventfd(0, EFD_CLOEXEC));
    if (!m_stop.Valid()) {
        m_error = std::string("cannot create the monitor's stop signal: ") + std::strerror(errno);
        m_events.Reset();
        return;
    }
    m_thread = std::thread([this] { Run(); });
}

DeviceChangeMonitor::~DeviceChangeMonitor() {
    UnregisterDeviceChangeWindow(this);
    if (m_thread.joinable()) {
        const std::uint64_t one = 1;
        (void)::write(m_stop.Get(), &one, sizeof one);
        m_thread.join();
    }
}

void DeviceChangeMonitor::Run() {
    pollfd fds[2] = {{m_events.Get(), POLLIN, 0}, {m_stop.Get(), POLLIN, 0}};
    for (;;) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (fds[1].revents != 0) return;
        if (fds[0].revents & POLLIN) {
            ReceivePending();
        } else if (fds[0].revents != 0) {
            return;  // the event source is gone
        }
    }
}

void DeviceChangeMonitor::ReceivePending() {
    // Larger than the kernel's event buffer plus the daemon's header.
    std::vector<std::uint8_t> buffer(16384);
    for (;;) {
        const ssize_t got = ::recv(m_events.Get(), buffer.data(), buffer.size(), MSG_DONTWAIT);
        if (got < 0) {
            if (errno == EINTR) continue;
            // Events were lost while we were slow: one of them may have been a hidraw node, so
            // the window is told to look again.
            if (errno == ENOBUFS) {
                PostMessage(m_window, WM_DEVICECHANGE, DBT_DEVNODES_CHANGED, 0);
                continue;
            }
            return;
        }
        const auto message = UeventMessage::Parse(std::span(buffer.data(), static_cast<std::size_t>(got)));
        if (!message) continue;
        if (const auto code = message->DeviceChangeCode()) PostMessage(m_window, WM_DEVICECHANGE, *code, 0);
    }
}

}  // namespace kv
