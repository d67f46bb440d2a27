/*
 * Maps slider operations onto the QSlider that the window registry holds for m_hWnd. Each method
 * looks the widget up again, so once the handle names no QSlider, setters do nothing and getters
 * return 0. Range and position are changed with the slider's signals blocked, so changes made in
 * code send no notice; only user moves do. The line-size and page-size setters return the step
 * that was in force before the call.
 */
#include "platform/ui/CSliderCtrl.h"

#include <QSignalBlocker>
#include <QSlider>

#include "platform/ui/qt/WindowRegistry.h"

namespace kv {

namespace {
// dynamic_cast gives nullptr both when the registry returns no widget and when the widget is not a
// QSlider.
QSlider* W(HWND h) { return dynamic_cast<QSlider*>(ui::WindowRegistry::Instance().Widget(h)); }
}  // namespace

void CSliderCtrl::SetRange(int minimum, int maximum, BOOL redraw) {
    if (QSlider* s = W(m_hWnd)) {
        // QSlider::setRange clamps the current value, so a value can change here; for example,
        // position 50 under a new range 0..10 becomes 10. The blocker keeps that change from
        // emitting valueChanged.
        const QSignalBlocker block(s);
        s->setRange(minimum, maximum);
        // update only schedules a repaint; with redraw FALSE the widget still repaints whenever Qt
        // next paints it.
        if (redraw != FALSE) s->update();
    }
}

// The other bound is read back first: range 0..100 with SetRangeMin(20) becomes SetRange(20, 100).
// A minimum above the current maximum makes that minimum the only legal value, which is QSlider's
// rule.
void CSliderCtrl::SetRangeMin(int minimum, BOOL redraw) { SetRange(minimum, GetRangeMax(), redraw); }
void CSliderCtrl::SetRangeMax(int maximum, BOOL redraw) { SetRange(GetRangeMin(), maximum, redraw); }

int CSliderCtrl::GetRangeMin() const {
    QSlider* s = W(m_hWnd);
    // A missing slider reads as 0, which cannot be told apart from a real bound of 0.
    return s != nullptr ? s->minimum() : 0;
}

int CSliderCtrl::GetRangeMax() const {
    QSlider* s = W(m_hWnd);
    return s != nullptr ? s->maximum() : 0;
}

void CSliderCtrl::SetPos(int pos) {
    if (QSlider* s = W(m_hWnd)) {
        // setValue clamps the value into the range; with signals blocked, the new position reaches
        // no handler.
        const QSignalBlocker block(s);
        s->setValue(pos);
    }
}

int CSliderCtrl::GetPos() const {
    QSlider* s = W(m_hWnd);
    return s != nullptr ? s->value() : 0;
}

void CSliderCtrl::SetTicFreq(int frequency) {
    if (QSlider* s = W(m_hWnd)) s->setTickInterval(frequency);
}

int CSliderCtrl::SetLineSize(int size) {
    QSlider* s = W(m_hWnd);
    if (s == nullptr) return 0;
    // The old step is read before it is replaced; it is 0 when the slider is gone.
    const int old = s->singleStep();
    s->setSingleStep(size);
    return old;
}

int CSliderCtrl::GetLineSize() const {
    QSlider* s = W(m_hWnd);
    return s != nullptr ? s->singleStep() : 0;
}

int CSliderCtrl::SetPageSize(int size) {
    QSlider* s = W(m_hWnd);
    if (s == nullptr) return 0;
    const int old = s->pageStep();
    s->setPageStep(size);
    return old;
}

int CSliderCtrl::GetPageSize() const {
    QSlider* s = W(m_hWnd);
    return s != nullptr ? s->pageStep() : 0;
}

}  // namespace kv
