#pragma once
// The Tools menu commands that start the wizard, with their menu ids and the state each enters.
// The frame binds the ids; the sound-card panel binds ID_RECORD_INPUTS and ID_PLAY_TO_OUTPUTS to
// its own transport.

#include <optional>

#include "panels/wizard/AudioPoints.h"

namespace kv {

// The Tools menu's ids (the noise-reduction panel's Monitor has its own).
inline constexpr unsigned ID_RECORD_INPUTS = 32630;
inline constexpr unsigned ID_PLAY_TO_OUTPUTS = 32631;
inline constexpr unsigned ID_PLAY_TO_INPUTS_RECORD_OUTPUTS = 32632;
inline constexpr unsigned ID_PLAY_TO_INPUTS_MONITOR_OUTPUTS = 32633;
inline constexpr unsigned ID_PLAY_TO_AUDIO_DEVICE = 32635;
inline constexpr unsigned ID_RECORD_OUTPUTS = 32656;
inline constexpr unsigned ID_MONITOR = 32657;
inline constexpr unsigned ID_NR_MONITOR = 32661;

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
    unsigned menuId;
    unsigned noiseReductionMenuId;  // the noise-reduction panel's menu has its own id for Monitor
    int state;                      // the state entered
    bool choosesFile;               // a playback file is chosen first; cancelled, nothing is entered
    bool toOutputs;                 // the file is played to the outputs
};

// clang-format off
inline constexpr WizardCommandRow kWizardCommands[] = {
    {WizardCommand::RecordInputs,               ID_RECORD_INPUTS,                  ID_RECORD_INPUTS,                  1,  false, false},
    {WizardCommand::RecordOutputs,              ID_RECORD_OUTPUTS,                 ID_RECORD_OUTPUTS,                 61, false, false},
    {WizardCommand::Monitor,                    ID_MONITOR,                        ID_NR_MONITOR,                     71, false, false},
    {WizardCommand::PlayToOutputs,              ID_PLAY_TO_OUTPUTS,                ID_PLAY_TO_OUTPUTS,                21, true,  true},
    {WizardCommand::PlayToInputsRecordOutputs,  ID_PLAY_TO_INPUTS_RECORD_OUTPUTS,  ID_PLAY_TO_INPUTS_RECORD_OUTPUTS,  31, true,  false},
    {WizardCommand::PlayToInputsMonitorOutputs, ID_PLAY_TO_INPUTS_MONITOR_OUTPUTS, ID_PLAY_TO_INPUTS_MONITOR_OUTPUTS, 41, true,  false},
    {WizardCommand::PlayToAudioDevice,          ID_PLAY_TO_AUDIO_DEVICE,           ID_PLAY_TO_AUDIO_DEVICE,           11, true,  false},
};
// clang-format on

const WizardCommandRow& CommandRow(WizardCommand command);
// The command of a panel's menu id, if it is one.
std::optional<WizardCommand> CommandOfMenu(PanelKind kind, unsigned menuId);

}  // namespace kv
