#include "platform/ui/qt/RadioWidget.h"

#include "platform/ui/qt/DialogWidget.h"

namespace kv::ui {

RadioWidget::RadioWidget(QWidget* parent) : QRadioButton(parent) { setAutoExclusive(false); }

void RadioWidget::nextCheckState() {
    setChecked(true);
    if (DialogWidget* d = DialogWidget::Of(this)) {
        for (QWidget* w : d->RadioGroup(this)) {
            if (auto* r = dynamic_cast<RadioWidget*>(w); r != nullptr && r != this) r->setChecked(false);
        }
    }
}

bool RadioWidget::hitButton(const QPoint& pos) const { return rect().contains(pos); }

}  // namespace kv::ui
