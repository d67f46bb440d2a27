// Ctrl+C or kill while a programming run meets a unit that went away: the signal closes the box
// that is up, and every box the code goes on to answers at once, so the tool ends as it should.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <thread>

#include "app/CKV210ControlApp.h"
#include "app/CKV210ControlDlg.h"
#include "app/PathSettings.h"
#include "platform/system/MessagePump.h"
#include "platform/system/ProcessSignals.h"
#include "sim/SimulatedFirmwareFolder.h"
#include "tests/app/FrameTestRig.h"

namespace kv::test {
namespace {

// As the tool does first thing in main: the signals are blocked before any thread exists, so
// that every thread keeps them blocked and only the signal thread hears them.
ProcessSignals g_signals;

class EndingOnSignalTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        // The tool's own hand-over: the signal thread asks the UI thread to end the program.
        ASSERT_TRUE(g_signals.Start([](ProcessSignal s) {
            if (s != ProcessSignal::User1) PostToUiThread([] { TheApp().EndOnSignal(); });
        }));
    }
    void TearDown() override {
        g_signals.Stop();
        FrameTest::TearDown();
    }
    // While a box is up its own loop goes on: the signal's hand-over arrives through it.
    void WaitForTheEnding() {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!driver.ExitCode() && std::chrono::steady_clock::now() < limit) {
            driver.ProcessEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(driver.ExitCode().has_value()) << "the signal never reached the UI thread";
    }
};

TEST_F(EndingOnSignalTest, TerminateWhileProgrammingStoppedIsUpEndsTheToolWithoutAnotherBox) {
    SetupDeviceRig& unit = Plug(514);
    unit.device->SetBoard(1, 0);  // 192 MHz
    SimulatedFirmwareFolder install;
    ASSERT_TRUE(install.WriteDataFiles(std::array{515}, std::array{1}));
    ThePathSettings().InstallDirectory = install.Path();
    // The cable comes out at the third record.
    int records = 0;
    unit.device->SetReportObserver([&](std::span<const std::uint8_t> r) {
        if (r.size() > 2 && r[1] == 0xB5 && r[2] == 0x00 && ++records == 3) unit.device->Unplug();
    });
    prompts_.QueueButton(IDOK, [&] {
        ASSERT_EQ(::kill(::getpid(), SIGTERM), 0);
        WaitForTheEnding();
    });

    CKV210ControlDlg start;
    driver.OnNextModal([&](CDialog& s) {
        driver.Click(s, 1005);  // page 2, the echo canceller's family checked
        driver.OnNextModal([&](CDialog& page) {
            ASSERT_TRUE(ClickButton(page, 1086));  // 515: the unit must be programmed
            driver.Click(page, 1005);
        });
        driver.Click(s, 1005);
    });
    EXPECT_EQ(start.DoModal(), -1);

    EXPECT_EQ(driver.ExitCode(), std::optional<int>(0));
    ASSERT_EQ(prompts_.Shown().size(), 1u);
    EXPECT_EQ(prompts_.Shown()[0].text, "Programming stopped due to the device not responding.   ");
}

}  // namespace
}  // namespace kv::test
