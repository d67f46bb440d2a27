#pragma once
// The noise-reduction panel's record and play wizard on the simulated unit and its audio.

#include <string>

#include "tests/panels/nr/NrPanelRig.h"
#include "tests/panels/WizardPanelModel.h"
#include "tests/panels/WizardTestOf.h"

namespace kv::test {

class NrWizardTest : public WizardTestOf<NrPanelTest> {
protected:
    // The panel shows what the wizard's stand-in panel shows: its eight points, their level
    // bars, its two scopes, Back, Save, Cancel and "Use USB Audio".
    void ExpectPanelAsModel(CDialog& d, CNRDlg& panel, const WizardPanelModel& m);
};

}  // namespace kv::test
