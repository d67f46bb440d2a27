#pragma once
// A check box that takes a click anywhere in its rectangle, as the dialogs' check boxes always
// have; Qt on its own only reacts on the box and the caption's text.

#include <QCheckBox>

namespace kv::ui {

class CheckBoxWidget final : public QCheckBox {
public:
    CheckBoxWidget(const QString& caption, QWidget* parent);

protected:
    bool hitButton(const QPoint& pos) const override;
};

}  // namespace kv::ui
