/*
 * Maps progress calls onto the QProgressBar found through the window registry; each call gives 0
 * or the default colour when the handle has no bar. The bar colour goes into the palette's
 * Highlight role for drawing and is also stored as the widget property "kvBarColor", which
 * GetBarColor reads back.
 */
#include "platform/ui/CProgressCtrl.h"

#include <QProgressBar>
#include <QVariant>
#include <algorithm>

#include "platform/ui/qt/DCImpl.h"
#include "platform/ui/qt/WindowRegistry.h"

namespace kv {

namespace {
QProgressBar* W(HWND h) { return dynamic_cast<QProgressBar*>(ui::WindowRegistry::Instance().Widget(h)); }
constexpr COLORREF kDefaultBar = RGB(6, 176, 37);
}  // namespace

void CProgressCtrl::SetRange32(int lower, int upper) {
    if (QProgressBar* p = W(m_hWnd)) {
        // Like the native bar, a range whose ends meet still has room for one step.
        p->setRange(lower, std::max(upper, lower));
    }
}

void CProgressCtrl::GetRange(int& lower, int& upper) const {
    QProgressBar* p = W(m_hWnd);
    lower = p != nullptr ? p->minimum() : 0;
    upper = p != nullptr ? p->maximum() : 0;
}

int CProgressCtrl::SetPos(int pos) {
    QProgressBar* p = W(m_hWnd);
    if (p == nullptr) return 0;
    // A QProgressBar with no value yet reports minimum() - 1, so max turns that into the minimum.
    const int old = std::max(p->value(), p->minimum());
    // Positions are clamped into the range: with 0..100, a pos of 150 is stored as 100.
    p->setValue(std::clamp(pos, p->minimum(), p->maximum()));
    return old;
}

int CProgressCtrl::GetPos() const {
    QProgressBar* p = W(m_hWnd);
    return p != nullptr ? std::max(p->value(), p->minimum()) : 0;
}

COLORREF CProgressCtrl::SetBarColor(COLORREF color) {
    QProgressBar* p = W(m_hWnd);
    if (p == nullptr) return kDefaultBar;
    const COLORREF old = GetBarColor();
    QPalette pal = p->palette();
    pal.setColor(QPalette::Highlight, ui::ToQColor(color));
    p->setPalette(pal);
    p->setProperty("kvBarColor", QVariant::fromValue<uint>(color));
    return old;
}

COLORREF CProgressCtrl::GetBarColor() const {
    QProgressBar* p = W(m_hWnd);
    if (p == nullptr) return kDefaultBar;
    const QVariant v = p->property("kvBarColor");
    // A bar never given a colour reports kDefaultBar.
    return v.isValid() ? v.toUInt() : kDefaultBar;
}

}  // namespace kv
