#pragma once
// The text of a control, whatever kind of widget stands for it.

#include <QString>
#include <QWidget>

namespace kv::ui {

void SetControlText(QWidget* control, const QString& text);
QString ControlText(const QWidget* control);

}  // namespace kv::ui
