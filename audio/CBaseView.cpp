/*
 * Sets up the off-screen picture of a scope strip and shows it. Create binds the view to a
 * dialog's static control and readies a memory DC with a black fill, a white pen and a yellow,
 * transparent-backed label font. Clear and the drawing of derived views work on that picture, and
 * CopyToScreen hands it to the control.
 */
#include "audio/CBaseView.h"

namespace kv {

namespace {
constexpr BYTE kOutTtOnlyPrecis = 7;  // a TrueType face only: the labels must scale cleanly
}

CBaseView::~CBaseView() {
    // The font is deselected before the DC and the font are deleted, because GDI must not delete
    // an object that is still selected into a DC.
    m_MemDC.SelectObject(static_cast<CFont*>(nullptr));
    m_MemDC.DeleteDC();
    m_LabelFont.DeleteObject();
}

int CBaseView::Create(CWnd* dialog, int id) {
    if (dialog == nullptr) return 0;
    auto* control = dynamic_cast<CStatic*>(dialog->GetDlgItem(id));
    if (control == nullptr) return 0;
    if (!Attach(control->GetSafeHwnd())) return 0;
    m_pParent = dialog;
    // m_pStatic is set only here, so CopyToScreen does nothing on a view whose Create returned
    // before this line.
    m_pStatic = this;
    GetClientRect(&m_rcClient);

    // A zero-sized control still gets a (1 × 1) picture so every drawing call has a target.
    if (!m_Bitmap.CreateBitmap(m_rcClient.Width() > 0 ? m_rcClient.Width() : 1,
                               m_rcClient.Height() > 0 ? m_rcClient.Height() : 1)) {
        return 0;
    }
    m_MemDC.CreateCompatibleDC(nullptr);
    m_MemDC.SelectObject(&m_Bitmap);
    m_LabelFont.CreateFont(12, 0, 0, 0, 900, TRUE, FALSE, FALSE, 0, kOutTtOnlyPrecis, 0, 0, 0, "Tahoma");

    m_MemDC.SelectObject(&m_BlackBrush);
    m_MemDC.SelectObject(&m_WhitePen);
    m_MemDC.SelectObject(&m_LabelFont);
    m_MemDC.SetBkMode(TRANSPARENT);
    m_MemDC.SetBkColor(RGB(0, 0, 0));
    m_MemDC.SetTextColor(RGB(255, 255, 0));
    m_MemDC.FillRect(&m_rcClient, &m_BlackBrush);
    return 1;
}

void CBaseView::Clear() {
    m_MemDC.FillRect(&m_rcClient, &m_BlackBrush);
    m_MemDC.MoveTo(0, Height() / 2);
}

void CBaseView::CopyToScreen() {
    if (m_pStatic != nullptr) m_pStatic->ShowPicture(m_Bitmap);
}

}  // namespace kv
