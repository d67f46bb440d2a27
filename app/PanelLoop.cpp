#include "app/PanelLoop.h"

#include <memory>

#include "app/PanelTable.h"
#include "platform/ui/CDialog.h"

namespace kv {

PanelLoopResult RunPanelLoop(const PanelTable& table, CWnd* parent, const PanelLoopSteps& steps) {
    PanelLoopResult result;
    for (;;) {
        if (steps.beforeChoice) steps.beforeChoice();
        const int id = steps.algorithmId();
        result.algorithmId = id;
        std::unique_ptr<CDialog> panel = table.Create(id, parent);
        if (!panel) {
            result.end = PanelLoopEnd::NoPanel;
            return result;
        }
        if (steps.beforeOpen) steps.beforeOpen(*panel);
        if (steps.setOpenPanel) steps.setOpenPanel(panel.get());
        result.lastResult = panel->DoModal();
        if (steps.setOpenPanel) steps.setOpenPanel(nullptr);
        if (steps.afterPanel) steps.afterPanel();
        panel.reset();
        if (result.lastResult != kChoosePanelAgain) {
            result.end = PanelLoopEnd::PanelEnded;
            return result;
        }
        // Every legitimate 100 comes with a new algorithm; the same id again would reopen the
        // same panel forever (a device selected but not open reads as algorithm 0).
        if (steps.algorithmId() == id) {
            result.end = PanelLoopEnd::NoPanel;
            return result;
        }
    }
}

}  // namespace kv
