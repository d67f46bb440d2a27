/*
 * Returns the first kRunStates row whose state matches and whose panel bits include the panel.
 */
#include "panels/wizard/RunStates.h"

namespace kv {

std::optional<RunStateRow> FindRunState(PanelKind kind, int state) {
    for (const RunStateRow& row : kRunStates) {
        if (row.state == state && (row.panels & PanelBit(kind)) != 0) return row;
    }
    return std::nullopt;
}

}  // namespace kv
