// Ctrl+C or kill during a programming run, through the tool's own hand-over. With the unit
// answering, the run under way goes on to its last record and its restart word, and the tool ends
// after it: an ending tool never leaves a unit half-programmed. With the unit gone, the signal
// closes the box that is up, and every box the code goes on to answers at once, so the tool ends
// as it should.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <thread>

#include "app/CDeviceSetup.h"
#include "app/CKV210ControlApp.h"
#include "app/CKV210ControlDlg.h"
#include "app/FirmwareDataFile.h"
#include "app/HandOverSignal.h"
#include "app/PathSettings.h"
#include "app/ProgramLink.h"
#include "app/SetupRecord.h"
#include "link/WireFormat.h"
#include "platform/system/MessagePump.h"
#include "platform/system/ProcessSignals.h"
#include "platform/system/ProgramEnding.h"
#include "platform/ui/ModalRuntime.h"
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
        ASSERT_TRUE(g_signals.Start([this](ProcessSignal s) {
            HandOverSignal(s, nullptr);
            std::lock_guard lock(m_mutex);
            ++m_handedOver;
            m_changed.notify_all();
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
    // Sends the process SIGTERM, as `kill` from a terminal does, and waits until the signal thread
    // has handed it over: the UI thread takes it at its next pump.
    void Terminate() {
        std::unique_lock lock(m_mutex);
        const int before = m_handedOver;
        ASSERT_EQ(::kill(::getpid(), SIGTERM), 0);
        ASSERT_TRUE(m_changed.wait_for(lock, std::chrono::seconds(5), [&] { return m_handedOver > before; }))
            << "SIGTERM was never handed over";
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_handedOver = 0;
};

bool IsProgrammingReport(std::span<const std::uint8_t> r) { return r.size() > 2 && r[1] == 0xB5 && r[2] == 0x00; }
std::uint16_t WordOf(std::span<const std::uint8_t> r) {
    return r.size() > 2 ? static_cast<std::uint16_t>(r[1] << 8 | r[2]) : 0;
}

// SIGTERM at the third record of a programming run into a unit running 514 (2.3), the unit
// answering all along, on each road that programs: the algorithm page (515), the start dialog's
// firmware upgrade (514 at 5.3) and a Load Setup whose file needs another algorithm (515). Every
// record and the restart word go out after the ending has begun, and the tool then ends.
TEST_F(EndingOnSignalTest, TerminateDuringProgrammingFinishesTheRunAndTheUnitStartsItsNewProgram) {
    SimulatedFirmwareFolder install;
    ASSERT_TRUE(install.WriteDataFiles(std::array{514, 515}, std::array{1}));
    const std::string setupFile = (root_ / "515.psf").string();
    {
        const SetupRecord kept = TheSetup();
        CDeviceSetup setup;
        setup.SetAlgorithm(515);
        ASSERT_TRUE(setup.SaveSetupFile(setupFile));
        TheSetup() = kept;
    }
    struct Road {
        const char* name;
        std::uint16_t programmed;
        std::function<void(CDialog& start)> walk;
    };
    const Road roads[] = {
        {"the algorithm page, 514 to 515", 515,
         [this](CDialog& s) {
             driver.Click(s, 1005);  // page 2, the echo canceller's family checked
             driver.OnNextModal([this](CDialog& page) {
                 ASSERT_TRUE(ClickButton(page, 1086));  // 515: the unit must be programmed
                 driver.Click(page, 1005);
             });
             driver.Click(s, 1005);
         }},
        {"Continue from current setup upgrades 2.3 to 5.3", 514,
         [this](CDialog& s) {
             ASSERT_TRUE(ClickButton(s, 1001));
             driver.Click(s, 1005);
         }},
        {"Load Setup of a file for 515", 515,
         [this, &setupFile](CDialog& s) {
             prompts_.QueuePath(setupFile);
             driver.MenuCommand(s, 32600);
         }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        SetupDeviceRig& unit = Plug(514);
        unit.device->SetBoard(1, 0);  // 192 MHz, parallel flash
        // Slow to come back after its restart, as a unit the desktop installs anew is.
        unit.device->SetResetBehaviour(
            ResetBehaviour{true, std::chrono::milliseconds(300), std::chrono::seconds(20), false});
        ThePathSettings().InstallDirectory = install.Path();
        const FirmwareDataFile image =
            FirmwareDataFile::Load(FirmwareDataFile::PathFor(install.Path(), 1, road.programmed), 0);
        ASSERT_TRUE(image.Valid());
        ASSERT_GT(image.Records().size(), 10u);

        int records = 0;
        bool recordsAfterTheEnding = false;
        int restartWordsAfterTheRecords = 0;
        Clock::Duration restarted{};
        unit.device->SetReportObserver([&](std::span<const std::uint8_t> r) {
            if (IsProgrammingReport(r)) {
                if (++records == 3) Terminate();
                if (records > 3 && ProgramEnding()) recordsAfterTheEnding = true;
            } else if (records > 0 && WordOf(r) == CMD_RESET_DEVICE) {
                ++restartWordsAfterTheRecords;
                restarted = unit.clock.Now();
            }
        });

        CKV210ControlDlg start;
        driver.OnNextModal([&](CDialog& s) { road.walk(s); });
        EXPECT_EQ(start.DoModal(), -1);
        unit.device->SetReportObserver(nullptr);
        // Nobody waits for the unit to come back with its new program: it starts it on its own.
        EXPECT_LT(unit.clock.Now() - restarted, std::chrono::seconds(1));

        EXPECT_EQ(driver.ExitCode(), std::optional<int>(0));
        EXPECT_TRUE(recordsAfterTheEnding) << "the ending never began during the run";
        EXPECT_EQ(records, static_cast<int>(image.Records().size()));
        EXPECT_EQ(restartWordsAfterTheRecords, 1);
        for (const ShownPrompt& p : prompts_.Shown()) EXPECT_TRUE(p.isFileDialog) << p.text;
        // The unit starts the image it was given once it has left and come back.
        ModalRuntime::Instance().Reset();
        unit.clock.Advance(std::chrono::seconds(30));
        EXPECT_FALSE(unit.device->InBootLoader());
        CHIDProtocol& link = TheProgramLink();
        ASSERT_TRUE(link.Connect(kFamilyKV210) && link.IsConnected());
        EXPECT_EQ(link.m_algorithmId, road.programmed);
        EXPECT_EQ(link.m_firmwareText, "5.3");

        prompts_.ClearShown();
        rig.reset();
    }
}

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
    Clock::Duration terminated{};
    prompts_.QueueButton(IDOK, [&] {
        terminated = unit.clock.Now();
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

    // Nothing waited for the unit that went away.
    EXPECT_LT(unit.clock.Now() - terminated, std::chrono::seconds(1));
    EXPECT_EQ(driver.ExitCode(), std::optional<int>(0));
    ASSERT_EQ(prompts_.Shown().size(), 1u);
    EXPECT_EQ(prompts_.Shown()[0].text, "Programming stopped due to the device not responding.   ");
}

}  // namespace
}  // namespace kv::test
