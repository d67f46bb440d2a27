// Owner drawing, drawing on the dialog itself, ChildWindowFromPoint and mouse-move
// pre-translation: what the scope views and the drawn tool tip stand on.
#include <gtest/gtest.h>

#include "platform/ui/CDC.h"
#include "tests/platform/ui/DemoDialogTest.h"

namespace kv::test {
namespace {

using DrawingTest = DemoDialogTest;

TEST_F(DrawingTest, OffScreenPictureCopiedToAnOwnerDrawnStatic) {
    CDemoDlg dlg;
    driver.OnNextModal([&](CDialog& d) {
        RECT r;
        dlg.m_Scope.GetClientRect(&r);
        CBitmap picture;
        ASSERT_TRUE(picture.CreateBitmap(r.Width(), r.Height()));
        CDC mem;
        mem.CreateCompatibleDC(nullptr);
        mem.SelectObject(&picture);
        mem.FillSolidRect(&r, RGB(0, 0, 0));
        CPen trace(PS_SOLID, 0, RGB(0, 255, 0));
        mem.SelectObject(&trace);
        mem.MoveTo(0, r.Height() / 2);
        mem.LineTo(r.Width(), r.Height() / 2);
        dlg.m_Scope.ShowPicture(picture);
        const RECT at = driver.ControlRect(d, 1004);
        EXPECT_EQ(driver.PixelAt(d, POINT{at.left + 10, at.top + 5}), RGB(0, 0, 0));
        EXPECT_EQ(driver.PixelAt(d, POINT{at.left + 10, at.top + r.Height() / 2}), RGB(0, 255, 0));

        // A paint delegate draws whenever the control is painted.
        dlg.m_Scope.SetPaintDelegate([](CDC& dc) {
            RECT all{0, 0, 200, 100};
            dc.FillSolidRect(&all, RGB(0, 0, 255));
        });
        EXPECT_EQ(driver.PixelAt(d, POINT{at.left + 10, at.top + 5}), RGB(0, 0, 255));
        d.EndDialog(0);
    });
    dlg.DoModal();
}

TEST_F(DrawingTest, WhatIsDrawnOnTheDialogStaysOnTopUntilInvalidated) {
    CDemoDlg dlg;
    driver.OnNextModal([&](CDialog& d) {
        const RECT apply = driver.ControlRect(d, 1006);
        CDC* dc = d.GetDC();
        ASSERT_NE(dc, nullptr);
        CBrush fill(RGB(255, 255, 170));
        CBrush* old = dc->SelectObject(&fill);
        dc->FillRect(&apply, &fill);
        dc->SelectObject(old);
        d.ReleaseDC(dc);
        const POINT inside{apply.left + 3, apply.top + 3};
        EXPECT_EQ(driver.PixelAt(d, inside), RGB(255, 255, 170));  // over the button
        // The drawing lets the mouse through to the control beneath, and stays above controls
        // that are raised or shown later.
        EXPECT_TRUE(driver.Click(d, 1006));
        d.GetDlgItem(1006)->BringWindowToTop();
        d.GetDlgItem(1006)->ShowWindow(SW_SHOW);
        EXPECT_EQ(driver.PixelAt(d, inside), RGB(255, 255, 170));
        d.InvalidateRect(&apply, TRUE);
        d.UpdateWindow();
        EXPECT_NE(driver.PixelAt(d, inside), RGB(255, 255, 170));
        d.EndDialog(0);
    });
    dlg.DoModal();
    EXPECT_EQ(dlg.log, (std::vector<std::string>{"init", "apply"}));
}

TEST_F(DrawingTest, ChildWindowFromPointCountsDisabledChildrenTopFirstAndSkipsHiddenOnes) {
    CDemoDlg dlg;
    driver.OnNextModal([&](CDialog& d) {
        auto idAt = [&](POINT p) {
            CWnd* w = d.ChildWindowFromPoint(p);
            return w == nullptr ? -1 : (w == &d ? 0 : w->GetDlgCtrlID());
        };
        const RECT under = driver.ControlRect(d, 1032);
        const POINT p{under.left + 2, under.top + 2};
        EXPECT_EQ(idAt(p), 1032);  // 1033 lies on top, but hidden
        d.GetDlgItem(1033)->ShowWindow(SW_SHOW);
        EXPECT_EQ(idAt(p), 1033);
        d.GetDlgItem(1033)->ShowWindow(SW_HIDE);
        const RECT disabled = driver.ControlRect(d, 1020);
        EXPECT_EQ(idAt(POINT{disabled.left + 2, disabled.top + 2}), 1020);
        const RECT pic = driver.ControlRect(d, 1030);
        EXPECT_EQ(idAt(POINT{pic.left + 8, pic.top + 10}), 1031);  // the check box lies on top
        EXPECT_EQ(idAt(POINT{pic.left + 1, pic.top + 1}), 1030);
        EXPECT_EQ(idAt(POINT{515, 300}), 0);    // over no child: the dialog
        EXPECT_EQ(idAt(POINT{-5, 10}), -1);     // outside the dialog
        d.EndDialog(0);
    });
    dlg.DoModal();
}

TEST_F(DrawingTest, MouseMovesOverAnyChildArePreTranslatedWithScreenPoints) {
    CDemoDlg dlg;
    std::vector<std::pair<int, POINT>> seen;
    dlg.onPreTranslate = [&](MSG* msg) {
        if (msg->message == WM_MOUSEMOVE) {
            POINT client = msg->pt;
            dlg.ScreenToClient(&client);
            CWnd* w = CWnd::FromHandle(msg->hwnd);
            seen.emplace_back(w == &dlg ? 0 : (w != nullptr ? w->GetDlgCtrlID() : -1), client);
        }
        return FALSE;
    };
    driver.OnNextModal([&](CDialog& d) {
        const RECT disabled = driver.ControlRect(d, 1020);
        driver.MoveMouse(d, POINT{disabled.left + 4, disabled.top + 4});
        driver.MoveMouse(d, POINT{515, 300});
        const RECT apply = driver.ControlRect(d, 1006);
        driver.MoveMouse(d, POINT{apply.left + 1, apply.top + 2});
        d.EndDialog(0);
    });
    dlg.DoModal();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].first, 1020);
    EXPECT_EQ(seen[0].second, (POINT{404, 204}));
    EXPECT_EQ(seen[1].first, 0);
    EXPECT_EQ(seen[1].second, (POINT{515, 300}));
    EXPECT_EQ(seen[2].first, 1006);
    EXPECT_EQ(seen[2].second, (POINT{241, 322}));
}

TEST_F(DrawingTest, TextAndEdgesLandWhereTheyAreDrawn) {
    CBitmap picture;
    ASSERT_TRUE(picture.CreateBitmap(120, 40));
    CDC mem;
    mem.SelectObject(&picture);
    RECT all{0, 0, 120, 40};
    mem.FillSolidRect(&all, RGB(255, 255, 255));
    mem.SetBkMode(TRANSPARENT);
    mem.SetTextColor(RGB(0, 40, 40));
    EXPECT_TRUE(mem.TextOut(8, 5, "On Line"));
    EXPECT_GT(mem.GetTextExtent("On Line").cx, 20);
    EXPECT_TRUE(mem.DrawEdge(&all, EDGE_ETCHED, BF_RECT));
    // Nothing blows up on a DC with no bitmap, or after it is deleted.
    CDC empty;
    EXPECT_TRUE(empty.LineTo(3, 3));
    mem.DeleteDC();
    EXPECT_TRUE(mem.Rectangle(0, 0, 4, 4));
}

// The diagrams' wires and blocks: etched lines and frames from the template.
TEST_F(DrawingTest, EtchedLinesAndFramesAreDrawnLetTheMouseThroughAndShowById) {
    CDemoDlg dlg(nullptr, 903);
    driver.OnNextModal([&](CDialog& d) {
        const COLORREF dark = RGB(128, 128, 128);
        const COLORREF light = RGB(255, 255, 255);
        // A wire: the groove on its top row, the light edge under it; both ends where the
        // template put them.
        const RECT wire = driver.ControlRect(d, 1101);
        EXPECT_EQ(wire.bottom - wire.top, 2);
        EXPECT_EQ(driver.PixelAt(d, POINT{wire.left, wire.top}), dark);
        EXPECT_EQ(driver.PixelAt(d, POINT{wire.right - 1, wire.top + 1}), light);
        const RECT down = driver.ControlRect(d, 1104);
        EXPECT_EQ(driver.PixelAt(d, POINT{down.left, down.top + 10}), dark);
        EXPECT_EQ(driver.PixelAt(d, POINT{down.left + 1, down.top + 10}), light);
        // A block: its frame, and its name greys when it is disabled.
        const RECT block = driver.ControlRect(d, 1102);
        EXPECT_EQ(driver.PixelAt(d, POINT{block.left, block.top + 20}), dark);
        EXPECT_EQ(driver.PixelAt(d, POINT{block.right - 1, block.top + 20}), light);
        EXPECT_EQ(driver.Text(d, 1102), "NR");

        // A wire drawn across a button does not take its click nor its tool tip.
        EXPECT_TRUE(driver.Click(d, 1105));
        const RECT apply = driver.ControlRect(d, 1105);
        const POINT onWire{(apply.left + apply.right) / 2, driver.ControlRect(d, 1106).top};
        EXPECT_EQ(d.ChildWindowFromPoint(onWire)->GetDlgCtrlID(), 1105);
        // A plain frame lets the label inside it be found and clicked.
        EXPECT_TRUE(driver.Click(d, 1109));
        const RECT under = driver.ControlRect(d, 1109);
        EXPECT_EQ(d.ChildWindowFromPoint(POINT{under.left + 2, under.top + 2})->GetDlgCtrlID(), 1109);
        // A block that notifies is found and double-clicked; its check box in the corner still
        // takes its own click.
        EXPECT_EQ(d.ChildWindowFromPoint(POINT{block.left + 40, block.top + 30})->GetDlgCtrlID(), 1102);
        EXPECT_TRUE(driver.DoubleClick(d, 1102));
        EXPECT_TRUE(driver.Click(d, 1103));
        // A block whose name is greyed (switched off) still opens its dialog.
        auto* name = dynamic_cast<CStatic*>(d.GetDlgItem(1102));
        ASSERT_NE(name, nullptr);
        name->SetGreyText(true);
        EXPECT_TRUE(name->IsGreyText());
        EXPECT_TRUE(driver.DoubleClick(d, 1102));
        name->SetGreyText(false);

        // Shown and hidden by id like any control.
        EXPECT_FALSE(driver.Visible(d, 1107));
        d.GetDlgItem(1107)->ShowWindow(SW_SHOW);
        EXPECT_TRUE(driver.Visible(d, 1107));
        EXPECT_EQ(driver.PixelAt(d, POINT{driver.ControlRect(d, 1107).left + 5, driver.ControlRect(d, 1107).top}), dark);
        d.GetDlgItem(1101)->ShowWindow(SW_HIDE);
        EXPECT_NE(driver.PixelAt(d, POINT{wire.left, wire.top}), dark);
        d.GetDlgItem(1102)->EnableWindow(FALSE);
        EXPECT_FALSE(driver.Enabled(d, 1102));
        d.EndDialog(0);
    });
    dlg.DoModal();
    EXPECT_EQ(dlg.log,
              (std::vector<std::string>{"init", "apply", "under", "block dblclk", "block check", "block dblclk"}));
}

}  // namespace
}  // namespace kv::test
