#include "platform/ui/qt/EditWidget.h"

#include "platform/ui/UiTypes.h"
#include "platform/ui/qt/DialogWidget.h"

namespace kv::ui {

void EditWidget::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (DialogWidget* d = DialogWidget::Of(this)) d->NotifyCommand(this, EN_KILLFOCUS);
}

}  // namespace kv::ui
