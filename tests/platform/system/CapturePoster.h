#pragma once
// Stands in for the dialog layer's message queue: records every posted message, and lets a test
// wait (bounded) until the messages it expects from another thread have arrived.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "platform/system/WindowMessages.h"

namespace kv {

struct PostedMessage {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const PostedMessage&) const = default;
};

class CapturePoster : public MessagePoster {
public:
    CapturePoster() { SetMessagePoster(this); }
    ~CapturePoster() override { SetMessagePoster(nullptr); }

    bool Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
              std::unique_ptr<MessagePayload>) override {
        {
            std::lock_guard lock(m_mutex);
            m_posted.push_back({window, message, wParam, lParam});
        }
        m_changed.notify_all();
        return true;
    }

    // The lParams posted to one window, in order.
    std::vector<LPARAM> CodesFor(HWND window) const {
        std::lock_guard lock(m_mutex);
        std::vector<LPARAM> codes;
        for (const PostedMessage& m : m_posted) {
            if (m.window == window) codes.push_back(m.lParam);
        }
        return codes;
    }

    std::vector<PostedMessage> All() const {
        std::lock_guard lock(m_mutex);
        return m_posted;
    }

    // True once the window has received at least `count` messages; gives up after a bound that
    // only a broken build ever reaches.
    bool WaitFor(HWND window, std::size_t count) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(10), [&] {
            std::size_t n = 0;
            for (const PostedMessage& m : m_posted) n += m.window == window ? 1 : 0;
            return n >= count;
        });
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<PostedMessage> m_posted;
};

inline HWND FakeWindow(std::uintptr_t n) { return reinterpret_cast<HWND>(n); }

}  // namespace kv
