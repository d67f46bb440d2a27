// The AGC type dialog: both choices with and without a unit, the unit's blocks afterwards, and the
// panel's rule for its gain-control box.
#include <gtest/gtest.h>

#include "panels/dialogs/CAGCType.h"
#include "tests/panels/dialogs/BlockDialogTest.h"

namespace kv::test {
namespace {

using Words16 = std::vector<std::uint16_t>;

class AgcTypeTest : public BlockDialogTest {};

TEST_F(AgcTypeTest, EachChoiceSwitchesItsBlockOnAndThePartnerOff) {
    struct Row {
        bool drc, agc;  // handed in
        int click;
        Words16 words;
        bool drcAfter, agcAfter;
    };
    const std::vector<Row> rows = {
        {false, false, 1076, {CMD_QUERY_MODE, 0x8415, 0x860E}, true, false},
        {false, false, 1077, {CMD_QUERY_MODE, 0x8615, 0x840E}, false, true},
        {true, false, 1077, {CMD_QUERY_MODE, 0x8615, 0x840E}, false, true},
        {false, true, 1076, {CMD_QUERY_MODE, 0x8415, 0x860E}, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.click);
        Plug();
        CAGCType dlg;
        dlg.m_bDrc = row.drc;
        dlg.m_bAgc = row.agc;
        dlg.m_pLink = &link;
        driver.OnNextModal([&](CDialog& d) {
            EXPECT_EQ(driver.Title(d), "AGC Type");
            EXPECT_EQ(driver.Checked(d, 1076), row.drc);
            EXPECT_EQ(driver.Checked(d, 1077), row.agc);
            driver.Click(d, row.click);
            EXPECT_EQ(Words(), row.words);
            driver.Click(d, 1);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_bDrc, row.drcAfter);
        EXPECT_EQ(dlg.m_bAgc, row.agcAfter);
        EXPECT_EQ(Device().SwitchOn(21), row.drcAfter);
        EXPECT_EQ(Device().SwitchOn(14), row.agcAfter);
    }
}

TEST_F(AgcTypeTest, WithoutAUnitTheFlagsChangeAndNothingIsSent) {
    Plug();
    Device().Unplug();
    CAGCType dlg;
    dlg.m_pLink = &link;
    driver.OnNextModal([&](CDialog& d) {
        driver.Click(d, 1077);
        driver.Click(d, 1076);
        driver.PressKey(d, kv::testing::Key::Escape);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(dlg.m_bDrc);
    EXPECT_FALSE(dlg.m_bAgc);
    Words16 words = Words();
    EXPECT_TRUE(std::find(words.begin(), words.end(), 0x8415) == words.end());
}

// The panel checks its gain-control box when the dialog leaves exactly one type chosen; two clear
// flags (nothing clicked) or two set ones leave the box alone.
TEST_F(AgcTypeTest, TheStageIsActiveWhenExactlyOneTypeIsChosen) {
    CAGCType dlg;
    for (auto [drc, agc, chosen] : {std::tuple{false, false, false}, {true, false, true}, {false, true, true},
                                    {true, true, false}}) {
        dlg.m_bDrc = drc;
        dlg.m_bAgc = agc;
        EXPECT_EQ(dlg.TypeChosen(), chosen) << drc << agc;
    }
}

TEST_F(AgcTypeTest, Screenshot) {
    CAGCType dlg;
    dlg.m_bAgc = true;
    driver.OnNextModal([&](CDialog& d) {
        EXPECT_TRUE(driver.SaveScreenshot(d, ScreenshotPath("144-agc-type")));
        d.EndDialog(IDOK);
    });
    dlg.DoModal();
}

}  // namespace
}  // namespace kv::test
