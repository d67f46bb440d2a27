#pragma once
// A slider that numbers its positions as the dialogs expect: vertical sliders have position 0
// at the top. Every user step notifies the dialog (WM_VSCROLL / WM_HSCROLL with the step's code
// and the new position); positions set in code notify nothing.

#include <QSlider>

namespace kv::ui {

class SliderWidget final : public QSlider {
public:
    SliderWidget(QWidget* parent, Qt::Orientation orientation);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void OnAction(int action);
    int wheelRest_ = 0;
};

}  // namespace kv::ui
