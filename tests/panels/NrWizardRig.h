#pragma once
// The noise-reduction panel's record and play wizard on the simulated unit and its audio.

#include <string>

#include "tests/panels/NrPanelRig.h"
#include "tests/panels/WizardPanelModel.h"

namespace kv::test {

class NrWizardTest : public NrPanelTest {
protected:
    void SetUp() override;

    // The panel shows what the wizard's stand-in panel shows: its eight points, their level
    // bars, its two scopes, Back, Save, Cancel and "Use USB Audio".
    void ExpectPanelAsModel(CDialog& d, CNRDlg& panel, const WizardPanelModel& m);
    // The unit's route requests since the last look, "a>b a>b".
    std::string UnitRoutes(bool withResets = true);

    std::string voice;  // the playback file, /…/voice.test.wav
};

}  // namespace kv::test
