/*
 * Holds at most one connected, non-blocking Unix datagram socket. Connect closes any earlier
 * socket, checks the path, checks that a file exists there, and then connects. Send writes through
 * that socket, drops every error, and does nothing while unconnected.
 */
#include "platform/system/LocalDatagramSender.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace kv {

LocalDatagramSender::~LocalDatagramSender() { Disconnect(); }

void LocalDatagramSender::Disconnect() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

bool LocalDatagramSender::Connect(const std::string& path) {
    Disconnect();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path must be one byte shorter than sun_path, so that the last byte of the zeroed address
    // stays its terminating zero.
    if (path.empty() || path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.data(), path.size());
    // Nobody listening is the usual case; finding that out needs no socket.
    if (::access(path.c_str(), F_OK) != 0) return false;

    const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    // Connecting a datagram socket only fixes its destination. It fails when the file is there but
    // no receiver is bound to it, and the descriptor is then closed again.
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

void LocalDatagramSender::Send(std::span<const uint8_t> datagram) {
    if (m_fd < 0) return;
    (void)::send(m_fd, datagram.data(), datagram.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
}

}  // namespace kv
