#pragma once
// One hint of the drawn tool tip: the control it belongs to, its lines (copied when the hint is
// registered) and its two colours.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/UiTypes.h"

namespace kv {

class ToolTipInfo {
public:
    ToolTipInfo(std::uint32_t controlId, std::vector<std::string> lines, COLORREF background,
                COLORREF text);

    std::uint32_t m_nControlID = 0;
    int m_nInfoSize = 0;  // number of lines
    std::vector<std::string> m_nControlInfo;
    COLORREF m_clrTextColor = 0;
    COLORREF m_clrToolTipBkColor = 0;
};

}  // namespace kv
