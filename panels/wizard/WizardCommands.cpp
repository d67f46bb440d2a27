/*
 * Looks up the wizard command table, both by command and by a panel's menu id.
 */
#include "panels/wizard/WizardCommands.h"

namespace kv {

const WizardCommandRow& CommandRow(WizardCommand command) {
    for (const WizardCommandRow& row : kWizardCommands) {
        if (row.command == command) return row;
    }
    // A command not found in the table falls back to the first row.
    return kWizardCommands[0];
}

std::optional<WizardCommand> CommandOfMenu(PanelKind kind, unsigned menuId) {
    for (const WizardCommandRow& row : kWizardCommands) {
        const unsigned id = kind == PanelKind::NoiseReduction ? row.noiseReductionMenuId : row.menuId;
        if (id == menuId) return row.command;
    }
    return std::nullopt;
}

}  // namespace kv
