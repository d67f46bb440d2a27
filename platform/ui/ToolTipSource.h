#pragma once
// A dialog's drawn tool tip as a source of hints: what it would show for a control. The tip
// paints straight onto its window, so this is the one way to read its texts back.

#include <optional>
#include <string>
#include <vector>

namespace kv {

class ToolTipSource {
public:
    virtual ~ToolTipSource() = default;
    // The lines of the control's hint; nothing when the control has none.
    virtual std::optional<std::vector<std::string>> ToolTipLines(int controlId) const = 0;
};

}  // namespace kv
