#pragma once
// A tip of a panel's tip table by control id, for the tip tests.

#include <algorithm>
#include <vector>

#include "panels/diagram/ControlTip.h"

namespace kv::test {

// The tip the table gives the control; id -1 when it gives none.
inline ControlTip TipOf(const std::vector<ControlTip>& tips, int id) {
    auto it = std::find_if(tips.begin(), tips.end(), [id](const ControlTip& t) { return t.id == id; });
    return it == tips.end() ? ControlTip{-1, "", "", ""} : *it;
}

}  // namespace kv::test
