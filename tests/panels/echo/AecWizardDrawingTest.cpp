// The echo-canceller panel's drawing in the wizard's states: points and scopes on the grid,
// unclipped, over their wires and points only, written to build/screenshots/.
#include <gtest/gtest.h>

#include <filesystem>

#include "audio/COSCView.h"
#include "tests/audio/AudioTestFiles.h"
#include "tests/audio/SignalMatch.h"
#include "tests/panels/echo/AecWizardRig.h"
#include "tests/panels/DiagramChecks.h"
#include "tests/panels/WizardRunHelpers.h"

namespace kv::test {
namespace {

class AecWizardDrawingTest : public AecWizardTest {};

TEST_F(AecWizardDrawingTest, EveryStateOfTheWizardDrawsCleanly) {
    struct Shot {
        const char* name;
        int command;
        std::vector<int> steps;  // clicks, 1083 for Next
    } shots[] = {
        {"choosing-inputs", 32630, {}},
        {"recording-inputs", 32630, {1083}},
        {"choosing-monitor", 32657, {1073}},
        {"monitoring", 32657, {1083, 1072}},
        {"choosing-playback", 32632, {1073}},
        {"choosing-recording-after-playback", 32632, {1083}},
        {"playing-and-recording", 32632, {1083, 1083}},
        {"playing-and-monitoring", 32633, {1083, 1072, 1083}},
    };
    const std::filesystem::path dir(KV_SCREENSHOT_DIR);
    std::filesystem::create_directories(dir);
    Plug(514);
    sound.SetHoldBuffers(deviceOut, true);
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.name);
        Run([&](CAECDlg& panel, CDialog& d) {
            // The unit's microphone side hears something, so the scopes of a run show a trace.
            sound.Feed(deviceIn, Samples(Noise(4 * 16000, 3)));
            constexpr int kScopes[] = {1142, 1144, 1145, 1143};
            EnterState(driver, d, panel, prompts_, voice, shot.command, shot.steps, kScopes);
            const DiagramChecks checks(driver, d, CAECDlg::IDD);
            for (const std::string& fault : checks.All(AecStacks())) ADD_FAILURE() << fault;
            const std::string file = "137-aec-wizard-" + std::string(shot.name) + ".png";
            EXPECT_TRUE(driver.SaveScreenshot(d, (dir / file).string()));
        });
    }
}

}  // namespace
}  // namespace kv::test
