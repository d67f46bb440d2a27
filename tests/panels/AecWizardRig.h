#pragma once
// The echo-canceller panel's record and play wizard on the simulated unit: a playback file, the
// unit's route log, the engine's end messages as the engine posts them, and waiting for the
// engine's threads while the panel handles what they post.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "panels/CAECDlg.h"
#include "tests/panels/AecPanelRig.h"

namespace kv::test {

class AecWizardTest : public AecPanelTest {
protected:
    void SetUp() override;

    // A mono file at 16 kHz, `seconds` long, of deterministic noise.
    std::string WritePlayFile(const std::string& name, double seconds);
    // Handles the panel's messages until `done` holds (false after 30 s of real time).
    bool PumpUntil(const std::function<bool()>& done);
    // The route requests the unit took since the last call, "a>b a>b".
    std::string UnitRoutes();
    // What the engine posts when a run ends, stamped with the run's number.
    static void PostEnd(CPanelDlg& panel, WPARAM code, int runId);
    // The copy the user asks for: the last recording's bytes.
    std::vector<std::uint8_t> LastRecordingBytes() const;

    std::string voice;  // the playback file, /…/voice.test.wav
};

}  // namespace kv::test
