#pragma once
// A small drawing surface in the classic style: select a pen, brush or font, then draw lines,
// rectangles and text; copy one surface's picture onto another. A CDC draws on an off-screen
// bitmap (CreateCompatibleDC + SelectObject of a CBitmap), inside a control's paint delegate, or
// on a dialog's overlay (CWnd::GetDC).

#include <memory>
#include <string>

#include "platform/ui/UiTypes.h"

namespace kv {

class CBitmap;
class CFont;

constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr UINT EDGE_ETCHED = 0x0006;
constexpr UINT EDGE_SUNKEN = 0x000A;
constexpr UINT EDGE_RAISED = 0x0005;
constexpr UINT BF_RECT = 0x000F;

class CPen {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    BOOL CreatePen(int style, int width, COLORREF color) {
        m_style = style;
        m_width = width;
        m_color = color;
        return TRUE;
    }
    int m_style = PS_SOLID;
    int m_width = 0;  // 0: one pixel
    COLORREF m_color = RGB(0, 0, 0);
};

class CBrush {
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    BOOL CreateSolidBrush(COLORREF color) {
        m_color = color;
        return TRUE;
    }
    COLORREF m_color = RGB(255, 255, 255);
};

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
