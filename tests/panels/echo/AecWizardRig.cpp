/*
 * Binds the shared wizard test helpers to this fixture: each method forwards to a free function of
 * the test namespace and passes it the fixture's root directory or driver, so the echo-canceller
 * tests call them without repeating what the fixture already holds.
 */
#include "tests/panels/echo/AecWizardRig.h"

#include "tests/audio/AudioTestFiles.h"
#include "tests/panels/WizardRunHelpers.h"

namespace kv::test {

std::string AecWizardTest::WritePlayFile(const std::string& name, double seconds) {
    return test::WritePlayFile(root_, name, seconds);
}

bool AecWizardTest::PumpUntil(const std::function<bool()>& done) { return test::PumpUntil(driver, done); }

void AecWizardTest::PostEnd(CPanelDlg& panel, WPARAM code, int runId) { PostRunEnd(panel, code, runId); }

void AecWizardTest::ExpectPanelAsModel(CDialog& d, CAECDlg& panel, const WizardPanelModel& m) {
    // The panel's own control lists for the shared check: controls checked for visibility, the
    // four points and four scopes checked for their tips, and the points alone checked for their
    // pictures.
    static constexpr int kShown[] = {1069, 1070, 1073, 1072, 1142, 1144, 1145, 1143, 1008, 1082, 1101,
                                     1095, 1097, 1141, 1193, 1191, 1192};
    static constexpr int kTipped[] = {1069, 1070, 1073, 1072, 1142, 1144, 1145, 1143};
    static constexpr int kPictured[] = {1069, 1070, 1073, 1072};
    test::ExpectPanelAsModel(driver, d, panel, m, {kShown, kTipped, kPictured});
}

std::string AecWizardTest::ModelRoutes(const WizardPanelModel& m) { return ModelRoutesWithoutResets(m); }

std::vector<std::uint8_t> AecWizardTest::LastRecordingBytes() const {
    return test::ReadFile(CPanelDlg::LastRecordingPath());
}

}  // namespace kv::test
