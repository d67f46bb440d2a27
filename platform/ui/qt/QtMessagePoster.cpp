#include "platform/ui/qt/QtMessagePoster.h"

#include <QCoreApplication>
#include <QEvent>

#include "platform/ui/CWnd.h"
#include "platform/ui/InputHold.h"
#include "platform/ui/qt/WindowRegistry.h"

namespace kv::ui {

namespace {

const QEvent::Type kPostedType = static_cast<QEvent::Type>(QEvent::registerEventType());

class PostedMessageEvent final : public QEvent {
public:
    PostedMessageEvent(HWND w, UINT m, WPARAM wp, LPARAM lp, std::unique_ptr<MessagePayload> p)
        : QEvent(kPostedType), window(w), message(m), wParam(wp), lParam(lp), payload(std::move(p)) {}
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    std::unique_ptr<MessagePayload> payload;
};

}  // namespace

QtMessagePoster::QtMessagePoster() = default;

bool QtMessagePoster::Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                           std::unique_ptr<MessagePayload> payload) {
    if (!WindowRegistry::Instance().IsLive(window)) return false;
    QCoreApplication::postEvent(this, new PostedMessageEvent(window, message, wParam, lParam, std::move(payload)));
    return true;
}

void QtMessagePoster::PostHeldMessages() {
    std::vector<std::unique_ptr<QEvent>> held = std::move(m_held);
    m_held.clear();
    for (std::unique_ptr<QEvent>& e : held) QCoreApplication::postEvent(this, e.release());
}

bool QtMessagePoster::event(QEvent* event) {
    if (event->type() != kPostedType) return QObject::event(event);
    auto* e = static_cast<PostedMessageEvent*>(event);
    if (InputHold::Active()) {
        // A device change or a run's report is handled after the operation, not inside it.
        m_held.push_back(
            std::make_unique<PostedMessageEvent>(e->window, e->message, e->wParam, e->lParam, std::move(e->payload)));
        return true;
    }
    CWnd* target = WindowRegistry::Instance().Permanent(e->window);
    if (target != nullptr) {
        LRESULT result = 0;
        target->Dispatch(e->message, e->wParam, e->lParam, e->payload, result);
    }
    return true;
}

}  // namespace kv::ui
