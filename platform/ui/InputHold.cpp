#include "platform/ui/InputHold.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalBlocker>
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

bool IsUserInput(const QEvent& event) {
    switch (event.type()) {
    case QEvent::MouseMove:
        // A move with a button held drags; the pointer merely passing still shows the tips.
        return static_cast<const QMouseEvent&>(event).buttons() != Qt::NoButton;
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
        if (!IsUserInput(*event)) return false;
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

// Ends the press the user began on the window before it was held: the window gets the button
// let go far off, so the control that took the press (a slider's thumb, a button, a clickable
// picture) lets go without a click and the rest of the drag has no control to go to. A button
// held down by its key is let up. What the controls say as they let go (a slider's end of track)
// does not reach the dialog: the press takes no effect inside the work that holds the window.
void EndPressOn(QWidget* window) {
    QWindow* handle = window->windowHandle();
    // A menu that is up takes the pointer itself; its items are held with the window.
    if (handle == nullptr || QApplication::activePopupWidget() != nullptr) return;
    const QList<QWidget*> controls = window->findChildren<QWidget*>();
    std::vector<QSignalBlocker> quiet;
    quiet.reserve(static_cast<std::size_t>(controls.size()));
    for (QWidget* control : controls) quiet.emplace_back(control);
    const QPointF away(-32000.0, -32000.0);
    QMouseEvent release(QEvent::MouseButtonRelease, away, away, handle->mapToGlobal(away), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(handle, &release);
    for (QWidget* control : controls) {
        if (auto* button = qobject_cast<QAbstractButton*>(control); button != nullptr && button->isDown()) {
            button->setDown(false);
        }
    }
}

int g_holds = 0;

}  // namespace

InputHold::InputHold(CWnd& window) : m_window(window.m_hWnd), m_poster(GetMessagePoster()) {
    if (m_poster != nullptr) m_poster->HoldMessages();
    if (qApp == nullptr) return;
    QWidget* held = ui::WindowRegistry::Instance().Widget(m_window);
    if (held != nullptr) EndPressOn(held);
    if (g_holds++ == 0) qApp->installEventFilter(&Filter());
    Filter().Add(held);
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
