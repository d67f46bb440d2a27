#pragma once
// A pen for a CDC: line style, width (0 draws one pixel) and colour.

#include "platform/ui/UiTypes.h"

namespace kv {

constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;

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

}  // namespace kv
