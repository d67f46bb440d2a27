// The far-end delay of the echo-canceller panel (algorithm 515) on the simulated unit: the switch
// with its writes, the shortening question and the DSP restart with its failures; its value
// dialog; the menu and the "Delay" block following the record; the items gone elsewhere.
#include <gtest/gtest.h>

#include "app/SetupRecord.h"
#include "panels/echo/AecControls.h"
#include "panels/dialogs/CFEDelay.h"
#include "tests/panels/echo/AecPanelRig.h"

namespace kv::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds an eight-byte parameter write with the value big-endian in the last two bytes; for
// example, Write(0, 13, 1) gives F0 0C 00 00 0D 00 00 01.
Bytes Write(std::uint8_t page, std::uint8_t parameter, std::uint16_t value) {
    return {0xF0, 0x0C, 0x00, page, parameter, 0x00, static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
}
// Splits a 16-bit word into two bytes, high byte first; for example, Word(0x02AA) gives 02 AA.
Bytes Word(std::uint16_t w) { return {static_cast<std::uint8_t>(w >> 8), static_cast<std::uint8_t>(w)}; }
// A band table as the link writes it: the header with the count, then every band.
std::vector<Bytes> Bands(std::uint8_t parameter, std::uint16_t value, int bands) {
    // The header carries the parameter in byte 4 and the band count in byte 5, so Bands(3, 205, 4)
    // starts with F0 0E 03 03 03 04 00 00.
    std::vector<Bytes> sent{{0xF0, 0x0E, 0x03, 0x03, parameter, static_cast<std::uint8_t>(bands), 0, 0}};
    for (int i = 0; i < bands; ++i) {
        // Each band entry puts its index where the header had the count, then the same value
        // big-endian; for 205 that is 00 CD in every entry.
        sent.push_back({0xF0, 0x0E, 0x00, 0x03, parameter, static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(value >> 8),
                        static_cast<std::uint8_t>(value)});
    }
    return sent;
}
// Appends in order, because the tests compare whole sequences and the bands must follow the
// header.
void Append(std::vector<Bytes>& to, const std::vector<Bytes>& more) { to.insert(to.end(), more.begin(), more.end()); }

constexpr int kBands = 4;

class AecFarEndDelayTest : public AecPanelTest {
protected:
    // A unit of algorithm 515 with `bands` bands whose first sections are `w1` taps, and the
    // far-end delay at `delay` ms (0: off). Off line when not `connected`: the record holds the
    // same.
    void PlugDelayUnit(bool connected, std::int16_t w1, std::int16_t delay = 0) {
        // The unit and the record get the same values before any unplugging, so an off-line run
        // starts from a record that matches what the unit would hold.
        Plug(515);
        SimulatedSetupDevice& unit = *rig->device;
        // A delay of 0 writes 0 to parameter 13 of page 0, which the tests read as the delay being
        // off.
        unit.SetParameterValues(0, 13, {static_cast<std::uint16_t>(delay)});
        unit.SetParameterValues(3, 0, {kBands});
        unit.SetParameterValues(3, 1, {9664});
        // Every band gets the same first section, so checks on band 0 and on the last band expect
        // the same starting value.
        unit.SetParameterValues(3, 2, std::vector<std::uint16_t>(kBands, static_cast<std::uint16_t>(w1)));
        unit.SetParameterValues(3, 4, std::vector<std::uint16_t>(kBands, 40));
        SetupRecord& r = TheSetup();
        r.FarEndDelay = delay;
        r.NumAECBands = kBands;
        r.AECMemory = 9664;
        r.AECW1.fill(w1);
        r.AECW2.fill(40);
        // The unit is unplugged only after its parameters are set, so its values stay as they were
        // while the panel runs off line.
        if (!connected) unit.Unplug();
    }
    // The menu's state and the block, as the user sees them.
    void ExpectDelayShown(CDialog& d, bool on) {
        // On means the item is checked, the value and measure items are enabled, and the block is
        // visible; off means each of these is reversed.
        EXPECT_EQ(driver.MenuState(d, aec::ID_ENABLE_FE_DELAY) & MF_CHECKED, on ? MF_CHECKED : 0u);
        EXPECT_EQ(driver.MenuState(d, aec::ID_FE_DELAY_VALUE) & MF_GRAYED, on ? 0u : MF_GRAYED);
        EXPECT_EQ(driver.MenuState(d, aec::ID_MEASURE_FE_DELAY) & MF_GRAYED, on ? 0u : MF_GRAYED);
        EXPECT_EQ(driver.Visible(d, aec::kDelayBlock), on);
    }
    // What the unit got since the last look, without the connection check that starts a command.
    std::vector<Bytes> Got() {
        std::vector<Bytes> sent = rig->Sent();
        // Only a check word at the very front is dropped; one that appears later stays in the
        // list, as it does inside the restart sequence.
        if (!sent.empty() && sent.front() == Word(0x0555)) sent.erase(sent.begin());
        return sent;
    }
};

TEST_F(AecFarEndDelayTest, SwitchingOnWritesTheDelayAndAsksBeforeShorteningTheSections) {
    struct Row {
        bool connected;
        std::int16_t w1;           // first section of band 0 before
        int answer;                // to the shortening question, when it is asked
        bool asked;
        bool on;                   // the delay is on afterwards
    };
    // With w1 at 160 no question is asked and the delay goes on; with 200 the answer decides:
    // IDYES shortens the sections, and IDNO leaves the delay off.
    const std::vector<Row> rows = {
        {true, 160, 0, false, true},  {true, 200, IDYES, true, true},  {true, 200, IDNO, true, false},
        {false, 160, 0, false, true}, {false, 200, IDYES, true, true}, {false, 200, IDNO, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.connected ? "on line" : "off line") + " w1 " + std::to_string(row.w1) + " answer " +
                     std::to_string(row.answer));
        PlugDelayUnit(row.connected, row.w1);
        // The answer is queued before Run because the question appears inside the menu command.
        if (row.asked) prompts_.QueueButton(row.answer);
        Run([&](CAECDlg&, CDialog& d) {
            ExpectDelayShown(d, false);
            // Drains what was sent and clears the shown boxes, so that only the switch's own
            // writes and boxes are compared below.
            rig->Sent();
            prompts_.ClearShown();
            ASSERT_TRUE(driver.MenuCommand(d, aec::ID_ENABLE_FE_DELAY));
            ExpectDelayShown(d, row.on);
            if (row.asked) {
                ASSERT_EQ(prompts_.Shown().size(), 1u);
                EXPECT_EQ(prompts_.Shown()[0].text,
                          "Implementing farend delay will reduce the tail length of the AEC filter.\r\n\nAre you sure you "
                          "want to use farend delay?");
                EXPECT_EQ(prompts_.Shown()[0].title, "Farend delay");
                EXPECT_EQ(prompts_.Shown()[0].style, static_cast<unsigned>(MB_YESNO | MB_ICONQUESTION));
            } else {
                EXPECT_TRUE(prompts_.Shown().empty());
            }
            // An unasked row has answer 0, so it never counts as shortened.
            const bool shortened = row.answer == IDYES;
            std::vector<Bytes> expected;
            if (row.connected && row.on) {
                // These writes are the delay of 1 ms, the memory of 7264 and parameter 14 of page
                // 3; when the sections are shortened, the band tables and the restart words
                // follow.
                expected = {Write(0, 13, 1), Write(3, 1, 7264), Write(3, 14, 32735)};
                if (shortened) {
                    expected.push_back(Word(0x02AA));
                    Append(expected, Bands(3, 205, kBands));
                    Append(expected, Bands(2, 160, kBands));
                    Append(expected, Bands(5, 683, kBands));
                    Append(expected, Bands(4, 48, kBands));
                    Append(expected, {Word(0x0636), Word(0x0555), Word(0x071C)});
                }
            }
            const std::vector<Bytes> got = Got();
            // Off line the unit gets nothing, yet the record below still changes exactly as it
            // does on line.
            EXPECT_EQ(got, row.connected && row.on ? expected : std::vector<Bytes>{});
            const SetupRecord& r = TheSetup();
            EXPECT_EQ(r.FarEndDelay, row.on ? 1 : 0);
            EXPECT_EQ(r.AECMemory, row.on ? 7264 : 9664);
            EXPECT_EQ(r.AECW1[kBands - 1], shortened ? 160 : row.w1);
            EXPECT_EQ(r.AECW2[0], shortened ? 48 : 40);
            // fill() wrote w1 into every entry of the array, so the entry just past the unit's
            // band count shows whether the shortening stayed within kBands.
            EXPECT_EQ(r.AECW1[kBands], row.w1);  // bands beyond the unit's count stay
            if (row.connected) {
                EXPECT_EQ(rig->device->ParameterValues(0, 13).at(0), row.on ? 1 : 0);
                EXPECT_EQ(rig->device->hotRestarts, shortened ? 1 : 0);
            }
        });
    }
}

TEST_F(AecFarEndDelayTest, SwitchingOffWritesZeroAndTheLargerMemoryWithoutARestart) {
    for (bool connected : {true, false}) {
        SCOPED_TRACE(connected);
        PlugDelayUnit(connected, 160, 25);
        Run([&](CAECDlg&, CDialog& d) {
            ExpectDelayShown(d, true);
            rig->Sent();
            ASSERT_TRUE(driver.MenuCommand(d, aec::ID_ENABLE_FE_DELAY));
            ExpectDelayShown(d, false);
            // Switching off restores the memory of 9664 and writes no band tables and no restart,
            // so the first section stays at 160.
            const std::vector<Bytes> off = {Write(0, 13, 0), Write(3, 1, 9664), Write(3, 14, 31785)};
            EXPECT_EQ(Got(), connected ? off : std::vector<Bytes>{});
            EXPECT_EQ(TheSetup().FarEndDelay, 0);
            EXPECT_EQ(TheSetup().AECMemory, 9664);
            EXPECT_EQ(TheSetup().AECW1[0], 160);
        });
    }
}

TEST_F(AecFarEndDelayTest, EachRestartFailureHasItsBoxAndEndsTheSequence) {
    struct Row {
        const char* text;
        std::function<void(SimulatedSetupDevice&)> fault;
        std::vector<std::uint16_t> words;  // of the restart, in order
    };
    const std::vector<Row> rows = {
        {"Failed to do hot restart.", [](SimulatedSetupDevice& u) { u.FailWord(0x0636); }, {0x0636}},
        {"Failed to answer to Query Mode.", [](SimulatedSetupDevice& u) { u.SetQueryModeFailsAfterRestart(true); },
         {0x0636, 0x0555}},
        {"Failed to allocate memory for the AEC filters.", [](SimulatedSetupDevice& u) { u.Dsp().FailNextAllocation(); },
         {0x0636, 0x0555}},
        {"Failed to resume after hot restart.", [](SimulatedSetupDevice& u) { u.FailWord(0x071C); },
         {0x0636, 0x0555, 0x071C}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        PlugDelayUnit(true, 200);
        prompts_.QueueButton(IDYES);
        // IDYES answers the shortening question and IDOK closes the failure box, which is why
        // exactly two boxes are expected and the second is the failure.
        prompts_.QueueButton(IDOK);
        Run([&](CAECDlg& panel, CDialog& d) {
            row.fault(*rig->device);
            rig->Sent();
            prompts_.ClearShown();
            ASSERT_TRUE(driver.MenuCommand(d, aec::ID_ENABLE_FE_DELAY));
            ASSERT_EQ(prompts_.Shown().size(), 2u);
            EXPECT_EQ(prompts_.Shown()[1].text, row.text);
            EXPECT_EQ(prompts_.Shown()[1].title, "Enable FE delay");
            EXPECT_EQ(prompts_.Shown()[1].style, static_cast<unsigned>(MB_ICONEXCLAMATION));
            std::vector<std::uint16_t> restartWords;
            bool restarting = false;
            // Band writes are eight bytes and are skipped; two-byte words are collected only from
            // the first 0x0636 on, so the 0x02AA word sent before the tables is left out.
            for (const Bytes& b : Got()) {
                if (b.size() != 2) continue;
                const auto w = static_cast<std::uint16_t>(b[0] << 8 | b[1]);
                restarting = restarting || w == 0x0636;
                if (restarting) restartWords.push_back(w);
            }
            // The sequence stops at the failing step: a failing 0x071C still shows all three
            // words, while a failed allocation ends after 0x0555.
            EXPECT_EQ(restartWords, row.words);
            // The delay is on and the record keeps the shorter sections all the same.
            ExpectDelayShown(d, true);
            EXPECT_EQ(TheSetup().AECW1[0], 160);
            // The link must not stay busy after a failed restart, or later commands would not be
            // taken.
            EXPECT_FALSE(panel.m_Protocol.m_busy);
        });
    }
}

TEST_F(AecFarEndDelayTest, TheValueOpensTheDelayDialogFromTheItemAndTheBlock) {
    PlugDelayUnit(true, 160, 25);
    Run([&](CAECDlg& panel, CDialog& d) {
        // The menu item goes first and shows 25; the block's double-click then shows the 120 that
        // the first pass stored.
        for (bool item : {true, false}) {
            driver.OnNextModal([&](CDialog& v) {
                auto* dlg = dynamic_cast<CFEDelay*>(&v);
                ASSERT_NE(dlg, nullptr);
                EXPECT_EQ(dlg->m_pLink, &panel.m_Protocol);
                EXPECT_EQ(driver.Text(v, CFEDelay::kDelayField), item ? "25" : "120");
                driver.TypeText(v, CFEDelay::kDelayField, "120");
                driver.Click(v, IDOK);
            });
            ASSERT_TRUE(item ? driver.MenuCommand(d, aec::ID_FE_DELAY_VALUE) : driver.DoubleClick(d, aec::kDelayBlock));
            EXPECT_EQ(TheSetup().FarEndDelay, 120);
            EXPECT_EQ(rig->device->ParameterValues(0, 13).at(0), 120);
        }
    });
}

TEST_F(AecFarEndDelayTest, TheMenuAndTheBlockFollowTheRecordAndExistFor515Only) {
    // Loading a setup mirrors the record: the delay's state comes with it.
    Unplugged(515);
    TheSetup().FarEndDelay = 0;
    Run([&](CAECDlg& panel, CDialog& d) {
        ExpectDelayShown(d, false);
        TheSetup().FarEndDelay = 30;
        // Changing only the record does nothing on screen until ApplySetupToControls mirrors it
        // into the menu and the block.
        panel.ApplySetupToControls();
        ExpectDelayShown(d, true);
        TheSetup().FarEndDelay = 0;
        panel.ApplySetupToControls();
        ExpectDelayShown(d, false);
    });
    for (std::uint16_t algorithm : {514, 516, 522, 523, 524}) {
        SCOPED_TRACE(algorithm);
        Unplugged(algorithm);
        // A delay that is set in the record must still not bring back the items or the block for
        // these algorithms.
        TheSetup().FarEndDelay = 30;
        Run([&](CAECDlg&, CDialog& d) {
            for (UINT item : {aec::ID_ENABLE_FE_DELAY, aec::ID_FE_DELAY_VALUE, aec::ID_MEASURE_FE_DELAY}) {
                EXPECT_EQ(driver.MenuState(d, item), MENU_NOT_FOUND);
            }
            EXPECT_FALSE(driver.Visible(d, aec::kDelayBlock));
        });
    }
}

}  // namespace
}  // namespace kv::test
