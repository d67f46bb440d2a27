// Ctrl+C or kill during a programming run or a setup load, through the tool's own hand-over.
// With the unit answering, late or only to a resend, the run under way goes on to its last record
// and its restart word, and the tool ends after it: an ending tool never leaves a unit
// half-programmed. With a unit that stops answering, the tool ends one exchange and its resend
// after the signal; with the unit gone, the signal closes the box that is up, and every box the
// code goes on to answers at once, so the tool ends as it should.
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

class SignalHandOverTest : public FrameTest {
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
bool IsBurnWord(std::span<const std::uint8_t> r) { return WordOf(r) == 0xB5FE || WordOf(r) == 0xB5FF; }

AnswerPlan Silent() {
    AnswerPlan plan;
    plan.silent = true;
    return plan;
}

// A road from the start page that programs a unit running 514 (2.3): the data file it programs,
// and the walk from the start page.
struct ProgrammingRoad {
    const char* name;
    std::uint16_t programmed;
    std::function<void(CDialog& start)> walk;
};

class EndingOnSignalTest : public SignalHandOverTest {
protected:
    void SetUp() override {
        SignalHandOverTest::SetUp();
        ASSERT_TRUE(m_install.WriteDataFiles(std::array{514, 515}, std::array{1}));
        const SetupRecord kept = TheSetup();
        for (const std::uint16_t algorithm : {514, 515}) {
            CDeviceSetup setup;
            setup.SetAlgorithm(static_cast<std::int16_t>(algorithm));
            ASSERT_TRUE(setup.SaveSetupFile(SetupFile(algorithm)));
        }
        TheSetup() = kept;
    }

    std::string SetupFile(std::uint16_t algorithm) const { return (root_ / (std::to_string(algorithm) + ".psf")).string(); }

    // The algorithm page, 514 to 515.
    ProgrammingRoad AlgorithmPage() {
        return {"the algorithm page, 514 to 515", 515, [this](CDialog& s) {
                    driver.Click(s, 1005);  // page 2, the echo canceller's family checked
                    driver.OnNextModal([this](CDialog& page) {
                        ASSERT_TRUE(ClickButton(page, 1086));  // 515: the unit must be programmed
                        driver.Click(page, 1005);
                    });
                    driver.Click(s, 1005);
                }};
    }
    // The start page's File > Load Setup of a setup for `algorithm`.
    ProgrammingRoad LoadSetup(std::uint16_t algorithm) {
        return {"Load Setup", algorithm, [this, algorithm](CDialog& s) {
                    prompts_.QueuePath(SetupFile(algorithm));
                    driver.MenuCommand(s, 32600);
                }};
    }

    // A unit running 514 at 2.3 on a 192 MHz board with parallel flash, slow to come back after
    // its restart as a unit the desktop installs anew is, with the data files of 514 and 515.
    SetupDeviceRig& PlugUnitToProgram() {
        SetupDeviceRig& unit = Plug(514);
        unit.device->SetBoard(1, 0);
        unit.device->SetResetBehaviour(
            ResetBehaviour{true, std::chrono::milliseconds(300), std::chrono::seconds(20), false});
        ThePathSettings().InstallDirectory = m_install.Path();
        return unit;
    }
    FirmwareDataFile Image(std::uint16_t algorithm) const {
        return FirmwareDataFile::Load(FirmwareDataFile::PathFor(m_install.Path(), 1, algorithm), 0);
    }
    // Once its restart time has passed the unit runs what it was given.
    void ExpectRunning(SetupDeviceRig& unit, std::uint16_t algorithm) {
        ModalRuntime::Instance().Reset();
        unit.clock.Advance(std::chrono::seconds(30));
        EXPECT_FALSE(unit.device->InBootLoader());
        CHIDProtocol& link = TheProgramLink();
        ASSERT_TRUE(link.Connect(kFamilyKV210) && link.IsConnected());
        EXPECT_EQ(link.m_algorithmId, algorithm);
        EXPECT_EQ(link.m_firmwareText, "5.3");
    }

    SimulatedFirmwareFolder m_install;
};

// SIGTERM at the third record of a programming run into a unit running 514 (2.3), the unit
// answering all along, on each road that programs: the algorithm page (515), the start dialog's
// firmware upgrade (514 at 5.3) and a Load Setup whose file needs another algorithm (515). Every
// record and the restart word go out after the ending has begun, and the tool then ends.
TEST_F(EndingOnSignalTest, TerminateDuringProgrammingFinishesTheRunAndTheUnitStartsItsNewProgram) {
    const ProgrammingRoad roads[] = {
        AlgorithmPage(),
        {"Continue from current setup upgrades 2.3 to 5.3", 514,
         [this](CDialog& s) {
             ASSERT_TRUE(ClickButton(s, 1001));
             driver.Click(s, 1005);
         }},
        LoadSetup(515),
    };
    for (const ProgrammingRoad& road : roads) {
        SCOPED_TRACE(road.name);
        SetupDeviceRig& unit = PlugUnitToProgram();
        const FirmwareDataFile image = Image(road.programmed);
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
        ExpectRunning(unit, road.programmed);

        prompts_.ClearShown();
        rig.reset();
    }
}

// An ending tool changes no exchange: a unit that misses one answer, or answers late, gets the
// exchange's one resend as it would without the ending, and the run goes on to its last record
// and its restart word. SIGTERM comes at the third record, or as the unit takes the burn word.
TEST_F(EndingOnSignalTest, TerminateWithAUnitThatAnswersOnlyTheResendStillFinishesTheRun) {
    const struct Case {
        const char* name;
        bool atBurnWord;  // else at the third record
        // What the unit does with the burn word (records 0) or a record, before it answers it.
        std::function<void(SimulatedSetupDevice&, int records)> fault;
    } cases[] = {
        {"record 10 answered 0.3 s after the tool's wait for it", false,
         [](SimulatedSetupDevice& d, int records) {
             if (records != 10) return;
             AnswerPlan late;
             late.latency = std::chrono::milliseconds(1300);
             d.QueuePlan(late);
             d.QueuePlan(Silent());  // the resend: the late answer is the one it gets
         }},
        {"the boot loader's first answer lost", true,
         [](SimulatedSetupDevice& d, int records) {
             if (records != 0) return;
             d.QueuePlan(AnswerPlan{});  // the burn word's own answer
             d.QueuePlan(Silent());      // the first the tool asks of the loader
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetupDeviceRig& unit = PlugUnitToProgram();
        const FirmwareDataFile image = Image(515);
        ASSERT_TRUE(image.Valid());

        int records = 0;
        bool recordsAfterTheEnding = false;
        int restartWords = 0;
        unit.device->SetReportObserver([&](std::span<const std::uint8_t> r) {
            if (IsBurnWord(r)) {
                if (c.atBurnWord) Terminate();
                c.fault(*unit.device, records);
            } else if (IsProgrammingReport(r)) {
                if (++records == 3 && !c.atBurnWord) Terminate();
                if (ProgramEnding()) recordsAfterTheEnding = true;
                c.fault(*unit.device, records);
            } else if (records > 0 && WordOf(r) == CMD_RESET_DEVICE) {
                ++restartWords;
            }
        });

        CKV210ControlDlg start;
        driver.OnNextModal([&](CDialog& s) { AlgorithmPage().walk(s); });
        EXPECT_EQ(start.DoModal(), -1);
        unit.device->SetReportObserver(nullptr);

        EXPECT_EQ(driver.ExitCode(), std::optional<int>(0));
        EXPECT_TRUE(recordsAfterTheEnding) << "the ending never began during the run";
        EXPECT_GE(records, static_cast<int>(image.Records().size()));
        EXPECT_EQ(restartWords, 1);
        EXPECT_TRUE(prompts_.Shown().empty()) << prompts_.Shown().front().text;
        ExpectRunning(unit, 515);

        prompts_.ClearShown();
        rig.reset();
    }
}

// What the ending cuts is the waiting for a unit that does not answer. Once an exchange of the
// tool has gone unanswered twice, nothing more is sent by any of its links, and every wait for a
// unit to come back ends: the tool ends one exchange and its resend after the signal. A unit
// that is gone costs the mode switch its tries, and nothing else.
TEST_F(EndingOnSignalTest, TerminateWithAUnitThatStopsAnsweringEndsTheToolSoon) {
    using std::chrono::milliseconds;
    using std::chrono::seconds;
    enum class At { ThirdRecord, BurnWord, LoadWrites };
    const struct Case {
        const char* name;
        At at;
        bool pulled;  // else the unit hangs: present, answering nothing
        Clock::Duration within;
    } cases[] = {
        {"hung at record 3", At::ThirdRecord, false, seconds(5)},
        {"hung at the mode switch", At::BurnWord, false, seconds(5)},
        {"hung during the start dialog's Load Setup", At::LoadWrites, false, seconds(5)},
        {"pulled at the mode switch", At::BurnWord, true, seconds(12)},
        {"pulled at record 3", At::ThirdRecord, true, seconds(1)},
        {"pulled during the start dialog's Load Setup", At::LoadWrites, true, seconds(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetupDeviceRig& unit = PlugUnitToProgram();
        std::optional<Clock::Duration> terminated;
        int reportsAfter = 0;
        int records = 0;
        const auto happen = [&] {
            if (!c.pulled) {
                unit.device->SetDefaultPlan(Silent());
            } else if (c.at == At::BurnWord) {
                // Into its boot loader, and never back.
                unit.device->SetBurnBehaviour(ResetBehaviour{true, milliseconds(300), std::nullopt, false});
            } else {
                unit.device->Unplug();
            }
            terminated = unit.clock.Now();
            Terminate();
        };
        unit.device->SetReportObserver([&](std::span<const std::uint8_t> r) {
            if (terminated) {
                ++reportsAfter;
                return;
            }
            if (c.at == At::BurnWord && IsBurnWord(r)) {
                if (!c.pulled) unit.device->QueuePlan(AnswerPlan{});  // the burn word's own answer
                happen();
            } else if (c.at == At::ThirdRecord && IsProgrammingReport(r) && ++records == 3) {
                happen();
            } else if (c.at == At::LoadWrites && (WordOf(r) & 0xFF00) == 0x5000) {
                happen();
            }
        });
        CKV210ControlDlg start;
        driver.OnNextModal([&](CDialog& s) {
            if (c.at == At::LoadWrites) {
                LoadSetup(514).walk(s);
            } else {
                AlgorithmPage().walk(s);
            }
        });
        EXPECT_EQ(start.DoModal(), -1);
        unit.device->SetReportObserver(nullptr);

        ASSERT_TRUE(terminated.has_value()) << "the signal was never sent";
        EXPECT_LT(unit.clock.Now() - *terminated, c.within);
        EXPECT_EQ(driver.ExitCode(), std::optional<int>(0));
        // The report the signal came at may be sent once more; after that, nothing.
        if (!c.pulled) {
            EXPECT_LE(reportsAfter, c.at == At::BurnWord ? 2 : 1);
        }

        prompts_.ClearShown();
        ModalRuntime::Instance().Reset();
        rig.reset();
    }
}

TEST_F(EndingOnSignalTest, TerminateWhileProgrammingStoppedIsUpEndsTheToolWithoutAnotherBox) {
    SetupDeviceRig& unit = PlugUnitToProgram();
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
