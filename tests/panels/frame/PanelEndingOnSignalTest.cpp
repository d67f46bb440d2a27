// Ctrl+C or kill while a panel's Load Setup waits for a unit that went away: the tool ends within
// a second, not when the unit's reset has given up on it two minutes later.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>

#include "app/CDeviceSetup.h"
#include "app/CKV210ControlDlg.h"
#include "app/ProgramLink.h"
#include "app/SimulatedRun.h"
#include "panels/frame/CPanelDlg.h"
#include "platform/sound/FakeSoundSystem.h"
#include "platform/sound/SoundSystem.h"
#include "platform/system/MessagePump.h"
#include "platform/system/ProcessSignals.h"
#include "tests/panels/PanelTestRig.h"

namespace kv::test {
namespace {

// As the tool does first thing in main: the signals are blocked before any thread exists, so
// that every thread keeps them blocked and only the signal thread hears them.
ProcessSignals g_signals;

using SteadyTime = std::chrono::steady_clock::time_point;

class PanelEndingOnSignalTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        m_previousViewer = SetViewerChannel(std::make_shared<NoViewer>());
        // The machine has no sound devices of its own: the simulated unit brings its USB audio.
        SetSoundSystem(&m_machine);
        // The tool's own hand-over: the signal thread asks the UI thread to end the program.
        ASSERT_TRUE(g_signals.Start([](ProcessSignal s) {
            if (s != ProcessSignal::User1) PostToUiThread([] { TheApp().EndOnSignal(); });
        }));
    }
    void TearDown() override {
        g_signals.Stop();
        TheProgramLink().CloseDevice();
        TheProgramLink().m_devices.clear();
        SetSoundSystem(&sound);
        SetViewerChannel(m_previousViewer);
        PanelTest::TearDown();
    }

private:
    FakeSoundSystem m_machine;
    std::shared_ptr<ViewerChannel> m_previousViewer;
};

// The unit is unplugged (as SIGUSR1 does it: on the UI thread, at the next pump) while the load
// goes on, which is once the reading after the load has sent the unit its reset word: the reset
// waits for the unit to come back. SIGTERM then.
TEST_F(PanelEndingOnSignalTest, TerminateWhileALoadWaitsForAUnitThatWentAwayEndsTheToolAtOnce) {
    SimulatedRun run;  // the real clock, as the tool runs
    TheSetup().AlgorithmID = 515;
    // A setup with the echo canceller's sections off: reading it back switches them on and
    // resets the unit.
    const std::string file = (root_ / "sections-off.psf").string();
    {
        const SetupRecord kept = TheSetup();
        CDeviceSetup setup;
        setup.SetAlgorithm(515);
        TheSetup().Switches[3] = 0;
        ASSERT_TRUE(setup.SaveSetupFile(file));
        TheSetup() = kept;
    }
    std::optional<SteadyTime> terminated;
    CKV210ControlDlg start;
    driver.OnNextModal([&](CDialog& s) {
        const RECT r = driver.ControlRect(s, 1001);  // "Continue from current setup"
        ASSERT_TRUE(driver.ClickAt(s, POINT{r.left + 6, (r.top + r.bottom) / 2}));
        driver.OnNextModal([&](CDialog& panel) {
            ASSERT_EQ(driver.BitmapId(panel, 1148), 156);
            prompts_.QueuePath(file);
            PostToUiThread([&] {
                ASSERT_FALSE(run.Session().TogglePlug());
                terminated = std::chrono::steady_clock::now();
                ASSERT_EQ(::kill(::getpid(), SIGTERM), 0);
            });
            driver.MenuCommand(panel, ID_LOAD_SETUP);
        });
        driver.Click(s, 1005);
    });
    EXPECT_EQ(start.DoModal(), -1);
    const SteadyTime ended = std::chrono::steady_clock::now();

    ASSERT_TRUE(terminated.has_value()) << "the unit was never unplugged";
    EXPECT_LT(ended - *terminated, std::chrono::seconds(1));
    EXPECT_EQ(driver.ExitCode(), std::optional<int>(0));
    // The panel closed as its close box would: the last setup was saved.
    EXPECT_TRUE(std::filesystem::exists(LastSetupFile()));
    // Nothing but the load's file dialog was shown.
    EXPECT_EQ(prompts_.Shown().size(), 1u);
}

}  // namespace
}  // namespace kv::test
