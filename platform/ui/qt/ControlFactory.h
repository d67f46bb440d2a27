#pragma once
// Makes the widget for one control of a dialog template.

#include <QWidget>

#include "res/DialogTemplate.h"

namespace kv::ui {

class DialogWidget;

QWidget* CreateControl(DialogWidget& dialog, QWidget* client, const res::ControlTemplate& t);

// The template id and kind stored on a control widget.
int ControlId(const QWidget* widget);
res::ControlKind ControlKindOf(const QWidget* widget);
bool IsControl(const QWidget* widget);

}  // namespace kv::ui
