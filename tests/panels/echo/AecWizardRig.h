#pragma once
// The echo-canceller panel's record and play wizard on the simulated unit: a playback file, the
// unit's route log, the engine's end messages as the engine posts them, and waiting for the
// engine's threads while the panel handles what they post.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "panels/echo/CAECDlg.h"
#include "tests/panels/echo/AecPanelRig.h"
#include "tests/panels/WizardPanelModel.h"
#include "tests/panels/WizardTestOf.h"

namespace kv::test {

class AecWizardTest : public WizardTestOf<AecPanelTest> {
protected:
    // A mono file at 16 kHz, `seconds` long, of deterministic noise.
    std::string WritePlayFile(const std::string& name, double seconds);
    // Handles the panel's messages until `done` holds (false after 30 s of real time).
    bool PumpUntil(const std::function<bool()>& done);
    // What the engine posts when a run ends, stamped with the run's number.
    static void PostEnd(CPanelDlg& panel, WPARAM code, int runId);
    // The copy the user asks for: the last recording's bytes.
    std::vector<std::uint8_t> LastRecordingBytes() const;
    // The panel shows what the wizard's stand-in panel shows after the same events: the state,
    // 1083, the status line, the selection, the menus, and the visibility, picture and tip of
    // every control the wizard touches.
    void ExpectPanelAsModel(CDialog& d, CAECDlg& panel, const WizardPanelModel& m);
    // The model's route requests that are not a point given back its own signal, "a>b a>b".
    static std::string ModelRoutes(const WizardPanelModel& m);
};

}  // namespace kv::test
