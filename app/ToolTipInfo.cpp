/*
 * Builds one tool-tip hint. The line count is read before the lines are moved in, because members
 * initialise in declaration order.
 */
#include "app/ToolTipInfo.h"

#include <utility>

namespace kv {

ToolTipInfo::ToolTipInfo(std::uint32_t controlId, std::vector<std::string> lines, COLORREF background,
                         COLORREF text)
    : m_nControlID(controlId),
      m_nInfoSize(static_cast<int>(lines.size())),
      m_nControlInfo(std::move(lines)),
      m_clrTextColor(text),
      m_clrToolTipBkColor(background) {}

}  // namespace kv
