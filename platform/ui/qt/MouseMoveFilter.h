#pragma once
// Shows a dialog every mouse move over itself or any of its controls (disabled ones too) before
// the move is dispatched, as WM_MOUSEMOVE to its PreTranslateMessage; and the pointer leaving
// its window, as WM_MOUSELEAVE.

#include <QObject>

namespace kv::ui {

class MouseMoveFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace kv::ui
