#include "platform/ui/qt/SliderWidget.h"

#include <QKeyEvent>
#include <QPalette>
#include <QStyleOptionSlider>
#include <QStylePainter>
#include <QWheelEvent>

#include "platform/ui/UiTypes.h"
#include "platform/ui/qt/DialogWidget.h"

namespace kv::ui {

SliderWidget::SliderWidget(QWidget* parent, Qt::Orientation orientation) : QSlider(orientation, parent) {
    if (orientation == Qt::Vertical) {
        // Minimum at the top, as the dialogs number their vertical sliders.
        setInvertedAppearance(true);
    }
    setTickPosition(QSlider::TicksBothSides);
    setTracking(true);
    connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) { OnAction(action); });
    connect(this, &QAbstractSlider::sliderReleased, this, [this]() {
        if (DialogWidget* d = DialogWidget::Of(this)) {
            d->NotifyScroll(this, TB_THUMBPOSITION, value());
            d->NotifyScroll(this, TB_ENDTRACK, value());
        }
    });
}

void SliderWidget::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    // A plain groove, as the dialogs' track bars have: a groove filled from the minimum would
    // read as the level on a volume slider whose minimum is full gain. The style fills it with
    // the highlight colour, so the groove is drawn without one...
    QStyleOptionSlider groove = opt;
    groove.subControls = QStyle::SC_SliderGroove;
    if (tickPosition() != NoTicks) groove.subControls |= QStyle::SC_SliderTickmarks;
    groove.palette.setColor(QPalette::Highlight, groove.palette.color(QPalette::Button));
    p.drawComplexControl(QStyle::CC_Slider, groove);
    // ...and the thumb with it, which the style outlines in that colour while the slider has the
    // keyboard focus, as it marks the other controls.
    opt.subControls = QStyle::SC_SliderHandle;
    p.drawComplexControl(QStyle::CC_Slider, opt);
}

void SliderWidget::keyPressEvent(QKeyEvent* event) {
    // The classic keys: Left/Up and Page Up toward the minimum, Right/Down and Page Down toward
    // the maximum, in both orientations.
    SliderAction action = SliderNoAction;
    switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up: action = SliderSingleStepSub; break;
        case Qt::Key_Right:
        case Qt::Key_Down: action = SliderSingleStepAdd; break;
        case Qt::Key_PageUp: action = SliderPageStepSub; break;
        case Qt::Key_PageDown: action = SliderPageStepAdd; break;
        case Qt::Key_Home: action = SliderToMinimum; break;
        case Qt::Key_End: action = SliderToMaximum; break;
        default: event->ignore(); return;
    }
    triggerAction(action);
    event->accept();
}

void SliderWidget::wheelEvent(QWheelEvent* event) {
    // One line per notch: rolling away from the user moves toward the minimum (the top of a
    // vertical slider), each notch a line step the dialog hears about.
    wheelRest_ += event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
    while (wheelRest_ >= 120) {
        wheelRest_ -= 120;
        triggerAction(SliderSingleStepSub);
    }
    while (wheelRest_ <= -120) {
        wheelRest_ += 120;
        triggerAction(SliderSingleStepAdd);
    }
    event->accept();
}

void SliderWidget::OnAction(int action) {
    // The action has moved sliderPosition() but not yet value(); apply it first so the handler
    // reads the new position, as it would after a step of the native control.
    setValue(sliderPosition());
    UINT code = TB_THUMBTRACK;
    bool endTrack = true;
    switch (action) {
        case SliderSingleStepAdd: code = TB_LINEDOWN; break;
        case SliderSingleStepSub: code = TB_LINEUP; break;
        case SliderPageStepAdd: code = TB_PAGEDOWN; break;
        case SliderPageStepSub: code = TB_PAGEUP; break;
        case SliderToMinimum: code = TB_TOP; break;
        case SliderToMaximum: code = TB_BOTTOM; break;
        case SliderMove: code = TB_THUMBTRACK; endTrack = false; break;
        default: return;
    }
    if (DialogWidget* d = DialogWidget::Of(this)) {
        d->NotifyScroll(this, code, value());
        if (endTrack) d->NotifyScroll(this, TB_ENDTRACK, value());
    }
}

}  // namespace kv::ui
