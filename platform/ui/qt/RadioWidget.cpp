/*
 * Gives radio buttons the dialog's grouping instead of Qt's. Auto-exclusivity is off, and the
 * owning DialogWidget's RadioGroup decides which buttons belong together. A user click runs
 * nextCheckState, which checks this button and unchecks every other RadioWidget of the group.
 * Arrow keys step through the same group and click the radio they land on, so they take that same
 * path.
 */
#include "platform/ui/qt/RadioWidget.h"

#include <QKeyEvent>
#include <algorithm>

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

void RadioWidget::keyPressEvent(QKeyEvent* event) {
    int step = 0;
    switch (event->key()) {
        case Qt::Key_Down:
        case Qt::Key_Right: step = 1; break;
        case Qt::Key_Up:
        case Qt::Key_Left: step = -1; break;
        default: QRadioButton::keyPressEvent(event); return;
    }
    DialogWidget* d = DialogWidget::Of(this);
    if (d == nullptr) return;
    const std::vector<QWidget*> group = d->RadioGroup(this);
    const auto self = std::find(group.begin(), group.end(), this);
    if (self == group.end()) return;
    const auto n = static_cast<std::ptrdiff_t>(group.size());
    std::ptrdiff_t at = self - group.begin();
    // The loop makes at most n-1 tries. If no other radio is visible and enabled, focus and check
    // stay as they are.
    for (std::ptrdiff_t tried = 1; tried < n; ++tried) {
        // Adding n before % keeps the index non-negative. For example, at 0 with step -1 and n 4,
        // the index is (0-1+4)%4 = 3, the last member.
        at = (at + step + n) % n;
        auto* r = dynamic_cast<RadioWidget*>(group[static_cast<std::size_t>(at)]);
        if (r == nullptr || !r->isVisibleTo(d) || !r->isEnabled()) continue;
        r->setFocus(Qt::TabFocusReason);
        r->click();
        return;
    }
}

}  // namespace kv::ui
