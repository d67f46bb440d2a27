#pragma once
// The panel loop of the start dialog and of the algorithm choice page: open the panel of the
// record's algorithm, and open the one of the new algorithm when the panel ends with 100.

#include <functional>

namespace kv {

class CDialog;
class CWnd;
class PanelTable;

// A panel's result that asks the loop to choose the panel again.
inline constexpr int kChoosePanelAgain = 100;

struct PanelLoopSteps {
    std::function<int()> algorithmId;           // the record's algorithm, read before each choice
    std::function<void()> beforeChoice;         // optional: runs before each choice
    std::function<void(CDialog&)> beforeOpen;   // optional: the chosen panel, before it runs
    std::function<void(CDialog*)> setOpenPanel; // the panel while it runs, then nullptr
    std::function<void()> afterPanel;           // after each panel (the status refresh)
};

enum class PanelLoopEnd {
    PanelEnded,  // a panel ended with a result other than 100
    NoPanel,     // the record's id has no panel, or a panel asked again for the same id
};

struct PanelLoopResult {
    PanelLoopEnd end = PanelLoopEnd::NoPanel;
    int lastResult = 0;   // the last panel's result (0 when none ran)
    int algorithmId = 0;  // the id the loop stopped at
};

PanelLoopResult RunPanelLoop(const PanelTable& table, CWnd* parent, const PanelLoopSteps& steps);

}  // namespace kv
