#pragma once
// Sends datagrams to a local (Unix domain) socket of another program on this machine, without ever
// blocking the sender: a receiver that is gone or slow loses the datagram, the sender goes on.

#include <cstdint>
#include <span>
#include <string>

namespace kv {

class LocalDatagramSender {
public:
    LocalDatagramSender() = default;
    ~LocalDatagramSender();
    LocalDatagramSender(const LocalDatagramSender&) = delete;
    LocalDatagramSender& operator=(const LocalDatagramSender&) = delete;

    // True when a receiver is bound at path now; later sends go to it.
    bool Connect(const std::string& path);
    void Disconnect();
    bool Connected() const { return m_fd >= 0; }
    // Sends one datagram; errors are dropped.
    void Send(std::span<const uint8_t> datagram);

private:
    int m_fd = -1;
};

}  // namespace kv
