#pragma once
// A small drawing surface in the classic style: select a pen, brush or font, then draw lines,
// rectangles and text; copy one surface's picture onto another. A CDC draws on an off-screen
// bitmap (CreateCompatibleDC + SelectObject of a CBitmap), inside a control's paint delegate, or
// on a dialog's overlay (CWnd::GetDC).

#include <memory>
#include <string>

#include "platform/ui/CBrush.h"
#include "platform/ui/CPen.h"
#include "platform/ui/UiTypes.h"

namespace kv {

class CBitmap;
class CFont;

constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr UINT EDGE_ETCHED = 0x0006;
constexpr UINT EDGE_SUNKEN = 0x000A;
constexpr UINT EDGE_RAISED = 0x0005;
constexpr UINT BF_RECT = 0x000F;

class CDC {
public:
    CDC();
    ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // A memory surface: select a CBitmap into it to draw on that bitmap.
    BOOL CreateCompatibleDC(CDC* other);
    BOOL DeleteDC();

    CBitmap* SelectObject(CBitmap* bitmap);
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);

    COLORREF SetTextColor(COLORREF color);
    COLORREF SetBkColor(COLORREF color);
    int SetBkMode(int mode);

    POINT MoveTo(int x, int y);
    BOOL LineTo(int x, int y);
    BOOL Polyline(const POINT* points, int count);
    BOOL Rectangle(int left, int top, int right, int bottom);
    void FillRect(const RECT* rect, CBrush* brush);
    void FillSolidRect(const RECT* rect, COLORREF color);
    BOOL DrawEdge(RECT* rect, UINT edge, UINT flags);
    BOOL TextOut(int x, int y, const std::string& text);
    SIZE GetTextExtent(const std::string& text) const;
    // Copies width × height pixels of `source` at (sx, sy) to (x, y).
    BOOL BitBlt(int x, int y, int width, int height, CDC* source, int sx, int sy, DWORD rop = SRCCOPY);

    struct Impl;
    Impl* GetImpl() const { return m_impl.get(); }

private:
    std::unique_ptr<Impl> m_impl;
};

}  // namespace kv
