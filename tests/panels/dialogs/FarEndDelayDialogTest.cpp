// The far-end delay dialog on the simulated unit: where its value comes from, what leaving the
// field sends, Enter, OK, Cancel, Escape and the close box, and no unit at all.
#include <gtest/gtest.h>

#include "app/SetupRecord.h"
#include "panels/dialogs/CFEDelay.h"
#include "tests/panels/dialogs/BlockDialogTest.h"

namespace kv::test {
namespace {

using Bytes = std::vector<std::uint8_t>;
using kv::testing::Key;

constexpr int kField = CFEDelay::kDelayField, kCancel = 2;

// The delay write as the unit gets it: page 0 parameter 13, one value.
Bytes DelayWrite(std::uint16_t ms) {
    return {0xF0, 0x0C, 0x00, 0x00, 0x0D, 0x00, static_cast<std::uint8_t>(ms >> 8), static_cast<std::uint8_t>(ms)};
}

class FarEndDelayDialogTest : public BlockDialogTest {
protected:
    // A unit of algorithm 515 whose delay is `ms`; the record says 7.
    void PlugWithDelay(std::uint16_t ms) {
        Plug(515);
        Device().SetParameterValues(0, 13, {ms});
        TheSetup().FarEndDelay = 7;
    }
    std::uint16_t UnitDelay() { return Device().ParameterValues(0, 13).at(0); }
    // The requests sent since the last look, without the connection checks.
    std::vector<Bytes> Requests() {
        std::vector<Bytes> requests;
        for (const Bytes& b : Sent()) {
            if (b.size() == 8) requests.push_back(b);
        }
        return requests;
    }
    int Run(const std::function<void(CDialog&)>& script) {
        CFEDelay dlg;
        dlg.m_pLink = &link;
        driver.OnNextModal(script);
        return dlg.DoModal();
    }
};

TEST_F(FarEndDelayDialogTest, LeavingTheFieldSendsValuesFromOneTo300AndRefusesTheRest) {
    struct Row {
        const char* typed;
        std::optional<std::uint16_t> sent;  // nothing: refused, the previous value comes back
        const char* shown;
    };
    const std::vector<Row> rows = {
        {"300", 300, "300"}, {"1", 1, "1"},    {" 45 ", 45, " 45 "}, {"301", {}, "20"}, {"0", {}, "20"},
        {"-5", {}, "20"},    {"12x", {}, "20"}, {"", {}, "20"},       {"70000", {}, "20"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        PlugWithDelay(20);
        Run([&](CDialog& d) {
            EXPECT_EQ(driver.Title(d), "Farend Delay");
            EXPECT_EQ(driver.Text(d, kField), "20");
            Requests();
            driver.TypeText(d, kField, row.typed);
            driver.Focus(d, kCancel);
            // No box either way: a refused text just gives the last value back.
            EXPECT_EQ(driver.Text(d, kField), row.shown);
            EXPECT_EQ(Requests(), row.sent ? std::vector<Bytes>{DelayWrite(*row.sent)} : std::vector<Bytes>{});
            EXPECT_EQ(UnitDelay(), row.sent.value_or(20));
            driver.CloseBox(d);
        });
        EXPECT_TRUE(prompts_.Shown().empty());
    }
}

// The field's own menu does not leave the field: the value goes to the unit once another control
// takes the focus.
TEST_F(FarEndDelayDialogTest, AMenuOpenedOnTheFieldSendsNothing) {
    PlugWithDelay(20);
    Run([&](CDialog& d) {
        Requests();
        driver.TypeText(d, kField, "150");
        ASSERT_TRUE(driver.OpenContextMenu(d, kField));
        driver.CloseMenus();
        EXPECT_TRUE(Requests().empty());
        driver.Focus(d, kCancel);
        EXPECT_EQ(Requests(), std::vector<Bytes>{DelayWrite(150)});
        driver.CloseBox(d);
    });
}

TEST_F(FarEndDelayDialogTest, EnterSendsAndStaysOpenOkEndsOnceAndKeepsTheValue) {
    PlugWithDelay(20);
    const int result = Run([&](CDialog& d) {
        Requests();
        driver.TypeText(d, kField, "150");
        driver.PressKeyOn(d, kField, Key::Enter);
        EXPECT_EQ(Requests(), std::vector<Bytes>{DelayWrite(150)});
        EXPECT_TRUE(d.IsModalLoopRunning());
        EXPECT_EQ(TheSetup().FarEndDelay, 7);
        // The click takes the focus from the field, which sends and ends, and then clicks.
        driver.Click(d, IDOK);
        EXPECT_EQ(Requests(), std::vector<Bytes>{DelayWrite(150)});
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(TheSetup().FarEndDelay, 150);
    EXPECT_EQ(UnitDelay(), 150);
    EXPECT_EQ(Requests(), std::vector<Bytes>{});
}

TEST_F(FarEndDelayDialogTest, CancelAndEscapePutTheOpeningValueBackTheCloseBoxLeavesBoth) {
    struct Row {
        const char* name;
        std::function<void(kv::testing::DialogDriver&, CDialog&)> close;
        int result;
        std::int16_t record;
        std::vector<Bytes> sent;  // after 150 went out
    };
    const std::vector<Row> rows = {
        // The click on Cancel takes the focus from the field first, which sends the field again.
        {"Cancel", [](kv::testing::DialogDriver& dr, CDialog& d) { dr.Click(d, kCancel); }, IDCANCEL, 20,
         {DelayWrite(150), DelayWrite(20)}},
        {"Escape", [](kv::testing::DialogDriver& dr, CDialog& d) { dr.PressKeyOn(d, kField, Key::Escape); }, IDCANCEL, 20,
         {DelayWrite(20)}},
        {"close box", [](kv::testing::DialogDriver& dr, CDialog& d) { dr.CloseBox(d); }, 0, 7, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PlugWithDelay(20);
        const int result = Run([&](CDialog& d) {
            driver.TypeText(d, kField, "150");
            driver.PressKeyOn(d, kField, Key::Enter);
            ASSERT_EQ(UnitDelay(), 150);
            Requests();
            row.close(driver, d);
        });
        EXPECT_EQ(result, row.result);
        EXPECT_EQ(TheSetup().FarEndDelay, row.record);
        EXPECT_EQ(Requests(), row.sent);
        EXPECT_EQ(UnitDelay(), row.result == IDCANCEL ? 20 : 150);
    }
}

TEST_F(FarEndDelayDialogTest, TheFieldStartsFromTheRecordUnlessTheUnitAnswers) {
    // The unit's value; a unit that refuses the read; no unit, where nothing is sent at all.
    PlugWithDelay(33);
    Run([&](CDialog& d) {
        EXPECT_EQ(driver.Text(d, kField), "33");
        driver.CloseBox(d);
    });

    PlugWithDelay(33);
    Device().SetParameterError(0, 13, 2);
    Run([&](CDialog& d) {
        EXPECT_EQ(driver.Text(d, kField), "7");
        driver.CloseBox(d);
    });

    PlugWithDelay(33);
    Device().Unplug();
    const int result = Run([&](CDialog& d) {
        EXPECT_EQ(driver.Text(d, kField), "7");
        driver.TypeText(d, kField, "90");
        driver.Click(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(TheSetup().FarEndDelay, 90);
    EXPECT_EQ(Requests(), std::vector<Bytes>{});
}

TEST_F(FarEndDelayDialogTest, Screenshot) {
    PlugWithDelay(45);
    Run([&](CDialog& d) {
        EXPECT_TRUE(driver.SaveScreenshot(d, ScreenshotPath("175-far-end-delay")));
        driver.CloseBox(d);
    });
}

}  // namespace
}  // namespace kv::test
