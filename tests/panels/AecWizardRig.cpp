#include "tests/panels/AecWizardRig.h"

#include "tests/audio/AudioTestFiles.h"
#include "tests/panels/WizardProbe.h"

namespace kv::test {

void AecWizardTest::SetUp() {
    AecPanelTest::SetUp();
    voice = WritePlayFile("voice.test.wav", 1.0);
}

std::string AecWizardTest::WritePlayFile(const std::string& name, double seconds) {
    return WriteNoiseFile(root_ / name, seconds);
}

bool AecWizardTest::PumpUntil(const std::function<bool()>& done) { return test::PumpUntil(driver, done); }

std::string AecWizardTest::UnitRoutes() { return TakeUnitRoutes(*rig->device, true); }

void AecWizardTest::PostEnd(CPanelDlg& panel, WPARAM code, int runId) { PostRunEnd(panel, code, runId); }

void AecWizardTest::ExpectPanelAsModel(CDialog& d, CAECDlg& panel, const WizardPanelModel& m) {
    static const int touched[] = {1069, 1070, 1073, 1072, 1142, 1144, 1145, 1143, 1008, 1082, 1101,
                                  1095, 1097, 1141, 1193, 1191, 1192};
    // The points' and the scopes' tips are the wizard's alone.
    static const int tipped[] = {1069, 1070, 1073, 1072, 1142, 1144, 1145, 1143};
    static const int points[] = {1069, 1070, 1073, 1072};
    test::ExpectPanelAsModel(driver, d, panel, m, {touched, tipped, points});
}

std::string AecWizardTest::ModelRoutes(const WizardPanelModel& m) { return test::ModelRoutes(m); }

std::string AecWizardTest::UnitRoutesWithoutResets() { return TakeUnitRoutes(*rig->device, false); }

std::vector<std::uint8_t> AecWizardTest::LastRecordingBytes() const {
    return test::ReadFile(CPanelDlg::LastRecordingPath());
}

}  // namespace kv::test
