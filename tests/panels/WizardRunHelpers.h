#pragma once
// What the wizard tests of every routing panel do around a run: wait for the engine's threads
// while the panel handles what they post, read the unit's route log, post the engine's end
// message, and compare a panel with the wizard's stand-in panel.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "panels/frame/CPanelDlg.h"
#include "panels/wizard/WizardCommands.h"
#include "platform/ui/testing/DialogDriver.h"
#include "sim/SimulatedSetupDevice.h"
#include "tests/panels/WizardPanelModel.h"
#include "tests/support/ScriptedPrompts.h"

namespace kv::test {

// A mono file of deterministic noise at 16 kHz, `seconds` long, in `folder`; its path.
std::string WritePlayFile(const std::filesystem::path& folder, const std::string& name, double seconds);
// Handles the panel's messages until `done` holds (false after 30 s of real time).
bool PumpUntil(kv::testing::DialogDriver& driver, const std::function<bool()>& done);
// The unit's route requests since the last call, "a>b a>b", and the log cleared; without the
// points given back their own signal when `withResets` is false.
std::string TakeUnitRoutes(SimulatedSetupDevice& device, bool withResets);
// The same of the stand-in panel's routes, never with the resets.
std::string ModelRoutesWithoutResets(const WizardPanelModel& m);
// What the engine posts when a run ends, stamped with the run's number.
void PostRunEnd(CPanelDlg& panel, WPARAM code, int runId);
// A WM_AUDIO_UPDATE or WM_AUDIO_PLAYED as the engine's threads post it: its own copy of the
// samples of each channel, wParam pointing at their addresses, lParam the bytes per channel
// (0: those of the first channel).
void PostBuffers(CPanelDlg& panel, UINT message, int runId, const std::vector<std::vector<std::int16_t>>& channels,
                 LPARAM lParam = 0);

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
// Whether a scope's trace holds the columns of a buffer of `value` (8192 samples fill about six
// columns; the engine's own buffers may have moved them on since).
bool ScopeShows(CPanelDlg& panel, int scope, int value);

// The controls a panel's wizard touches: shown or hidden, with a tip, with a point picture.
struct WizardControls {
    std::span<const int> shown;
    std::span<const int> tipped;
    std::span<const int> pictured;
};

// The panel shows what the stand-in panel shows after the same events: the state, 1083, the
// status line, the selection, the menus, and the visibility, tip and picture of every control
// the wizard touches.
void ExpectPanelAsModel(kv::testing::DialogDriver& driver, CDialog& d, CPanelDlg& panel, const WizardPanelModel& m,
                        const WizardControls& controls);

}  // namespace kv::test
