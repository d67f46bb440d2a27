#pragma once
// What the wizard tests of every routing panel look at and do: waiting for the engine's threads
// while the panel handles what they post, the unit's route log, the engine's end messages as the
// engine posts them, and the panel compared with the wizard's stand-in panel.

#include <filesystem>
#include <functional>
#include <span>
#include <string>

#include "panels/CPanelDlg.h"
#include "platform/ui/testing/DialogDriver.h"
#include "panels/WizardCommands.h"
#include "sim/SimulatedSetupDevice.h"
#include "tests/panels/WizardPanelModel.h"
#include "tests/support/ScriptedPrompts.h"

namespace kv::test {

// A mono file at 16 kHz, `seconds` long, of deterministic noise: something to play.
std::string WriteNoiseFile(const std::filesystem::path& path, double seconds);
// Handles the panel's messages until `done` holds (false after 30 s of real time).
bool PumpUntil(kv::testing::DialogDriver& driver, const std::function<bool()>& done);
// The route requests the unit took since the last call, "a>b a>b", with or without those that
// give a point its own signal back; the log is cleared.
std::string TakeUnitRoutes(SimulatedSetupDevice& unit, bool withResets);
// The model's route requests that are not a point given back its own signal, "a>b a>b".
std::string ModelRoutes(const WizardPanelModel& m);
// What the engine posts when a run ends, stamped with the run's number.
void PostRunEnd(CPanelDlg& panel, WPARAM code, int runId);

// Runs the Tools command `menuId` (its playback dialog answered with `playFile`), then clicks each
// control of `clicks` in turn: the routes the unit took for the command, then after each click.
std::vector<std::string> RoutesOfClicks(kv::testing::DialogDriver& driver, CDialog& d, SimulatedSetupDevice& unit,
                                        ScriptedPrompts& prompts, const std::string& playFile, int menuId,
                                        const std::vector<int>& clicks);
// Enters a state of the wizard the same way, then waits until every shown scope of `scopes` has
// its label.
void EnterState(kv::testing::DialogDriver& driver, CDialog& d, CPanelDlg& panel, ScriptedPrompts& prompts,
                const std::string& playFile, int menuId, const std::vector<int>& clicks, std::span<const int> scopes);
// Drives command `c` from idle to its run: the playback dialog answered with `playFile`, then Next
// until a run goes on. The model takes the same events; `expect` compares after each.
void EnterRun(kv::testing::DialogDriver& driver, CDialog& d, ScriptedPrompts& prompts, const std::string& playFile,
              const WizardCommandRow& c, WizardPanelModel& m, const std::function<void()>& expect);

// The controls of a panel that the wizard shows, hides, tips and draws points on.
struct WizardControls {
    std::span<const int> touched;  // shown and hidden by the wizard
    std::span<const int> tipped;   // whose tips are the wizard's alone
    std::span<const int> points;   // point icons, whose pictures the wizard sets
};

// The panel shows what the wizard's stand-in panel shows after the same events: the state, 1083,
// the status line, the selection, the menus, and the visibility, picture and tip of every control
// the wizard touches.
void ExpectPanelAsModel(kv::testing::DialogDriver& driver, CDialog& d, const CPanelDlg& panel,
                        const WizardPanelModel& m, const WizardControls& controls);

}  // namespace kv::test
