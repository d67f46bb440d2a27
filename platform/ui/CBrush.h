#pragma once
// A solid brush for a CDC.

#include "platform/ui/UiTypes.h"

namespace kv {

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

}  // namespace kv
