/*
 * Keeps four state pictures and pushes them to the bound push-button widget twice: when they are
 * loaded and when the button is attached. This way the pictures show whichever of the two happens
 * first.
 */
#include "platform/ui/CBitmapButton.h"

#include "platform/ui/Pictures.h"
#include "platform/ui/qt/PushButtonWidget.h"
#include "platform/ui/qt/WindowRegistry.h"

namespace kv {

BOOL CBitmapButton::LoadBitmaps(UINT up, UINT down, UINT focus, UINT disabled) {
    m_up = up != 0 ? LoadBitmap(up) : nullptr;
    m_down = down != 0 ? LoadBitmap(down) : nullptr;
    m_focus = focus != 0 ? LoadBitmap(focus) : nullptr;
    m_disabled = disabled != 0 ? LoadBitmap(disabled) : nullptr;
    Apply();
    // Success depends only on the up picture; missing pictures for other states are allowed.
    return m_up != nullptr ? TRUE : FALSE;
}

void CBitmapButton::PostAttach() { Apply(); }

void CBitmapButton::Apply() {
    // Before binding no widget is found and nothing happens; PostAttach applies the pictures
    // later.
    if (auto* b = dynamic_cast<ui::PushButtonWidget*>(ui::WindowRegistry::Instance().Widget(m_hWnd))) {
        b->SetStateBitmaps(m_up, m_down, m_focus, m_disabled);
    }
}

}  // namespace kv
