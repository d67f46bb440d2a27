#pragma once
// A tool tip of a diagram control as the panels give it: up to three lines, an empty line left
// out; a tip whose lines are all empty removes the control's tip.

#include <span>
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

// The tips of a path's controls while the path is shown; removals of the same tips while it is
// hidden.
inline std::vector<ControlTip> TipsWhileShown(bool shown, std::span<const ControlTip> tips) {
    std::vector<ControlTip> given(tips.begin(), tips.end());
    if (!shown) {
        for (ControlTip& tip : given) tip = ControlTip{tip.id, "", "", ""};
    }
    return given;
}

}  // namespace kv
