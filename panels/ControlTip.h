#pragma once
// A tool tip of a diagram control as the panels give it: up to three lines, an empty line left
// out; a tip whose lines are all empty removes the control's tip.

#include <string>
#include <vector>

namespace kv {

struct ControlTip {
    int id = 0;
    std::string line1;
    std::string line2;
    std::string line3;

    bool Removes() const { return line1.empty() && line2.empty() && line3.empty(); }
    bool operator==(const ControlTip&) const = default;
};

// The tips of a path while it is shown; removals of the same tips while it is hidden.
inline std::vector<ControlTip> TipsWhileShown(bool shown, std::vector<ControlTip> tips) {
    if (!shown) {
        for (ControlTip& tip : tips) tip = ControlTip{tip.id, "", "", ""};
    }
    return tips;
}

}  // namespace kv
