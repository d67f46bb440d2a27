#include "platform/ui/qt/EditWidget.h"

#include <QFocusEvent>

#include "platform/ui/UiTypes.h"
#include "platform/ui/qt/DialogWidget.h"

namespace kv::ui {

void EditWidget::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A menu that opens leaves the focus where it was, on the platform the dialogs were made for
    // as here: the edit has not been left, and its dialog is not told.
    if (event->reason() == Qt::PopupFocusReason) return;
    if (DialogWidget* d = DialogWidget::Of(this)) d->NotifyCommand(this, EN_KILLFOCUS);
}

}  // namespace kv::ui
