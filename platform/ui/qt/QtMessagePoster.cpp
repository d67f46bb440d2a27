/*
 * Post queues a message under the mutex from any thread and posts one wake-up event for it. Each
 * wake-up on the UI thread takes the oldest message and dispatches it if the window is still
 * registered. During a hold, wake-ups are counted instead of served and reposted on the last
 * release.
 */
#include "platform/ui/qt/QtMessagePoster.h"

#include <QCoreApplication>
#include <QEvent>

#include "platform/ui/CWnd.h"
#include "platform/ui/qt/WindowRegistry.h"

namespace kv::ui {

namespace {

const QEvent::Type kWakeUpType = static_cast<QEvent::Type>(QEvent::registerEventType());

}  // namespace

QtMessagePoster::QtMessagePoster() = default;

void QtMessagePoster::PostWakeUp() { QCoreApplication::postEvent(this, new QEvent(kWakeUpType)); }

bool QtMessagePoster::Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                           std::unique_ptr<MessagePayload> payload) {
    // A window that is not live is refused: nothing is queued and false is returned.
    if (!WindowRegistry::Instance().IsLive(window)) return false;
    {
        const std::lock_guard lock(m_mutex);
        m_waiting.push_back(Message{window, message, wParam, lParam, std::move(payload)});
    }
    PostWakeUp();
    return true;
}

void QtMessagePoster::HoldMessages() { ++m_holds; }

void QtMessagePoster::ReleaseMessages() {
    // A release without a hold is ignored; only the one that brings the count to zero reposts.
    if (m_holds == 0 || --m_holds > 0) return;
    for (; m_owed > 0; --m_owed) PostWakeUp();
}

bool QtMessagePoster::event(QEvent* event) {
    if (event->type() != kWakeUpType) return QObject::event(event);
    if (m_holds > 0) {
        ++m_owed;
        return true;
    }
    Message m{};
    {
        const std::lock_guard lock(m_mutex);
        if (m_waiting.empty()) return true;
        m = std::move(m_waiting.front());
        m_waiting.pop_front();
    }
    // The handler may run a loop of its own (a box); the events that come meanwhile hand over
    // the messages after this one.
    CWnd* target = WindowRegistry::Instance().Permanent(m.window);
    // If the window went after Post, the message and its payload are dropped with m.
    if (target != nullptr) {
        LRESULT result = 0;
        target->Dispatch(m.message, m.wParam, m.lParam, m.payload, result);
    }
    return true;
}

}  // namespace kv::ui
