#pragma once
// A static control that keeps an off-screen picture of its own size and copies it to the screen
// in one piece. The scope strips of the panels draw on it.

#include "platform/ui/CBitmap.h"
#include "platform/ui/CBrush.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CFont.h"
#include "platform/ui/CPen.h"
#include "platform/ui/CStatic.h"

namespace kv {

class CBaseView : public CStatic {
public:
    CBaseView() = default;
    ~CBaseView() override;
    const char* GetRuntimeClassName() const override { return "CBaseView"; }

    // Takes over the dialog's static control `id` and makes a black picture of its client size.
    // 0 when the dialog has no static control of that id.
    virtual int Create(CWnd* dialog, int id);
    // Fills the picture black and moves the pen to the middle of the left edge.
    void Clear();
    // Shows the whole picture on the control.
    void CopyToScreen();

    // The picture as drawn so far (what the next CopyToScreen shows).
    const CBitmap& Picture() const { return m_Bitmap; }

protected:
    int Width() const { return m_rcClient.Width(); }
    int Height() const { return m_rcClient.Height(); }

    CDC m_MemDC;
    CBitmap m_Bitmap;
    CBrush m_BlackBrush{RGB(0, 0, 0)};
    CPen m_WhitePen{PS_SOLID, 0, RGB(255, 255, 255)};
    CFont m_LabelFont;
    RECT m_rcClient;
    CWnd* m_pParent = nullptr;
    CStatic* m_pStatic = nullptr;
};

}  // namespace kv
