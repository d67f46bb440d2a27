/*
 * Finds the Qt widget behind the handle and acts on it only when it is of the needed kind. With no
 * widget or the wrong kind, getters report unchecked or null and setters change nothing.
 */
#include "platform/ui/CButton.h"

#include <QAbstractButton>

#include "platform/ui/qt/PushButtonWidget.h"
#include "platform/ui/qt/WindowRegistry.h"

namespace kv {

namespace {
QWidget* W(HWND h) { return ui::WindowRegistry::Instance().Widget(h); }
}  // namespace

void CButton::SetCheck(int check) {
    auto* b = dynamic_cast<QAbstractButton*>(W(m_hWnd));
    // Push buttons are skipped even when checkable, so only check boxes and radio buttons take a
    // check state.
    if (b == nullptr || dynamic_cast<ui::PushButtonWidget*>(b) != nullptr) return;
    // Any value other than BST_CHECKED, BST_INDETERMINATE included, clears the box.
    b->setChecked(check == BST_CHECKED);
}

int CButton::GetCheck() const {
    auto* b = dynamic_cast<QAbstractButton*>(W(m_hWnd));
    // A button that cannot be checked always reads as unchecked.
    if (b == nullptr || !b->isCheckable()) return BST_UNCHECKED;
    return b->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

HBITMAP CButton::SetBitmap(HBITMAP bitmap) {
    auto* b = dynamic_cast<ui::PushButtonWidget*>(W(m_hWnd));
    // The previous picture returned is the one the widget held; with no push-button widget,
    // nothing is set and null comes back.
    return b != nullptr ? b->SetImage(bitmap) : nullptr;
}

HBITMAP CButton::GetBitmap() const {
    auto* b = dynamic_cast<ui::PushButtonWidget*>(W(m_hWnd));
    return b != nullptr ? b->Image() : nullptr;
}

HICON CButton::SetIcon(HICON icon) {
    auto* b = dynamic_cast<ui::PushButtonWidget*>(W(m_hWnd));
    return b != nullptr ? b->SetIconImage(icon) : nullptr;
}

HICON CButton::GetIcon() const {
    auto* b = dynamic_cast<ui::PushButtonWidget*>(W(m_hWnd));
    return b != nullptr ? b->IconImage() : nullptr;
}

}  // namespace kv
