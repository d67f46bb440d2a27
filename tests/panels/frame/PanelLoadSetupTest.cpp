// Load Setup as the user lives it: the panel takes no input while the setup goes to the unit
// (what the user clicks meanwhile is not taken, then or afterwards), shows a bar that runs once
// forward and a status line that says what goes on, on every panel, handles a device change after
// the load, and takes input again however the load ended; and the busy cursor while the
// identification box's text is read.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/CDeviceSetup.h"
#include "app/CKV210ControlDlg.h"
#include "app/PanelTable.h"
#include "link/WireFormat.h"
#include "panels/echo/AecControls.h"
#include "panels/echo/CAECDlg.h"
#include "panels/mixer/MixerControls.h"
#include "platform/system/Clock.h"
#include "tests/panels/PanelTestRig.h"
#include "tests/panels/frame/WatchingClock.h"

namespace kv::test {
namespace {

using kv::testing::Key;

constexpr int kSwitchWrite = 0xF00A;

// Each panel on a unit of one of its algorithms. On an echo-cancelling unit the load of a setup
// saved on a fresh unit restarts the unit (about two seconds of the load). The mixer hides its
// diagram, status line included, while it collects the unit's setup and says so in a text of its
// own.
struct PanelOf {
    const char* name;
    std::uint16_t algorithm;
    bool restarts;
    int collectingText = 0;
};
const PanelOf kPanels[] = {
    {"echo canceller", 514, true},
    {"stereo echo canceller", 517, true},
    {"mixer", 518, true, mixer::kWaitText},
    {"noise reduction", 512, false},
    {"sound card, six channels", 528, false},
    {"sound card, two channels", 526, false},
};

bool Intersect(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

class PanelLoadSetupTest : public PanelTest {
protected:
    // A setup of the unit's own algorithm as the panel saves it on a fresh unit: its echo
    // canceller's section flags are off, so on an echo-cancelling unit the reading after the load
    // switches the echo canceller on and restarts the unit (a reset, whose polls handle the
    // window's events).
    std::string SavedSetup(std::uint8_t speaker, std::uint16_t algorithm = 514) {
        const SetupRecord kept = TheSetup();
        CDeviceSetup setup;
        setup.SetAlgorithm(algorithm);
        TheSetup().Switches[3] = 0;
        TheSetup().Volumes[2] = speaker;
        const std::string path = (root_ / "saved.psf").string();
        EXPECT_TRUE(setup.SaveSetupFile(path));
        TheSetup() = kept;
        return path;
    }
    // Runs `atReport` whenever the unit takes a report whose word is `word` (0: every report).
    void WhenUnitGets(std::uint16_t word, std::function<void()> atReport) {
        rig->device->SetReportObserver([word, atReport = std::move(atReport)](std::span<const std::uint8_t> r) {
            if (word == 0 || (r.size() >= 3 && (r[1] << 8 | r[2]) == word)) atReport();
        });
    }
    // How many reports beginning with `word` the unit got since the last Sent().
    int Count(std::uint16_t word) {
        int n = 0;
        for (const auto& s : rig->Sent()) n += (s[0] << 8 | s[1]) == word ? 1 : 0;
        return n;
    }
    // Picks File > Load Setup on `d` with the program's clock watched (see WatchingClock), the
    // reports sent before it forgotten; the report observer goes with the load. Returns whether
    // the command was taken.
    bool PickLoadSetupWatching(CDialog& d, std::function<void()> look, std::function<void()> afterWait = nullptr) {
        WatchingClock watching(rig->clock, std::move(look), std::move(afterWait));
        SetCurrentClock(&watching);
        rig->Sent();
        const bool picked = driver.MenuCommand(d, ID_LOAD_SETUP);
        SetCurrentClock(&rig->clock);
        rig->device->SetReportObserver(nullptr);
        return picked;
    }
    // Opens the panel on a unit of `panel`'s algorithm and loads a setup of that algorithm (file
    // "saved"), running `look` at every report the unit gets and whenever the program asks the
    // time or waits during the load; `after` runs once the load is over, with the panel open.
    void LoadOn(const PanelOf& panel, const std::function<void(CDialog&)>& look,
                const std::function<void(CDialog&)>& after) {
        Plug(panel.algorithm);
        const std::string file = SavedSetup(6, panel.algorithm);
        std::unique_ptr<CDialog> dialog = ThePanelTable().Create(panel.algorithm, nullptr);
        ASSERT_NE(dialog, nullptr);
        driver.OnNextModal([&](CDialog& d) {
            prompts_.QueuePath(file);
            WhenUnitGets(0, [&] { look(d); });
            EXPECT_TRUE(PickLoadSetupWatching(d, [&] { look(d); }));
            after(d);
            d.EndDialog(1);
        });
        dialog->DoModal();
    }
    // What keeps a control from being read as it stands: hidden, reaching out of the dialog, its
    // text cut off, or another shown control (of `others`, when given) lying over it or under it.
    std::vector<std::string> UnseenBecause(CDialog& d, int id, std::vector<int> others = {}) {
        if (!driver.Visible(d, id)) return {"hidden"};
        std::vector<std::string> faults;
        RECT client{};
        d.GetClientRect(&client);
        const RECT r = driver.ControlRect(d, id);
        if (r.left < client.left || r.top < client.top || r.right > client.right || r.bottom > client.bottom) {
            faults.push_back("out of the dialog");
        }
        if (driver.CaptionSize(d, id).cy > r.bottom - r.top) faults.push_back("text cut off");
        if (others.empty()) others = driver.StackingOrder(d);
        for (int other : others) {
            if (other != id && driver.Visible(d, other) && Intersect(r, driver.ControlRect(d, other))) {
                faults.push_back("meets control " + std::to_string(other));
            }
        }
        return faults;
    }
};

std::string Joined(const std::set<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += "\n  " + line;
    return all;
}

// Clicks, keys and menu picks made while the setup loads, early (taken, if at all, by a pump of
// the unit's reset) or late (queued until the load ends): none is taken, on a load that succeeds
// or one the unit refuses, and the panel takes input again afterwards.
TEST_F(PanelLoadSetupTest, InputWhileASetupLoadsIsNotTakenThenOrAfterwards) {
    struct Input {
        const char* what;
        std::function<void(CDialog&)> post;
    };
    const std::vector<Input> inputs = {
        {"Back", [&](CDialog& d) { driver.PostClick(d, kBackButton); }},
        {"Save", [&](CDialog& d) { driver.PostClick(d, kSaveButton); }},
        {"a mute icon", [&](CDialog& d) { driver.PostClick(d, aec::kSpeakerMute); }},
        {"Escape", [&](CDialog& d) { driver.PostKey(d, Key::Escape); }},
        {"Enter (Load Setup again)", [&](CDialog& d) { driver.PostKey(d, Key::Enter); }},
        {"File > Save Setup as", [&](CDialog& d) { driver.PostMenuCommand(d, ID_SAVE_SETUP_AS); }},
    };
    for (bool refused : {false, true}) {
        for (std::uint16_t when : {std::uint16_t{kSwitchWrite}, std::uint16_t{CMD_READ_STATUS_41}}) {
            for (const Input& input : inputs) {
                SCOPED_TRACE(std::string(input.what) + (when == kSwitchWrite ? ", early" : ", late") +
                             (refused ? ", the unit refuses the setup" : ""));
                Plug(514);
                if (refused) rig->device->FailWord(CMD_HOT_RESTART);
                const std::string file = SavedSetup(6);
                RunPanel<CAECDlg>([&](CAECDlg&, CDialog& d) {
                    const HICON mute = driver.Icon(d, aec::kSpeakerMute);
                    prompts_.ClearShown();
                    prompts_.QueuePath(file);
                    if (refused) {
                        prompts_.QueueButton(IDOK);  // "Failed to do hot restart."
                        prompts_.QueueButton(IDOK);  // "Can't load setup saved to your device"
                    }
                    bool posted = false;
                    WhenUnitGets(when, [&] {
                        if (!posted) input.post(d);
                        posted = true;
                    });
                    rig->Sent();
                    ASSERT_TRUE(driver.MenuCommand(d, ID_LOAD_SETUP));
                    rig->device->SetReportObserver(nullptr);
                    ASSERT_TRUE(posted);
                    EXPECT_GE(Count(CMD_RESET_DEVICE), 1);
                    EXPECT_EQ(rig->device->volumes[2], refused ? 12 : 6);
                    driver.ProcessEvents();
                    // Nothing ran: the panel is open, the program goes on, no dialog or box
                    // opened beyond the load's own, the mute is as it was, the unit got nothing.
                    EXPECT_TRUE(d.IsModalLoopRunning());
                    EXPECT_EQ(driver.ExitCode(), std::nullopt);
                    EXPECT_EQ(prompts_.Shown().size(), refused ? 3u : 1u);
                    EXPECT_EQ(driver.Icon(d, aec::kSpeakerMute), mute);
                    EXPECT_TRUE(rig->Sent().empty());
                    // The panel takes input again: a mute click, a menu pick.
                    EXPECT_TRUE(driver.Click(d, aec::kSpeakerMute));
                    EXPECT_NE(driver.Icon(d, aec::kSpeakerMute), mute);
                    EXPECT_EQ(driver.MenuState(d, ID_SHOW_CONNECTOR_PINS) & MF_CHECKED, 0u);
                    EXPECT_TRUE(driver.PostMenuCommand(d, ID_SHOW_CONNECTOR_PINS));
                    driver.ProcessEvents();
                    driver.ProcessEvents();
                    EXPECT_NE(driver.MenuState(d, ID_SHOW_CONNECTOR_PINS) & MF_CHECKED, 0u);
                });
            }
        }
    }
}

// A device change that arrives while the setup loads is handled once the load is over, not inside
// it: the load's own refresh runs alone, and the change's refresh follows.
TEST_F(PanelLoadSetupTest, ADeviceChangeDuringTheLoadIsHandledAfterIt) {
    Plug(514);
    const std::string file = SavedSetup(6);
    RunPanel<CAECDlg>([&](CAECDlg& panel, CDialog& d) {
        prompts_.QueuePath(file);
        bool posted = false;
        WhenUnitGets(kSwitchWrite, [&] {
            if (!posted) panel.PostMessage(WM_DEVICE_EVENT, 0, DEVICE_EVENT_DEVICE_CHANGED);
            posted = true;
        });
        rig->Sent();
        ASSERT_TRUE(driver.MenuCommand(d, ID_LOAD_SETUP));
        rig->device->SetReportObserver(nullptr);
        ASSERT_TRUE(posted);
        EXPECT_EQ(Count(CMD_READ_STATUS_41), 1);  // the load's own refresh, once
        driver.ProcessEvents();
        EXPECT_EQ(Count(CMD_READ_STATUS_41), 1);  // the device change's, after it
        EXPECT_EQ(driver.BitmapId(d, 1148), 156);
    });
}

// The unit leaves part-way through the load and stays away: the panel takes input again within a
// few seconds, shows Off Line, and names in one box a load the unit did not take whole. Plugged
// in again, it is on line with what the unit holds.
TEST_F(PanelLoadSetupTest, AUnitThatLeavesDuringTheLoadIsShownGone) {
    const struct Case {
        const char* name;
        std::uint16_t word;  // the unit leaves as it takes the first word that matches under mask
        std::uint16_t mask;
        bool loadFails;
    } cases[] = {
        {"while the setup is written", 0x5000, 0xFF00, true},
        {"while it is read back, before the unit's reset", 0x8403, 0xFFFF, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Plug(514);
        const std::string file = SavedSetup(6);
        RunPanel<CAECDlg>([&](CAECDlg&, CDialog& d) {
            ASSERT_EQ(driver.BitmapId(d, kOnLinePicture), 156);
            prompts_.ClearShown();
            prompts_.QueuePath(file);
            if (c.loadFails) prompts_.QueueButton(IDOK);
            rig->device->SetReportObserver([&](std::span<const std::uint8_t> r) {
                if (r.size() >= 3 && ((r[1] << 8 | r[2]) & c.mask) == c.word && rig->device->IsPlugged()) {
                    rig->device->Unplug();
                }
            });
            const Clock::Duration start = rig->clock.Now();
            ASSERT_TRUE(driver.MenuCommand(d, ID_LOAD_SETUP));
            EXPECT_LT(rig->clock.Now() - start, std::chrono::seconds(5));
            rig->device->SetReportObserver(nullptr);
            ASSERT_FALSE(rig->device->IsPlugged());
            driver.ProcessEvents();
            EXPECT_EQ(driver.BitmapId(d, kOnLinePicture), 158);
            EXPECT_EQ(driver.ToolTipLines(d, kOnLinePicture).front(), "Off Line");
            ASSERT_EQ(prompts_.Shown().size(), c.loadFails ? 2u : 1u);
            if (c.loadFails) {
                EXPECT_EQ(prompts_.Shown()[1].text, "Can't load setup saved to your device");
                EXPECT_EQ(prompts_.Shown()[1].title, "AEC Loading Setup");
            }
            const HICON mute = driver.Icon(d, aec::kSpeakerMute);
            EXPECT_TRUE(driver.Click(d, aec::kSpeakerMute));
            EXPECT_NE(driver.Icon(d, aec::kSpeakerMute), mute);

            // Back, the unit holds the whole file or what it had before the writes stopped.
            EXPECT_EQ(rig->device->volumes[2], c.loadFails ? 12 : 6);
            rig->device->Replug();
            d.PostMessage(WM_DEVICE_EVENT, 0, DEVICE_EVENT_DEVICE_CHANGED);  // as the start dialog does
            driver.ProcessEvents();
            EXPECT_EQ(driver.BitmapId(d, kOnLinePicture), 156);
            EXPECT_EQ(driver.SliderPos(d, aec::kSpeakerVolume), 24 - (rig->device->volumes[2] & 0x7F));
            EXPECT_EQ(prompts_.Shown().size(), c.loadFails ? 2u : 1u);
        });
    }
}

// The unit is pulled at some moment of the load and left out, or plugged back while the reading
// back's reset waits for it (up to two minutes): the on-line picture and its tip say Off Line
// within a few seconds of the pull, and where the load goes on meanwhile they say it under the
// load's text, with the panel still taking no input. Plugged back during the reset's wait, the
// load ends as it does with the unit there (one reset, one refresh, no box) and the panel takes
// input again; left out, it ends when the reset gives up, Off Line and with no box (the setup
// reached the unit).
TEST_F(PanelLoadSetupTest, AUnitPulledDuringTheLoadIsShownOffLineWithinSeconds) {
    using std::chrono::seconds;
    enum class Moment { BeforeTheWrites, DuringTheWrites, DuringTheReset };
    const struct Case {
        const char* name;
        Moment moment;
        std::optional<seconds> backAfter;  // plugged back this long after the pull
    } cases[] = {
        {"before the writes", Moment::BeforeTheWrites, std::nullopt},
        {"while the setup is written", Moment::DuringTheWrites, std::nullopt},
        {"while the reading back resets the unit, left out", Moment::DuringTheReset, std::nullopt},
        {"while the reading back resets the unit, plugged back", Moment::DuringTheReset, seconds(8)},
    };
    const std::string loading = "Loading setup saved to the device. Please wait.";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Plug(514);
        const std::string file = SavedSetup(6);
        RunPanel<CAECDlg>([&](CAECDlg&, CDialog& d) {
            ASSERT_EQ(driver.BitmapId(d, kOnLinePicture), 156);
            const HICON mute = driver.Icon(d, aec::kSpeakerMute);
            prompts_.ClearShown();
            std::optional<Clock::Duration> pulledAt;
            std::optional<Clock::Duration> offLineAt;
            std::optional<Clock::Duration> pluggedBackAt;
            std::string tipWhenOffLine;
            std::string textWhenOffLine;
            bool resetSent = false;
            const auto pull = [&] {
                if (pulledAt) return;
                rig->device->Unplug();
                pulledAt = rig->clock.Now();
            };
            prompts_.QueuePath(file, [&] {
                if (c.moment == Moment::BeforeTheWrites) pull();
            });
            if (c.moment != Moment::DuringTheReset) prompts_.QueueButton(IDOK);  // "Can't load setup saved to your device"
            rig->device->SetReportObserver([&](std::span<const std::uint8_t> r) {
                const int word = r.size() >= 3 ? (r[1] << 8 | r[2]) : 0;
                if (c.moment == Moment::DuringTheWrites && (word & 0xFF00) == 0x5000) pull();
                if (word == CMD_RESET_DEVICE) resetSent = true;
            });
            const auto look = [&] {
                if (!pulledAt || offLineAt || driver.BitmapId(d, kOnLinePicture) != 158) return;
                offLineAt = rig->clock.Now();
                tipWhenOffLine = driver.ToolTipLines(d, kOnLinePicture).front();
                textWhenOffLine = driver.Visible(d, kStatusLine) ? driver.Text(d, kStatusLine) : "(hidden)";
                // Input while the picture says Off Line and the load goes on is not taken.
                driver.PostClick(d, aec::kSpeakerMute);
            };
            // The reset's word has gone out: the cable is pulled in the reset's first wait, and put
            // back when its time comes.
            const auto afterWait = [&] {
                if (c.moment == Moment::DuringTheReset && resetSent) pull();
                if (pulledAt && c.backAfter && !pluggedBackAt && rig->clock.Now() - *pulledAt >= *c.backAfter) {
                    rig->device->Replug();
                    pluggedBackAt = rig->clock.Now();
                }
            };
            ASSERT_TRUE(PickLoadSetupWatching(d, look, afterWait));
            ASSERT_TRUE(pulledAt.has_value()) << "the unit was never pulled";
            if (!offLineAt && driver.BitmapId(d, kOnLinePicture) == 158) offLineAt = rig->clock.Now();
            ASSERT_TRUE(offLineAt.has_value()) << "Off Line was never shown";
            EXPECT_LT(*offLineAt - *pulledAt, seconds(3));
            if (c.moment == Moment::DuringTheReset) {
                EXPECT_EQ(tipWhenOffLine, "Off Line");
                EXPECT_EQ(textWhenOffLine, loading);
                EXPECT_EQ(prompts_.Shown().size(), 1u);  // the file dialog, no box
                EXPECT_EQ(rig->device->volumes[2], 6);   // the setup reached the unit
            }
            const std::vector<std::vector<std::uint8_t>> sent = rig->Sent();
            const auto count = [&sent](std::uint16_t word) {
                return std::count_if(sent.begin(), sent.end(), [word](const auto& s) { return (s[0] << 8 | s[1]) == word; });
            };
            if (c.backAfter) {
                ASSERT_TRUE(pluggedBackAt.has_value());
                EXPECT_LT(rig->clock.Now() - *pluggedBackAt, seconds(5));
                // No refresh or reset ran inside the load's own.
                EXPECT_EQ(count(CMD_RESET_DEVICE), 1);
                EXPECT_EQ(count(CMD_READ_STATUS_41), 1);
                EXPECT_EQ(driver.BitmapId(d, kOnLinePicture), 156);
                EXPECT_EQ(driver.ToolTipLines(d, kOnLinePicture).front(), "On Line");
            } else {
                EXPECT_EQ(driver.BitmapId(d, kOnLinePicture), 158);
                EXPECT_EQ(driver.ToolTipLines(d, kOnLinePicture).front(), "Off Line");
            }
            driver.ProcessEvents();
            EXPECT_EQ(driver.Icon(d, aec::kSpeakerMute), mute);
            // The panel takes input again.
            EXPECT_TRUE(driver.Click(d, aec::kSpeakerMute));
            EXPECT_NE(driver.Icon(d, aec::kSpeakerMute), mute);
        });
    }
}

// The run progress bar shows the load going on, on every panel: shown from the start of the load
// to its end, moved on and drawn while the unit is busy, only ever forward (one pass, however long
// the unit's restart takes), well along by the end of a load that restarts the unit, and hidden
// afterwards.
TEST_F(PanelLoadSetupTest, TheBarRunsOnceForwardFromTheStartOfTheLoadToItsEnd) {
    for (const PanelOf& panel : kPanels) {
        SCOPED_TRACE(panel.name);
        std::vector<int> positions;
        int gaps = 0;
        int paintsAtStart = 0;
        int paintsDuring = 0;
        std::pair<int, int> range;
        LoadOn(
            panel,
            [&](CDialog& d) {
                if (!driver.Visible(d, kRunProgress)) {
                    if (!positions.empty()) ++gaps;
                    return;
                }
                if (positions.empty()) {
                    range = driver.ProgressRange(d, kRunProgress);
                    paintsAtStart = driver.PaintCount(d, kRunProgress);
                }
                const int position = driver.ProgressPos(d, kRunProgress);
                if (positions.empty() || positions.back() != position) positions.push_back(position);
                paintsDuring = driver.PaintCount(d, kRunProgress);
            },
            [&](CDialog& d) {
                EXPECT_FALSE(driver.Visible(d, kRunProgress));
                const bool restarted = Count(CMD_RESET_DEVICE) > 0;
                EXPECT_EQ(restarted, panel.restarts);
                std::string seen;
                for (int p : positions) seen += " " + std::to_string(p);
                ASSERT_GE(positions.size(), 2u) << "positions:" << seen;
                EXPECT_EQ(positions.front(), range.first) << "positions:" << seen;
                EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end())) << "positions:" << seen;
                if (restarted) {
                    EXPECT_GE(positions.back(), (range.first + range.second) / 2) << "positions:" << seen;
                }
                EXPECT_EQ(gaps, 0);
                // Drawn while the unit is busy (the thread is with the unit, not the window).
                if (restarted) {
                    EXPECT_GE(paintsDuring - paintsAtStart, 3);
                }
            });
    }
}

// The status line says "Loading setup saved to the device. Please wait." on every panel from the
// moment the setup goes to the unit until the load is over, the reading back included: shown,
// whole, inside the dialog, with neither the bar nor anything else over it. The mixer says "Wait
// while collecting data from device ..." instead while it collects, its diagram hidden, clear of
// the bar too. The bar is as clear of everything else. Both go once the load is over.
TEST_F(PanelLoadSetupTest, TheStatusLineSaysWhatGoesOnBesideTheBarThroughoutTheLoad) {
    const std::string loading = "Loading setup saved to the device. Please wait.";
    for (const PanelOf& panel : kPanels) {
        SCOPED_TRACE(panel.name);
        bool announced = false;
        bool collected = false;
        std::set<std::string> faults;
        LoadOn(
            panel,
            [&](CDialog& d) {
                const bool saying = driver.Visible(d, kStatusLine) && driver.Text(d, kStatusLine) == loading;
                announced = announced || saying;
                if (!announced) return;
                if (panel.collectingText != 0 && driver.Visible(d, panel.collectingText)) {
                    collected = true;
                    if (driver.Text(d, panel.collectingText) != "Wait while collecting data from device ...") {
                        faults.insert("the collecting text says '" + driver.Text(d, panel.collectingText) + "'");
                    }
                    for (const std::string& f : UnseenBecause(d, panel.collectingText, {kRunProgress})) {
                        faults.insert("collecting text: " + f);
                    }
                } else {
                    if (driver.Visible(d, kStatusLine) && !saying) {
                        faults.insert("status line says '" + driver.Text(d, kStatusLine) + "'");
                    }
                    for (const std::string& f : UnseenBecause(d, kStatusLine)) faults.insert("status line: " + f);
                }
                for (const std::string& f : UnseenBecause(d, kRunProgress)) faults.insert("bar: " + f);
            },
            [&](CDialog& d) {
                EXPECT_TRUE(announced);
                EXPECT_EQ(collected, panel.collectingText != 0);
                EXPECT_TRUE(faults.empty()) << Joined(faults);
                EXPECT_FALSE(driver.Visible(d, kStatusLine));
                EXPECT_FALSE(driver.Visible(d, kRunProgress));
            });
    }
}

// The identification box's text takes a while to read: the busy cursor shows meanwhile, and the
// box itself comes with the usual cursor.
TEST_F(PanelLoadSetupTest, TheCursorIsBusyWhileTheIdentificationIsRead) {
    Plug(514);
    RunPanel<CAECDlg>([&](CAECDlg&, CDialog& d) {
        int reports = 0;
        int busy = 0;
        WhenUnitGets(0, [&] {
            ++reports;
            busy += driver.BusyCursorShown() ? 1 : 0;
        });
        bool busyWithTheBox = true;
        prompts_.QueueButton(IDOK, [&] { busyWithTheBox = driver.BusyCursorShown(); });
        EXPECT_FALSE(driver.BusyCursorShown());
        ASSERT_TRUE(driver.MenuCommand(d, ID_DEVICE_INFORMATION));
        rig->device->SetReportObserver(nullptr);
        EXPECT_GT(reports, 5);
        EXPECT_EQ(busy, reports);
        EXPECT_FALSE(busyWithTheBox);
        EXPECT_FALSE(driver.BusyCursorShown());
        EXPECT_EQ(prompts_.Shown().back().title, "Device Identification");
    });
}

}  // namespace
}  // namespace kv::test
