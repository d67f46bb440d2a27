/*
 * Checks the noise-reduction panel against the wizard's model panel, through a shared helper given
 * this panel's id lists.
 */
#include "tests/panels/nr/NrWizardRig.h"

#include "tests/panels/WizardRunHelpers.h"

namespace kv::test {

void NrWizardTest::ExpectPanelAsModel(CDialog& d, CNRDlg& panel, const WizardPanelModel& m) {
    // Three id lists: shown controls, controls with tips, and controls with pictures; the second
    // and third repeat the eight ids leading the first.
    static constexpr int kShown[] = {1069, 1070, 1073, 1072, 1075, 1076, 1116, 1117, 1137, 1139, 1138, 1140,
                                     1141, 1145, 1143, 1146, 1142, 1144, 1008, 1082, 1086, 1120};
    static constexpr int kTipped[] = {1069, 1070, 1073, 1072, 1075, 1076, 1116, 1117, 1142, 1144};
    static constexpr int kPictured[] = {1069, 1070, 1073, 1072, 1075, 1076, 1116, 1117};
    test::ExpectPanelAsModel(driver, d, panel, m, {kShown, kTipped, kPictured});
}

}  // namespace kv::test
