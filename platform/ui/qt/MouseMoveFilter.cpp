/*
 * Turns Qt's leave and mouse-move events on a dialog's widgets into WM_MOUSELEAVE and WM_MOUSEMOVE
 * messages for the owner's PreTranslateMessage. A move is addressed to the nearest widget with a
 * registered handle, with its position carried into that widget's coordinates. Only a move the
 * owner reports as handled is swallowed; a leave always goes on to Qt.
 */
#include "platform/ui/qt/MouseMoveFilter.h"

#include <QMouseEvent>
#include <QWidget>

#include "platform/ui/CDialog.h"
#include "platform/ui/qt/DialogWidget.h"
#include "platform/ui/qt/WindowRegistry.h"

namespace kv::ui {

bool MouseMoveFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Leave && watched->isWidgetType()) {
        // Only the dialog's own window: moving onto one of its controls is no leaving.
        auto* dialog = dynamic_cast<DialogWidget*>(watched);
        if (dialog == nullptr || dialog->Owner() == nullptr) return false;
        MSG msg;
        msg.hwnd = WindowRegistry::Handle(dialog);
        msg.message = WM_MOUSELEAVE;
        msg.lParam = 0;
        msg.time = 0;
        msg.pt = POINT{0, 0};
        dialog->Owner()->PreTranslateMessage(&msg);
        return false;
    }
    if (event->type() != QEvent::MouseMove || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    DialogWidget* dialog = DialogWidget::Of(widget);
    if (dialog == nullptr || dialog->Owner() == nullptr) return false;
    auto* me = static_cast<QMouseEvent*>(event);
    // The message names the nearest window that has a handle (a control or the dialog).
    QWidget* target = widget;
    QPoint local = me->position().toPoint();
    // Each step up converts the point into the parent's coordinates, e.g. (5,3) in a child placed
    // at (10,20) becomes (15,23).
    while (target != nullptr && WindowRegistry::Handle(target) == nullptr) {
        local = target->mapToParent(local);
        target = target->parentWidget();
    }
    if (target == nullptr) return false;
    // On the dialog itself the point is made relative to its client area.
    if (target == dialog) local = dialog->Client()->mapFrom(dialog, local);
    MSG msg;
    msg.hwnd = WindowRegistry::Handle(target);
    msg.message = WM_MOUSEMOVE;
    msg.lParam = MAKELPARAM(local.x(), local.y());
    msg.time = static_cast<DWORD>(me->timestamp());
    const QPoint global = me->globalPosition().toPoint();
    msg.pt = POINT{global.x(), global.y()};
    // Returning true keeps Qt from delivering the move.
    return dialog->Owner()->PreTranslateMessage(&msg) != FALSE;
}

}  // namespace kv::ui
