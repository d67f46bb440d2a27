/*
 * Widens the check box's hit area to its whole rectangle, so any click inside toggles it.
 */
#include "platform/ui/qt/CheckBoxWidget.h"

namespace kv::ui {

CheckBoxWidget::CheckBoxWidget(const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {}

bool CheckBoxWidget::hitButton(const QPoint& pos) const { return rect().contains(pos); }

}  // namespace kv::ui
