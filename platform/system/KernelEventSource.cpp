#include "platform/system/KernelEventSource.h"

#include <linux/netlink.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>

#include "platform/system/DeviceChangeNotice.h"
#include "platform/system/UeventMessage.h"

namespace kv {

namespace {
// The kernel's own multicast group of the uevent family; the device manager daemon uses group 2.
constexpr unsigned kKernelGroup = 1;
}  // namespace

std::unique_ptr<KernelEventSource> KernelEventSource::Open(std::string& error) {
    UniqueFd fd(::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_KOBJECT_UEVENT));
    if (!fd.Valid()) {
        error = std::string("cannot open the kernel's device events: ") + std::strerror(errno);
        return nullptr;
    }
    sockaddr_nl address{};
    address.nl_family = AF_NETLINK;
    address.nl_groups = kKernelGroup;
    if (::bind(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        error = std::string("cannot listen to the kernel's device events: ") + std::strerror(errno);
        return nullptr;
    }
    return std::make_unique<KernelEventSource>(std::move(fd));
}

std::vector<WPARAM> KernelEventSource::TakeNotices() {
    std::vector<WPARAM> notices;
    // Larger than the kernel's event buffer plus the daemon's header.
    std::vector<std::uint8_t> buffer(16384);
    for (;;) {
        const ssize_t got = ::recv(m_socket.Get(), buffer.data(), buffer.size(), MSG_DONTWAIT);
        if (got < 0) {
            if (errno == EINTR) continue;
            // Events were lost while we were slow: one of them may have been a hidraw node, so
            // the window is told to look again.
            if (errno == ENOBUFS) {
                notices.push_back(DBT_DEVNODES_CHANGED);
                continue;
            }
            return notices;
        }
        const auto message = UeventMessage::Parse(std::span(buffer.data(), static_cast<std::size_t>(got)));
        if (!message) continue;
        if (const auto code = message->DeviceChangeCode()) notices.push_back(*code);
    }
}

}  // namespace kv
