#pragma once
// Posting for real: any thread queues a message here, and a Qt event to this receiver on the UI
// thread hands over the oldest one waiting; delivery looks the window up again and drops the
// message when it has gone. While messages are held, the events come and go and the messages
// stay; after the last hold one event is owed for each of them, and they still come oldest first.

#include <QObject>
#include <deque>
#include <memory>
#include <mutex>

#include "platform/system/WindowMessages.h"

namespace kv::ui {

class QtMessagePoster final : public QObject, public MessagePoster {
public:
    QtMessagePoster();
    bool Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
              std::unique_ptr<MessagePayload> payload) override;
    void HoldMessages() override;
    void ReleaseMessages() override;

protected:
    bool event(QEvent* event) override;

private:
    struct Message {
        HWND window;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        std::unique_ptr<MessagePayload> payload;
    };

    void PostWakeUp();

    std::mutex m_mutex;
    std::deque<Message> m_waiting;  // posted and not yet handled, oldest first (under m_mutex)
    int m_holds = 0;                // UI thread only
    std::size_t m_owed = 0;         // events that came during a hold and handed nothing over
};

}  // namespace kv::ui
