#pragma once
// The kernel's own device notices, read from its uevent netlink group (or from any datagram socket
// that carries the same messages, as tests hand in). They need no daemon, but they come before the
// device manager has set a new node's permissions.

#include <memory>
#include <string>

#include "platform/hid/UniqueFd.h"
#include "platform/system/DeviceEventSource.h"

namespace kv {

class KernelEventSource final : public DeviceEventSource {
public:
    // Reads the datagrams of `socket` (each one event, in the kernel's or the daemon's form).
    explicit KernelEventSource(UniqueFd socket) : m_socket(std::move(socket)) {}

    // The kernel's uevent group; nullptr with the reason when it cannot be opened.
    static std::unique_ptr<KernelEventSource> Open(std::string& error);

    int Descriptor() const override { return m_socket.Get(); }
    std::vector<WPARAM> TakeNotices() override;
    const char* Name() const override { return "kernel"; }

private:
    UniqueFd m_socket;
};

}  // namespace kv
