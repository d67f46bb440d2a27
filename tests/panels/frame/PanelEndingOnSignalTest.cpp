// The signals a user sends the tool from a terminal, through the tool's own hand-over, while a
// panel loads a setup: Ctrl+C or kill while the load waits for a unit that went away ends the tool
// within a second, not when the unit's reset has given up on it two minutes later; SIGUSR1 pulls
// the simulated unit's cable part-way through the load, and the load fails at its next exchange,
// or, pulled while the load resets the unit, the panel shows the unit gone until it is back. The
// same goes for the start dialog's setup transfers, and under the boxes a transfer shows.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <ctime>
#include <functional>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "app/CDeviceSetup.h"
#include "app/CKV210ControlDlg.h"
#include "app/HandOverSignal.h"
#include "app/ProgramLink.h"
#include "app/SimulatedRun.h"
#include "link/WireFormat.h"
#include "panels/diagram/ControlIds.h"
#include "panels/echo/AecControls.h"
#include "panels/frame/CPanelDlg.h"
#include "platform/sound/FakeSoundSystem.h"
#include "platform/sound/SoundSystem.h"
#include "platform/system/MessagePump.h"
#include "platform/system/ProcessSignals.h"
#include "tests/panels/PanelTestRig.h"
#include "tests/panels/frame/WatchingClock.h"

namespace kv::test {
namespace {

// As the tool does first thing in main: the signals are blocked before any thread exists, so
// that every thread keeps them blocked and only the signal thread hears them.
ProcessSignals g_signals;

using SteadyTime = std::chrono::steady_clock::time_point;

// Ends a run's hand-over before the run ends: the signals are no longer handed to it, and the
// program-wide link lets go of its unit.
struct HandOverEnds {
    HandOverEnds() = default;
    HandOverEnds(const HandOverEnds&) = delete;
    HandOverEnds& operator=(const HandOverEnds&) = delete;
    ~HandOverEnds() {
        g_signals.Stop();
        TheProgramLink().CloseDevice();
        TheProgramLink().m_devices.clear();
    }
};

class PanelEndingOnSignalTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        m_previousViewer = SetViewerChannel(std::make_shared<NoViewer>());
        // The machine has no sound devices of its own: the simulated unit brings its USB audio.
        SetSoundSystem(&m_machine);
    }
    void TearDown() override {
        g_signals.Stop();
        TheProgramLink().CloseDevice();
        TheProgramLink().m_devices.clear();
        SetSoundSystem(&sound);
        SetViewerChannel(m_previousViewer);
        PanelTest::TearDown();
    }

    // From now on the signals go to the tool's own hand-over, with `run` as the tool's simulated
    // run; each one counts as handed over once the hand-over has returned.
    void HandSignalsOverTo(SimulatedRun& run) {
        ASSERT_TRUE(g_signals.Start([this, &run](ProcessSignal s) {
            HandOverSignal(s, &run);
            std::lock_guard lock(m_mutex);
            ++m_handedOver;
            m_changed.notify_all();
        }));
    }
    // Sends the process SIGUSR1, as `kill -USR1` from a terminal does, and waits until the signal
    // thread has handed it over: what the tool does with it is then up to the tool.
    void SendUser1() {
        std::unique_lock lock(m_mutex);
        const int before = m_handedOver;
        ASSERT_EQ(::kill(::getpid(), SIGUSR1), 0);
        ASSERT_TRUE(m_changed.wait_for(lock, std::chrono::seconds(5), [&] { return m_handedOver > before; }))
            << "SIGUSR1 was never handed over";
    }

    // On the start dialog: "Continue from current setup", then Next, which opens the panel of the
    // unit's algorithm; `inPanel` runs in it.
    void ContinueToPanel(CDialog& start, std::function<void(CDialog& panel)> inPanel) {
        const RECT r = driver.ControlRect(start, 1001);  // "Continue from current setup"
        ASSERT_TRUE(driver.ClickAt(start, POINT{r.left + 6, (r.top + r.bottom) / 2}));
        driver.OnNextModal(std::move(inPanel));
        driver.Click(start, 1005);
    }
    // The panel takes input again: a menu pick posted to it is carried out.
    void ExpectTakesInput(CDialog& panel) {
        EXPECT_EQ(driver.MenuState(panel, ID_SHOW_CONNECTOR_PINS) & MF_CHECKED, 0u);
        EXPECT_TRUE(driver.PostMenuCommand(panel, ID_SHOW_CONNECTOR_PINS));
        driver.ProcessEvents();
        driver.ProcessEvents();
        EXPECT_NE(driver.MenuState(panel, ID_SHOW_CONNECTOR_PINS) & MF_CHECKED, 0u);
    }

    // A setup of the unit's echo canceller 515 with its sections off: reading it back after the
    // load switches them on and resets the unit. The speaker volume is the record's unless given.
    std::string SectionsOffSetup(std::optional<std::uint8_t> speaker = std::nullopt) {
        const std::string file = (root_ / "sections-off.psf").string();
        const SetupRecord kept = TheSetup();
        CDeviceSetup setup;
        setup.SetAlgorithm(515);
        TheSetup().Switches[3] = 0;
        if (speaker) TheSetup().Volumes[2] = *speaker;
        EXPECT_TRUE(setup.SaveSetupFile(file));
        TheSetup() = kept;
        return file;
    }

private:
    FakeSoundSystem m_machine;
    std::shared_ptr<ViewerChannel> m_previousViewer;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_handedOver = 0;
};

// The unit leaves once the reading after the load has sent it its reset word (at the first pump,
// inside the reset), so the reset waits for it to come back. SIGTERM then.
TEST_F(PanelEndingOnSignalTest, TerminateWhileALoadWaitsForAUnitThatWentAwayEndsTheToolAtOnce) {
    SimulatedRun run;  // the real clock, as the tool runs
    HandSignalsOverTo(run);
    TheSetup().AlgorithmID = 515;
    const std::string file = SectionsOffSetup();
    std::optional<SteadyTime> terminated;
    CKV210ControlDlg start;
    driver.OnNextModal([&](CDialog& s) {
        ContinueToPanel(s, [&](CDialog& panel) {
            ASSERT_EQ(driver.BitmapId(panel, 1148), 156);
            prompts_.QueuePath(file);
            PostToUiThread([&] {
                ASSERT_FALSE(run.Session().TogglePlug());
                terminated = std::chrono::steady_clock::now();
                ASSERT_EQ(::kill(::getpid(), SIGTERM), 0);
            });
            driver.MenuCommand(panel, ID_LOAD_SETUP);
        });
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

// SIGUSR1 while the setup is written: the unit leaves at once, as a pulled cable does, so the
// write after it fails and the load ends within seconds on its failure path, not two minutes later
// in the reset that follows a load the unit seemed to take. The panel then shows the unit gone and
// takes input; a second SIGUSR1 brings the unit back with the setup it held.
TEST_F(PanelEndingOnSignalTest, AUnitUnpluggedBySignalDuringALoadIsSeenGoneAtItsNextExchange) {
    SimulatedRun run;  // the real clock, as the tool runs
    HandSignalsOverTo(run);
    SimulatedSetupDevice& unit = run.Session().Device();
    TheSetup().AlgorithmID = 515;
    const std::uint8_t held = unit.volumes[2];
    const std::string file = SectionsOffSetup(static_cast<std::uint8_t>(held - 6));
    std::optional<std::chrono::steady_clock::duration> loadTook;
    CKV210ControlDlg start;
    driver.OnNextModal([&](CDialog& s) {
        ContinueToPanel(s, [&](CDialog& panel) {
            ASSERT_EQ(driver.BitmapId(panel, kOnLinePicture), 156);
            prompts_.ClearShown();
            prompts_.QueuePath(file);
            prompts_.QueueButton(IDOK);  // "Can't load setup sections-off to your device"
            // The cable is pulled as the unit takes the load's first volume write: the setup's
            // blocks went out, and only plain writes follow.
            bool pulled = false;
            unit.SetReportObserver([&](std::span<const std::uint8_t> report) {
                if (pulled || report.size() < 3 || (report[1] & 0xF8) != (CMD_SET_VOLUME >> 8)) return;
                pulled = true;
                SendUser1();
            });
            const SteadyTime begun = std::chrono::steady_clock::now();
            ASSERT_TRUE(driver.MenuCommand(panel, ID_LOAD_SETUP));
            loadTook = std::chrono::steady_clock::now() - begun;
            unit.SetReportObserver(nullptr);
            ASSERT_TRUE(pulled);
            EXPECT_LT(*loadTook, std::chrono::seconds(10));
            EXPECT_FALSE(unit.IsPlugged());

            driver.ProcessEvents();
            EXPECT_EQ(driver.BitmapId(panel, kOnLinePicture), 158);
            EXPECT_EQ(driver.ToolTipLines(panel, kOnLinePicture).front(), "Off Line");
            ASSERT_EQ(prompts_.Shown().size(), 2u);  // the file dialog and the box
            EXPECT_EQ(prompts_.Shown()[1].text, "Can't load setup sections-off to your device");
            EXPECT_EQ(prompts_.Shown()[1].title, "AEC Loading Setup");
            ExpectTakesInput(panel);

            // Plugged in again: on line, with what the unit holds (the load stopped before the
            // speaker volume went out). The refresh finds the echo canceller off, as the load's
            // first writes left it, and restarts the unit: a few seconds of the reset's polls,
            // with the start dialog's handling of the unit's own leaving and return nested in them.
            SendUser1();
            const SteadyTime replugged = std::chrono::steady_clock::now();
            while (driver.BitmapId(panel, kOnLinePicture) != 156 &&
                   std::chrono::steady_clock::now() - replugged < std::chrono::seconds(30)) {
                driver.ProcessEvents();
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            EXPECT_LT(std::chrono::steady_clock::now() - replugged, std::chrono::seconds(8));
            EXPECT_TRUE(unit.IsPlugged());
            EXPECT_EQ(driver.BitmapId(panel, kOnLinePicture), 156);
            EXPECT_EQ(driver.ToolTipLines(panel, kOnLinePicture).front(), "On Line");
            EXPECT_EQ(unit.volumes[2], held);
            EXPECT_EQ(driver.SliderPos(panel, aec::kSpeakerVolume), 24 - (held & 0x7F));
            EXPECT_EQ(prompts_.Shown().size(), 2u);
            driver.Click(panel, kBackButton);
        });
        s.EndDialog(IDCANCEL);
    });
    start.DoModal();
    ASSERT_TRUE(loadTook.has_value()) << "the panel never loaded the setup";
}

// SIGUSR1 once the reading back after the load has sent the unit its reset word: the reset waits
// for the unit to come back, up to two minutes, while the panel says Off Line within a second or
// two, under the load's text. A second SIGUSR1 plugs the unit back: the wait ends, the load ends
// as it does with the unit there, with no box, and the panel takes input again.
TEST_F(PanelEndingOnSignalTest, AUnitUnpluggedBySignalWhileTheLoadResetsItIsShownOffLineUntilPluggedBack) {
    SimulatedRun run;  // the real clock, as the tool runs
    HandSignalsOverTo(run);
    SimulatedSetupDevice& unit = run.Session().Device();
    TheSetup().AlgorithmID = 515;
    const std::uint8_t held = unit.volumes[2];
    const auto loaded = static_cast<std::uint8_t>(held - 6);
    const std::string file = SectionsOffSetup(loaded);
    std::optional<SteadyTime> pulled;
    std::optional<SteadyTime> offLine;
    std::optional<SteadyTime> pluggedBack;
    std::optional<SteadyTime> loadEnded;
    std::string textWhenOffLine;
    CKV210ControlDlg start;
    driver.OnNextModal([&](CDialog& s) {
        ContinueToPanel(s, [&](CDialog& panel) {
            ASSERT_EQ(driver.BitmapId(panel, kOnLinePicture), 156);
            prompts_.ClearShown();
            prompts_.QueuePath(file);
            unit.SetReportObserver([&](std::span<const std::uint8_t> report) {
                if (pulled || report.size() < 3 || (report[1] << 8 | report[2]) != CMD_RESET_DEVICE) return;
                SendUser1();
                pulled = std::chrono::steady_clock::now();
            });
            WatchingClock looking(CurrentClock(), nullptr, [&] {
                if (!pulled) return;
                const SteadyTime now = std::chrono::steady_clock::now();
                if (!offLine && driver.BitmapId(panel, kOnLinePicture) == 158) {
                    offLine = now;
                    textWhenOffLine = driver.Visible(panel, kStatusLine) ? driver.Text(panel, kStatusLine) : "(hidden)";
                }
                if (!pluggedBack && now - *pulled >= std::chrono::seconds(4)) {
                    SendUser1();
                    pluggedBack = now;
                }
            });
            Clock& previous = CurrentClock();
            SetCurrentClock(&looking);
            const bool picked = driver.MenuCommand(panel, ID_LOAD_SETUP);
            SetCurrentClock(&previous);
            loadEnded = std::chrono::steady_clock::now();
            unit.SetReportObserver(nullptr);
            ASSERT_TRUE(picked);
            ASSERT_TRUE(pulled.has_value()) << "the unit was never reset";
            ASSERT_TRUE(offLine.has_value()) << "Off Line was never shown while the unit was away";
            EXPECT_LT(*offLine - *pulled, std::chrono::seconds(2));
            EXPECT_EQ(textWhenOffLine, "Loading setup sections-off to the device. Please wait.");
            ASSERT_TRUE(pluggedBack.has_value());
            EXPECT_LT(*loadEnded - *pluggedBack, std::chrono::seconds(5));

            driver.ProcessEvents();
            EXPECT_TRUE(unit.IsPlugged());
            EXPECT_EQ(driver.BitmapId(panel, kOnLinePicture), 156);
            EXPECT_EQ(driver.ToolTipLines(panel, kOnLinePicture).front(), "On Line");
            EXPECT_EQ(unit.volumes[2], loaded);
            EXPECT_EQ(prompts_.Shown().size(), 1u);  // the file dialog, no box
            ExpectTakesInput(panel);
            driver.Click(panel, kBackButton);
        });
        s.EndDialog(IDCANCEL);
    });
    start.DoModal();
    ASSERT_TRUE(loadEnded.has_value()) << "the panel never loaded the setup";
}

// The roads on which a setup goes to the unit while the window that sent it is held: a panel's
// Load Setup, the start dialog's File > Load Setup, and "Continue from current setup" on a unit
// with older firmware.
enum class HeldRoad { PanelLoadSetup, StartLoadSetup, Continue };

class HeldTransferTest : public PanelEndingOnSignalTest, public ::testing::WithParamInterface<HeldRoad> {};

// On each road the unit's canceller is off (on the panel, the setup's), so the transfer restarts
// the unit. SIGUSR1 pulls the cable as the writes reach the echo canceller's tables, so that the
// transfer's boxes come up: Off Line shows under the first box, while it is up, within two seconds
// of the pull. Or it pulls the cable in the first wait of the unit's reset: Off Line shows within
// two seconds while the reset waits, and plugged back three seconds later the transfer ends as it
// does with the unit there, On Line, with no box. Either way a Load Setup picked as the cable goes
// is not taken: no transfer runs inside this one.
TEST_P(HeldTransferTest, AUnitUnpluggedBySignalIsShownOffLineWithinTwoSeconds) {
    using std::chrono::seconds;
    using Road = HeldRoad;
    enum class Pull { DuringTheWrites, InTheResetsFirstWait };
    constexpr std::uint16_t kPrepareRestart = 0x02AA;  // the first of the echo canceller's writes
    const Road road = GetParam();
    const auto walk = [&](Pull pull) {
        // Older firmware makes Continue send the unit its setup again, after the upgrade.
        SimulatedRun run(road == Road::Continue ? SimulatedFirmwareVersion{4, 1} : SimulatedFirmwareVersion{});
        HandSignalsOverTo(run);
        const HandOverEnds handOverEnds;
        SimulatedSetupDevice& unit = run.Session().Device();
        TheSetup().AlgorithmID = 515;
        const auto loaded = static_cast<std::uint8_t>(unit.volumes[2] - 6);
        const std::string file = SectionsOffSetup(loaded);
        if (road != Road::PanelLoadSetup) unit.SetSwitch(3, false);
        prompts_.ClearShown();

        CDialog* held = nullptr;  // the window the transfer holds
        std::optional<SteadyTime> pulled;
        std::optional<SteadyTime> offLine;
        std::optional<SteadyTime> pluggedBack;
        std::string tipWhenOffLine;
        bool offLineUnderTheBox = false;
        const auto look = [&] {
            if (held == nullptr || !pulled || offLine || driver.BitmapId(*held, kOnLinePicture) != 158) return;
            offLine = std::chrono::steady_clock::now();
            tipWhenOffLine = driver.ToolTipLines(*held, kOnLinePicture).front();
        };
        const std::uint16_t pullAt = pull == Pull::DuringTheWrites ? kPrepareRestart : CMD_RESET_DEVICE;
        unit.SetReportObserver([&](std::span<const std::uint8_t> report) {
            if (pulled || report.size() < 3 || (report[1] << 8 | report[2]) != pullAt) return;
            SendUser1();
            pulled = std::chrono::steady_clock::now();
            // The user picks Load Setup as the cable goes.
            driver.PostMenuCommand(*held, ID_LOAD_SETUP);
        });
        // The boxes of a transfer the unit left during its writes.
        const auto queueBoxes = [&] {
            if (pull != Pull::DuringTheWrites) return;
            // "Failed to do hot restart.": the user reads it for up to three seconds after the
            // pull, the program's loop running meanwhile as a box's own does.
            prompts_.QueueButton(IDOK, [&] {
                while (!offLine && std::chrono::steady_clock::now() - *pulled < seconds(3)) {
                    driver.ProcessEvents();
                    look();
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
                offLineUnderTheBox = driver.BitmapId(*held, kOnLinePicture) == 158;
            });
            // "Can't load setup sections-off to your device"; Continue says nothing more.
            if (road != Road::Continue) prompts_.QueueButton(IDOK);
        };
        // The picture is looked at whenever the program asks the time or has waited on it (the
        // reset's waits, on the real clock), and the cable is put back three seconds after a pull
        // in the reset's wait.
        WatchingClock looking(CurrentClock(), look, [&] {
            if (pull == Pull::InTheResetsFirstWait && pulled && !pluggedBack &&
                std::chrono::steady_clock::now() - *pulled >= seconds(3)) {
                SendUser1();
                pluggedBack = std::chrono::steady_clock::now();
            }
        });
        // Runs the road's transfer on `window` with the program's clock watched.
        const auto transfer = [&](CDialog& window, const std::function<void()>& pick) {
            held = &window;
            queueBoxes();
            Clock& previous = CurrentClock();
            SetCurrentClock(&looking);
            pick();
            SetCurrentClock(&previous);
            unit.SetReportObserver(nullptr);
        };
        int pictureAtTheEnd = 0;
        std::string tipAtTheEnd;
        const auto seeTheEnd = [&](CDialog& window) {
            driver.ProcessEvents();
            look();
            pictureAtTheEnd = driver.BitmapId(window, kOnLinePicture);
            tipAtTheEnd = driver.ToolTipLines(window, kOnLinePicture).front();
        };
        CKV210ControlDlg start;
        driver.OnNextModal([&](CDialog& s) {
            switch (road) {
            case Road::PanelLoadSetup:
                ContinueToPanel(s, [&](CDialog& panel) {
                    ASSERT_EQ(driver.BitmapId(panel, kOnLinePicture), 156);
                    prompts_.ClearShown();
                    prompts_.QueuePath(file);
                    transfer(panel, [&] { driver.MenuCommand(panel, ID_LOAD_SETUP); });
                    seeTheEnd(panel);
                    driver.Click(panel, kBackButton);
                });
                break;
            case Road::StartLoadSetup:
                ASSERT_EQ(driver.BitmapId(s, kOnLinePicture), 156);
                prompts_.QueuePath(file);
                transfer(s, [&] { driver.MenuCommand(s, ID_LOAD_SETUP); });
                seeTheEnd(s);
                break;
            case Road::Continue: {
                ASSERT_EQ(driver.BitmapId(s, kOnLinePicture), 156);
                const RECT r = driver.ControlRect(s, 1001);  // "Continue from current setup"
                ASSERT_TRUE(driver.ClickAt(s, POINT{r.left + 6, (r.top + r.bottom) / 2}));
                driver.OnNextModal([&](CDialog& panel) { driver.Click(panel, kBackButton); });
                transfer(s, [&] { driver.Click(s, 1005); });
                seeTheEnd(s);
                break;
            }
            }
            s.EndDialog(IDCANCEL);
        });
        start.DoModal();

        ASSERT_TRUE(pulled.has_value()) << "the unit was never pulled";
        ASSERT_TRUE(offLine.has_value()) << "Off Line was never shown after the pull";
        EXPECT_LT(*offLine - *pulled, seconds(2));
        EXPECT_EQ(tipWhenOffLine, "Off Line");
        // Nothing but the transfer's own prompts: the Load Setup picked meanwhile was not taken.
        std::vector<std::string> shown;
        for (const ShownPrompt& p : prompts_.Shown()) shown.push_back(p.isFileDialog ? "(file dialog)" : p.text);
        std::vector<std::string> expected;
        if (road != Road::Continue) expected.push_back("(file dialog)");
        if (pull == Pull::DuringTheWrites) {
            EXPECT_TRUE(offLineUnderTheBox);
            expected.push_back("Failed to do hot restart.");
            if (road != Road::Continue) expected.push_back("Can't load setup sections-off to your device");
            EXPECT_EQ(pictureAtTheEnd, 158);
            EXPECT_EQ(tipAtTheEnd, "Off Line");
        } else {
            ASSERT_TRUE(pluggedBack.has_value());
            EXPECT_TRUE(unit.IsPlugged());
            EXPECT_EQ(pictureAtTheEnd, 156);
            EXPECT_EQ(tipAtTheEnd, "On Line");
            if (road != Road::Continue) {
                EXPECT_EQ(unit.volumes[2], loaded);
            }
        }
        EXPECT_EQ(shown, expected);
    };
    for (const Pull pull : {Pull::DuringTheWrites, Pull::InTheResetsFirstWait}) {
        SCOPED_TRACE(pull == Pull::DuringTheWrites ? "pulled during the writes" : "pulled in the reset's first wait");
        walk(pull);
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, HeldTransferTest,
                         ::testing::Values(HeldRoad::PanelLoadSetup, HeldRoad::StartLoadSetup, HeldRoad::Continue),
                         [](const ::testing::TestParamInfo<HeldRoad>& road) {
                             switch (road.param) {
                             case HeldRoad::PanelLoadSetup: return "PanelLoadSetup";
                             case HeldRoad::StartLoadSetup: return "StartDialogLoadSetup";
                             case HeldRoad::Continue: return "ContinueFromCurrentSetup";
                             }
                             return "";
                         });

}  // namespace
}  // namespace kv::test
