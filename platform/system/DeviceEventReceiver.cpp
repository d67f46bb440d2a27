#include "platform/system/DeviceEventReceiver.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/system/DeviceEventBroadcast.h"
#include "platform/system/DeviceEventDatagram.h"
#include "platform/system/InstanceSocketFolder.h"

namespace kv {

namespace {
std::atomic<unsigned> g_nextReceiver{0};
}

DeviceEventReceiver::DeviceEventReceiver(HWND window, const std::string& folder) : m_window(window) {
    if (Open(folder)) m_thread = std::thread([this] { Run(); });
    RegisterOwnDeviceEventWindow(this, m_window, m_path);
}

DeviceEventReceiver::~DeviceEventReceiver() {
    UnregisterOwnDeviceEventWindow(this);
    if (m_thread.joinable()) {
        const std::uint64_t one = 1;
        (void)::write(m_stop.Get(), &one, sizeof one);
        m_thread.join();
    }
    if (m_socket.Valid()) {
        ::unlink(m_path.c_str());
        // The folder goes with the last instance's socket: nothing of the tool's stays in a
        // runtime or temporary folder after it. With other instances still there it stays.
        ::rmdir(m_folder.c_str());
    }
}

bool DeviceEventReceiver::Open(const std::string& folder) {
    if (!PrepareInstanceSocketFolder(folder, m_error)) return false;
    RemoveStaleInstanceSockets(folder);

    UniqueFd socket(::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    UniqueFd stop(::eventfd(0, EFD_CLOEXEC));
    if (!socket.Valid() || !stop.Valid()) {
        m_error = std::string("cannot create a socket: ") + std::strerror(errno);
        return false;
    }
    // The kernel then stamps every datagram with its sender, so codes from other users can be
    // refused even if they got past the folder.
    const int on = 1;
    if (::setsockopt(socket.Get(), SOL_SOCKET, SO_PASSCRED, &on, sizeof on) != 0) {
        m_error = std::string("cannot ask for sender credentials: ") + std::strerror(errno);
        return false;
    }

    // Named after the process; a live socket of the same name (a process of another pid
    // namespace sharing the folder) makes us take the next number.
    std::string path;
    for (int attempt = 0;; ++attempt) {
        path = folder + "/" + std::to_string(::getpid()) + "-" + std::to_string(g_nextReceiver.fetch_add(1)) +
               ".sock";
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (path.size() >= sizeof address.sun_path) {
            m_error = "the socket path is too long: " + path;
            return false;
        }
        std::memcpy(address.sun_path, path.data(), path.size());
        // A file of that name left by an earlier process with our id that crashed.
        if (IsStaleInstanceSocket(path)) ::unlink(path.c_str());
        if (::bind(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) break;
        // Another instance that ended just now took the empty folder with it: made again.
        if (errno == ENOENT && attempt < 15 && PrepareInstanceSocketFolder(folder, m_error)) continue;
        if (errno != EADDRINUSE || attempt == 15) {
            m_error = "cannot bind " + path + ": " + std::strerror(errno);
            return false;
        }
    }
    m_path = path;
    m_folder = folder;
    m_socket = std::move(socket);
    m_stop = std::move(stop);
    return true;
}

void DeviceEventReceiver::Run() {
    pollfd fds[2] = {{m_socket.Get(), POLLIN, 0}, {m_stop.Get(), POLLIN, 0}};
    for (;;) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (fds[1].revents != 0) return;
        if (fds[0].revents & POLLIN) ReceivePending();
        if (fds[0].revents & (POLLERR | POLLNVAL)) return;
    }
}

void DeviceEventReceiver::ReceivePending() {
    for (;;) {
        // Room for one datagram plus a byte, so that an overlong one shows as such.
        std::uint8_t bytes[DeviceEventDatagram::kSize + 1];
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(ucred))];
        iovec io{bytes, sizeof bytes};
        msghdr message{};
        message.msg_iov = &io;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        const ssize_t got = ::recvmsg(m_socket.Get(), &message, MSG_DONTWAIT | MSG_CMSG_CLOEXEC);
        if (got < 0) {
            if (errno == EINTR) continue;
            return;
        }
        bool sameUser = false;
        for (cmsghdr* c = CMSG_FIRSTHDR(&message); c != nullptr; c = CMSG_NXTHDR(&message, c)) {
            if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_CREDENTIALS &&
                c->cmsg_len >= CMSG_LEN(sizeof(ucred))) {
                ucred sender{};
                std::memcpy(&sender, CMSG_DATA(c), sizeof sender);
                sameUser = sender.uid == ::geteuid();
            }
        }
        if (!sameUser || (message.msg_flags & MSG_TRUNC) != 0) continue;
        const auto code = DeviceEventDatagram::Decode(std::span(bytes, static_cast<std::size_t>(got)));
        if (code) PostMessage(m_window, WM_DEVICE_EVENT, 0, static_cast<LPARAM>(*code));
    }
}

}  // namespace kv
