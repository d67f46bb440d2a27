// The drawn tool tip: where a hint goes, how big it is, and what hovering shows and erases.
#include <gtest/gtest.h>

#include "app/CMFECToolTip.h"
#include "platform/ui/testing/DialogDriver.h"
#include "tests/platform/ui/DemoDialog.h"

namespace kv::test {
namespace {

using kv::testing::DialogDriver;

// Each case pins the size rule: height is the line count times one less than the font height, plus
// 12, and width is 10 plus 7.5 per character of the longest line, truncated. For example, three
// lines of 31 characters at font 14 give 3·13+12 = 51 and 10+232 = 242, one "a" at font 12 gives
// 11+12 = 23 and 10+7 = 17, and no lines leave 12 by 10.
TEST(ToolTipSize, MeasuredFromLineCountLongestLineAndFontHeight) {
    struct Case {
        std::vector<std::string> lines;
        int fontHeight;
        int height;
        int width;
    };
    const std::string line31(31, 'x');
    const std::vector<Case> cases = {
        {{line31, "short", line31}, 14, 51, 242},
        {{"Off Line", "    No Orvanel Device is connected"}, 14, 38, 265},  // 34 characters: 10 + 255
        {{"a"}, 12, 23, 17},                                                // 7.5 truncates
        {{}, 14, 12, 10},
    };
    for (const Case& c : cases) {
        ToolTipMetrics m;
        m.fontHeight = c.fontHeight;
        CMFECToolTip::MeasureLines(c.lines, m);
        EXPECT_EQ(m.height, c.height) << c.lines.size() << " lines";
        EXPECT_EQ(m.width, c.width) << c.lines.size() << " lines";
    }
}

// The tip's left edge starts at the control's horizontal centre and its top at the control's
// bottom, so below {20,40,60,60} it spans 40 to 282 and 60 to 111. Past the parent's bottom it
// instead ends at 299, one short of it. Past the right edge its right side sits on the centre, 198
// to 440. Wider than either side, it starts at 1.
TEST(ToolTipPlacement, BelowAboveShrunkAndEitherSideOfTheCentre) {
    struct Case {
        const char* what;
        RECT control;
        RECT parent;
        int lines, longest, height, width;
        RECT expected;
        int fontHeight;
    };
    const RECT parent{0, 0, 500, 300};
    // In the shrunk case five lines at font 12 make 5·11+12 = 67 high and 150 wide, placed from -8
    // to 59. In the odd-centre case (-5+0)/2 truncates toward zero, giving -2 to 15.
    const std::vector<Case> cases = {
        {"below, right of centre", {20, 40, 60, 60}, parent, 3, 31, 51, 242, {40, 60, 282, 111}, 14},
        {"exactly fits below", {20, 200, 60, 249}, parent, 3, 31, 51, 242, {40, 249, 282, 300}, 14},
        {"at the bottom edge: above", {20, 260, 60, 290}, parent, 3, 31, 51, 242, {40, 248, 282, 299}, 14},
        {"near the right edge: left of centre", {400, 40, 480, 60}, parent, 3, 31, 51, 242, {198, 60, 440, 111}, 14},
        {"wider than both sides: from the left edge", {200, 40, 240, 60}, {0, 0, 400, 300}, 2, 60, 38, 460,
         {1, 60, 461, 98}, 14},
        {"taller than the parent: shrunk", {20, 10, 40, 30}, {0, 0, 300, 60}, 5, 20, 82, 160, {30, -8, 180, 59}, 12},
        {"odd centre truncates", {-5, 0, 0, 10}, parent, 1, 1, 25, 17, {-2, 10, 15, 35}, 14},
    };
    for (const Case& c : cases) {
        // Every case starts at font height 12. Placement leaves 14 where the tip fits at full size
        // and 12 where it shrinks, and it rewrites height and width to match the placed rectangle.
        ToolTipMetrics m{c.lines, c.longest, c.height, c.width, 12};
        const RECT r = CMFECToolTip::PlaceToolTip(c.control, c.parent, m);
        EXPECT_EQ(r, c.expected) << c.what << ": " << r.left << "," << r.top << "," << r.right << "," << r.bottom;
        EXPECT_EQ(m.fontHeight, c.fontHeight) << c.what;
        EXPECT_EQ(m.height, r.Height()) << c.what;
        EXPECT_EQ(m.width, r.Width()) << c.what;
    }
}

class ToolTipHoverTest : public ::testing::Test {
protected:
    void SetUp() override { LoadDemoResources(); }

    // The demo dialog relays mouse moves to a tool tip as the tool's dialogs do.
    void Relay(CDemoDlg& dlg, CMFECToolTip& tip) {
        // The parent is set while the dialog initialises, before any mouse move is relayed.
        dlg.onInit = [&tip](CDemoDlg& d) { tip.SetParentWindow(&d); };
        // Mouse moves carry screen coordinates, which are turned into the dialog's client
        // coordinates before the tip sees them. Returning FALSE lets the dialog still handle the
        // message itself.
        dlg.onPreTranslate = [&dlg, &tip](MSG* msg) {
            if (msg->message == WM_MOUSEMOVE) {
                POINT client = msg->pt;
                dlg.ScreenToClient(&client);
                tip.ShowToolTip(client);
            }
            return FALSE;
        };
    }
    // Integer division, so an odd span rounds toward zero.
    static POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

    DialogDriver driver;
};

TEST_F(ToolTipHoverTest, HoverShowsTheTipOnceAndTheDialogHidesIt) {
    CDemoDlg dlg;
    CMFECToolTip tip;
    Relay(dlg, tip);
    tip.AddTool(1001, {"DSP Load", "    line two", "    line three"}, kToolTipBackground, kToolTipText);
    driver.OnNextModal([&](CDialog& d) {
        const RECT label = driver.ControlRect(d, 1001);
        driver.MoveMouse(d, Centre(label));
        ASSERT_TRUE(tip.IsShown());
        EXPECT_EQ(tip.LastControlId(), 1001u);
        // These are three lines at font height 14: 13·3+12 = 51. The longest line, "    line
        // three", has 14 characters, so the width is 10 + 105 = 115.
        EXPECT_EQ(tip.Metrics().height, 13 * 3 + 12);
        EXPECT_EQ(tip.Metrics().width, 10 + static_cast<int>(7.5 * 14));

        // Three lines on the hint's fill, framed by its edge.
        const int centre = Centre(label).x;
        // The tip's corner lies at the label's centre and bottom. Three pixels in each direction
        // lands on the fill, while the corner pixel itself belongs to the frame.
        const POINT fill{centre + 3, label.bottom + 3};
        EXPECT_EQ(driver.PixelAt(d, fill), kToolTipBackground);
        EXPECT_NE(driver.PixelAt(d, POINT{centre, label.bottom}), kToolTipBackground);

        // Moving within the same control keeps the hint without drawing it again.
        driver.MoveMouse(d, POINT{label.left + 2, label.top + 2});
        EXPECT_TRUE(tip.IsShown());

        // Over the dialog itself: the hint is erased.
        driver.MoveMouse(d, POINT{5, 300});
        EXPECT_FALSE(tip.IsShown());
        EXPECT_EQ(tip.LastControlId(), 0u);
        EXPECT_NE(driver.PixelAt(d, fill), kToolTipBackground);
        d.EndDialog(0);
    });
    dlg.DoModal();
}

TEST_F(ToolTipHoverTest, AControlWithoutTipErasesTheOldOneAndRemovingTheShownTipErasesIt) {
    CDemoDlg dlg;
    CMFECToolTip tip;
    Relay(dlg, tip);
    tip.AddTool(1001, {"DSP Load"}, kToolTipBackground, kToolTipText);
    tip.AddTool(1006, {"Apply"}, RGB(255, 0, 0), kToolTipText);
    driver.OnNextModal([&](CDialog& d) {
        driver.MoveMouse(d, Centre(driver.ControlRect(d, 1001)));
        EXPECT_TRUE(tip.IsShown());
        driver.MoveMouse(d, Centre(driver.ControlRect(d, 1000)));  // the status line: no tip
        EXPECT_FALSE(tip.IsShown());

        const RECT apply = driver.ControlRect(d, 1006);
        driver.MoveMouse(d, Centre(apply));
        ASSERT_TRUE(tip.IsShown());
        RECT shown;
        // The point 4 right and 3 down from the shown rectangle's corner lies in the red fill.
        // Losing that colour after removal shows the erase.
        tip.GetToolTipRect(1006, &shown);
        const POINT inside{shown.left + 4, shown.top + 3};
        EXPECT_EQ(driver.PixelAt(d, inside), RGB(255, 0, 0));
        EXPECT_EQ(tip.RemoveTool(1006), 1);
        EXPECT_FALSE(tip.IsShown());
        EXPECT_NE(driver.PixelAt(d, inside), RGB(255, 0, 0));
        EXPECT_EQ(tip.ToolCount(), 1u);
        EXPECT_EQ(tip.RemoveTool(4242), 1);  // nothing registered: nothing changes
        EXPECT_EQ(tip.ToolCount(), 1u);
        d.EndDialog(0);
    });
    dlg.DoModal();
}

}  // namespace
// Control 1033 starts hidden on top of 1032. The driver reads each control's registered lines and
// gets none for a control without a tool.
TEST_F(ToolTipHoverTest, AHiddenControlLeavesTheHoverToTheVisibleOneUnderItAndTheDriverReadsEveryTip) {
    CDemoDlg dlg;
    CMFECToolTip tip;
    Relay(dlg, tip);
    tip.AddTool(1032, {"Under", "    second"}, kToolTipBackground, kToolTipText);
    tip.AddTool(1020, {"Disabled"}, kToolTipBackground, kToolTipText);
    driver.OnNextModal([&](CDialog& d) {
        EXPECT_EQ(driver.ToolTipLines(d, 1032), (std::vector<std::string>{"Under", "    second"}));
        EXPECT_TRUE(driver.ToolTipLines(d, 1033).empty());
        // 1033 lies on 1032, hidden: the hover reaches 1032.
        driver.MoveMouse(d, Centre(driver.ControlRect(d, 1032)));
        EXPECT_TRUE(tip.IsShown());
        EXPECT_EQ(tip.LastControlId(), 1032u);
        // Shown, 1033 takes the hover, and it has no tip.
        d.GetDlgItem(1033)->ShowWindow(SW_SHOW);
        // Leaving for the dialog first erases the tip and clears the last id, so the return counts
        // as a fresh hover.
        driver.MoveMouse(d, POINT{5, 300});
        driver.MoveMouse(d, Centre(driver.ControlRect(d, 1032)));
        EXPECT_FALSE(tip.IsShown());
        // A disabled control still has its tip.
        driver.MoveMouse(d, Centre(driver.ControlRect(d, 1020)));
        EXPECT_EQ(tip.LastControlId(), 1020u);
        tip.RemoveTool(1032);
        // Once the tool is removed, the driver finds no lines for 1032.
        EXPECT_TRUE(driver.ToolTipLines(d, 1032).empty());
        d.EndDialog(0);
    });
    dlg.DoModal();
}

}  // namespace kv::test
