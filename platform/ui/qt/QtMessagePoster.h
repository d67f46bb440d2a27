#pragma once
// Posting for real: any thread queues a message as a Qt event to a receiver on the UI thread,
// in order; delivery looks the window up again and drops the message when it has gone. While a
// long operation holds its window, messages wait until it has ended.

#include <QObject>
#include <memory>
#include <vector>

#include "platform/system/WindowMessages.h"

namespace kv::ui {

class QtMessagePoster final : public QObject, public MessagePoster {
public:
    QtMessagePoster();
    bool Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
              std::unique_ptr<MessagePayload> payload) override;
    // While a window is held (InputHold), the messages that come due are kept back; this posts
    // them again, in the order they came.
    void PostHeldMessages();

protected:
    bool event(QEvent* event) override;

private:
    std::vector<std::unique_ptr<QEvent>> m_held;
};

}  // namespace kv::ui
