#pragma once
// Puts the five algorithm panels into a panel table, each under the algorithm ids it serves, so
// the start dialog's loop and the algorithm page open them.

namespace kv {

class PanelTable;

void RegisterPanels(PanelTable& table);

}  // namespace kv
