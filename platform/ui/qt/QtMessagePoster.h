#pragma once
// Posting for real: any thread queues a message as a Qt event to a receiver on the UI thread,
// in order; delivery looks the window up again and drops the message when it has gone.

#include <QObject>

#include "platform/system/WindowMessages.h"

namespace kv::ui {

class QtMessagePoster final : public QObject, public MessagePoster {
public:
    QtMessagePoster();
    bool Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
              std::unique_ptr<MessagePayload> payload) override;

protected:
    bool event(QEvent* event) override;
};

}  // namespace kv::ui
