#include "platform/ui/InputHold.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <vector>

#include "platform/system/WindowMessages.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/ModalRuntime.h"
#include "platform/ui/qt/WindowRegistry.h"

namespace kv {

namespace {

bool IsUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

// The widget of a top-level window of the program.
QWidget* WidgetOf(const QWindow* window) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->windowHandle() == window) return top;
    }
    return nullptr;
}

// Drops the user input meant for the held windows. Installed on the application while any hold
// lives; it sees events both where the window system hands them to a window and where that window
// hands them on to a control.
class HoldFilter final : public QObject {
public:
    void Add(QWidget* window) { m_windows.emplace_back(window); }
    void Remove(QWidget* window) {
        const auto at = std::find(m_windows.begin(), m_windows.end(), window);
        if (at != m_windows.end()) m_windows.erase(at);
    }
    bool Empty() const { return m_windows.empty(); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!IsUserInput(event->type())) return false;
        QWidget* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr) {
            const auto* window = qobject_cast<QWindow*>(watched);
            widget = window != nullptr ? WidgetOf(window) : nullptr;
        }
        if (widget == nullptr || !Held(widget)) return false;
        // A close request that is not taken must say so, or the window would close all the same.
        event->ignore();
        return true;
    }

private:
    // A held window or a control on it, or a menu that drops from its menu bar: such a menu is a
    // window of its own and belongs to the window its bar lies on.
    bool Held(const QWidget* widget) const {
        const QWidget* window = widget->window();
        while (qobject_cast<const QMenu*>(window) != nullptr && window->parentWidget() != nullptr) {
            window = window->parentWidget()->window();
        }
        return std::any_of(m_windows.begin(), m_windows.end(),
                           [window](const QPointer<QWidget>& held) { return held == window; });
    }

    std::vector<QPointer<QWidget>> m_windows;
};

HoldFilter& Filter() {
    static HoldFilter filter;
    return filter;
}

int g_holds = 0;

}  // namespace

InputHold::InputHold(CWnd& window) : m_window(window.m_hWnd), m_poster(GetMessagePoster()) {
    if (m_poster != nullptr) m_poster->HoldMessages();
    if (qApp == nullptr) return;
    if (g_holds++ == 0) qApp->installEventFilter(&Filter());
    Filter().Add(ui::WindowRegistry::Instance().Widget(m_window));
}

InputHold::~InputHold() {
    if (qApp != nullptr) {
        // What the user did while the thread was busy is still queued: handled now, with the
        // window still held, it is dropped.
        if (!ModalRuntime::Instance().Exiting()) QCoreApplication::processEvents(QEventLoop::AllEvents);
        Filter().Remove(ui::WindowRegistry::Instance().Widget(m_window));
        if (--g_holds == 0) qApp->removeEventFilter(&Filter());
    }
    if (m_poster != nullptr) m_poster->ReleaseMessages();
}

bool InputHold::Active() { return g_holds > 0; }

}  // namespace kv
