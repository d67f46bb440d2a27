#pragma once
// The Tools menu commands that start the wizard, with their menu ids and the state each enters.

#include <optional>

#include "panels/wizard/AudioPoints.h"

namespace kv {

enum class WizardCommand {
    RecordInputs,
    RecordOutputs,
    Monitor,
    PlayToOutputs,
    PlayToInputsRecordOutputs,
    PlayToInputsMonitorOutputs,
    PlayToAudioDevice,
};

struct WizardCommandRow {
    WizardCommand command;
    int menuId;
    int noiseReductionMenuId;  // the noise-reduction panel's menu has its own id for Monitor
    int state;                 // the state entered
    bool choosesFile;          // a playback file is chosen first; cancelled, nothing is entered
    bool toOutputs;            // the file is played to the outputs
};

// clang-format off
inline constexpr WizardCommandRow kWizardCommands[] = {
    {WizardCommand::RecordInputs,               32630, 32630, 1,  false, false},
    {WizardCommand::RecordOutputs,              32656, 32656, 61, false, false},
    {WizardCommand::Monitor,                    32657, 32661, 71, false, false},
    {WizardCommand::PlayToOutputs,              32631, 32631, 21, true,  true},
    {WizardCommand::PlayToInputsRecordOutputs,  32632, 32632, 31, true,  false},
    {WizardCommand::PlayToInputsMonitorOutputs, 32633, 32633, 41, true,  false},
    {WizardCommand::PlayToAudioDevice,          32635, 32635, 11, true,  false},
};
// clang-format on

const WizardCommandRow& CommandRow(WizardCommand command);
// The command of a panel's menu id, if it is one.
std::optional<WizardCommand> CommandOfMenu(PanelKind kind, int menuId);

}  // namespace kv
