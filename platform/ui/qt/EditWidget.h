#pragma once
// A one-line edit that tells the dialog when it loses the keyboard focus.

#include <QLineEdit>

namespace kv::ui {

class EditWidget final : public QLineEdit {
public:
    explicit EditWidget(QWidget* parent) : QLineEdit(parent) {}

protected:
    void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace kv::ui
