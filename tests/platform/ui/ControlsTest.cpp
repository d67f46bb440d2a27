// Controls by kind: what user actions notify, what code changes never do, and the rules the
// dialogs rely on (icon identity, radio groups, slider direction, hidden and disabled statics).
#include <gtest/gtest.h>

#include "platform/ui/CBitmapButton.h"
#include "platform/ui/CFont.h"
#include "platform/ui/Pictures.h"
#include "tests/platform/ui/DemoDialogTest.h"

namespace kv::test {
namespace {

using kv::testing::Key;

class ControlsTest : public DemoDialogTest {
protected:
    // Runs the demo dialog with `script`, then closes it; returns what the dialog logged after
    // its initialisation.
    std::vector<std::string> Run(const std::function<void(CDemoDlg&, CDialog&)>& script) {
        CDemoDlg dlg;
        driver.OnNextModal([&](CDialog& d) {
            script(dlg, d);
            d.EndDialog(0);
        });
        dlg.DoModal();
        return {dlg.log.begin() + 1, dlg.log.end()};
    }
};

TEST_F(ControlsTest, NotifyStaticsClickAndDoubleClickOnlyWhenShownAndEnabled) {
    const auto log = Run([&](CDemoDlg&, CDialog& d) {
        EXPECT_TRUE(driver.Click(d, 1001));
        EXPECT_TRUE(driver.DoubleClick(d, 1001));
        EXPECT_FALSE(driver.Click(d, 1020));  // disabled
        EXPECT_FALSE(driver.Click(d, 1021));  // hidden
        EXPECT_FALSE(driver.Click(d, 1000));  // no notify flag: the click passes through
    });
    EXPECT_EQ(log, (std::vector<std::string>{"dsp click", "dsp click", "dsp dblclk"}));
}

TEST_F(ControlsTest, IconsCompareByTheHandleTheControlWasGiven) {
    Run([&](CDemoDlg& dlg, CDialog& d) {
        const HICON muted = LoadIcon(184, 32, 32);
        const HICON unmuted = LoadIcon(185, 32, 32);
        const HICON mutedAgain = LoadIcon(184, 32, 32);
        ASSERT_NE(muted, nullptr);
        // One picture per id and size, whoever loads it (a dialog opened again holds no more of
        // them): the template's picture is the code's.
        EXPECT_EQ(muted, mutedAgain);
        EXPECT_NE(muted, unmuted);
        EXPECT_NE(LoadIcon(184, 16, 16), muted);
        EXPECT_EQ(LoadIcon(999), nullptr);
        const HICON fromTemplate = dlg.m_Mute.GetIcon();
        EXPECT_EQ(PictureId(fromTemplate), 185);
        EXPECT_EQ(fromTemplate, unmuted);
        EXPECT_EQ(dlg.m_Mute.SetIcon(muted), fromTemplate);
        EXPECT_EQ(dlg.m_Mute.GetIcon(), muted);
        EXPECT_EQ(driver.Icon(d, 1002), muted);
        dlg.m_Mute.SetIcon(unmuted);
        EXPECT_EQ(dlg.m_Mute.GetIcon(), unmuted);

        CBitmap offLine;
        ASSERT_TRUE(offLine.LoadBitmap(158));
        dlg.m_Picture.SetBitmap(offLine);
        EXPECT_EQ(driver.BitmapId(d, 1003), 158);
        EXPECT_EQ(dlg.m_Picture.GetBitmap(), offLine.GetSafeHandle());
    });
}

TEST_F(ControlsTest, ButtonsNotifyUserClicksOnlyAndRadiosFollowTheirGroups) {
    const auto log = Run([&](CDemoDlg& dlg, CDialog& d) {
        dlg.m_Echo.SetCheck(BST_CHECKED);  // code: no notification
        EXPECT_EQ(driver.Checked(d, 1009), BST_CHECKED);
        driver.Click(d, 1009);  // user: notifies, and the box is now clear
        dlg.m_Through.SetCheck(BST_CHECKED);
        dlg.m_Right.SetCheck(BST_CHECKED);
        driver.Click(d, 1011);
        EXPECT_EQ(dlg.m_Through.GetCheck(), BST_UNCHECKED);
        EXPECT_EQ(dlg.m_Direct.GetCheck(), BST_CHECKED);
        EXPECT_EQ(dlg.m_Right.GetCheck(), BST_CHECKED);  // another group
        driver.Click(d, 1011);  // already checked: still a notification, still checked
        EXPECT_EQ(dlg.m_Direct.GetCheck(), BST_CHECKED);
        dlg.m_Direct.SetCheck(BST_UNCHECKED);
        dlg.m_Right.SetCheck(BST_UNCHECKED);
        for (int id : {1010, 1011, 1012}) EXPECT_EQ(driver.Checked(d, id), BST_UNCHECKED) << id;
        dlg.m_Echo.EnableWindow(FALSE);
        EXPECT_FALSE(driver.Click(d, 1009));
        dlg.m_Echo.EnableWindow(TRUE);
        dlg.m_Echo.ShowWindow(SW_HIDE);
        EXPECT_FALSE(driver.Click(d, 1009));
        EXPECT_FALSE(dlg.m_Echo.IsWindowVisible());
    });
    EXPECT_EQ(log, (std::vector<std::string>{"echo 0", "direct", "direct"}));
}

TEST_F(ControlsTest, RadiosAndCheckBoxesTakeAClickAnywhereInTheirRectangle) {
    // Wide controls whose centre lies well past the end of their caption's text.
    const auto log = Run([&](CDemoDlg& dlg, CDialog& d) {
        dlg.m_Echo.SetCheck(BST_UNCHECKED);
        dlg.m_Echo.MoveWindow(20, 240, 400, 18);
        dlg.m_Direct.MoveWindow(20, 270, 400, 18);
        EXPECT_TRUE(driver.Click(d, 1009));
        EXPECT_TRUE(driver.Click(d, 1011));
        EXPECT_EQ(dlg.m_Echo.GetCheck(), BST_CHECKED);
        EXPECT_EQ(dlg.m_Direct.GetCheck(), BST_CHECKED);
    });
    EXPECT_EQ(log, (std::vector<std::string>{"echo 1", "direct"}));
}

TEST_F(ControlsTest, StackingDecidesWhichOverlappingControlGetsTheClick) {
    const auto log = Run([&](CDemoDlg&, CDialog& d) {
        driver.Click(d, 1031);  // the check box lies on the picture
        EXPECT_EQ(driver.Checked(d, 1031), BST_CHECKED);
        d.GetDlgItem(1030)->BringWindowToTop();
        const auto order = driver.StackingOrder(d);
        EXPECT_EQ(order.back(), 1030);
        driver.Click(d, 1031);  // now the picture is on top
        EXPECT_EQ(driver.Checked(d, 1031), BST_CHECKED);
    });
    EXPECT_EQ(log, (std::vector<std::string>{"point"}));
}

TEST_F(ControlsTest, VerticalSlidersCountFromTheTopAndEveryUserStepNotifies) {
    const auto log = Run([&](CDemoDlg& dlg, CDialog& d) {
        dlg.m_Volume.SetPos(10);  // code: nothing
        EXPECT_EQ(driver.SliderPos(d, 1013), 10);
        EXPECT_EQ(driver.SliderRange(d, 1013), std::make_pair(0, 24));
        EXPECT_EQ(dlg.m_Volume.GetPageSize(), 4);
        driver.PressKeyOn(d, 1013, Key::Down);
        driver.PressKeyOn(d, 1013, Key::PageUp);
        driver.PressKeyOn(d, 1013, Key::Home);
        // A click low on the groove pages toward the bottom: larger positions are lower.
        const RECT r = driver.ControlRect(d, 1013);
        driver.ClickAt(d, POINT{(r.left + r.right) / 2, r.bottom - 3});
        EXPECT_GT(dlg.m_Volume.GetPos(), 0);
        driver.Wheel(d, 1013, 1);  // one notch away from the user: one line toward the top
        dlg.m_Weight.SetPos(3);
        driver.PressKeyOn(d, 1014, Key::Right);
        driver.DragSlider(d, 1014, 12);
    });
    const std::vector<std::string> expected{
        "vscroll 1 11 1013 11", "vscroll 8 11 1013 11",  // line down, end of track
        "vscroll 2 7 1013 7",   "vscroll 8 7 1013 7",    // page up
        "vscroll 6 0 1013 0",   "vscroll 8 0 1013 0",    // top
        "vscroll 3 4 1013 4",   "vscroll 8 4 1013 4",    // page down by the click
        "vscroll 0 3 1013 3",   "vscroll 8 3 1013 3",    // line up by the wheel
        "hscroll 1 4 1014",     "hscroll 8 4 1014",
        "hscroll 5 12 1014",    "hscroll 4 12 1014",     "hscroll 8 12 1014"};
    EXPECT_EQ(log, expected);
}

TEST_F(ControlsTest, ProgressListComboAndEdit) {
    const auto log = Run([&](CDemoDlg& dlg, CDialog& d) {
        dlg.m_Bar.SetRange(56, 90);
        dlg.m_Bar.SetPos(70);
        dlg.m_Bar.SetBarColor(RGB(255, 0, 0));
        EXPECT_EQ(driver.ProgressRange(d, 1015), std::make_pair(56, 90));
        EXPECT_EQ(driver.ProgressPos(d, 1015), 70);
        EXPECT_EQ(dlg.m_Bar.GetBarColor(), RGB(255, 0, 0));
        EXPECT_FALSE(driver.Visible(d, 1015));
        dlg.m_Bar.ShowWindow(SW_SHOW);
        EXPECT_TRUE(driver.Visible(d, 1015));
        dlg.m_Bar.SetPos(200);  // beyond the range: held at its end
        EXPECT_EQ(dlg.m_Bar.GetPos(), 90);

        dlg.m_Pins.AddString("  Digital Connector - J2");
        EXPECT_EQ(dlg.m_Pins.AddString("   1   |  Microphone Mute"), 1);
        EXPECT_EQ(driver.ListLines(d, 1017),
                  (std::vector<std::string>{"  Digital Connector - J2", "   1   |  Microphone Mute"}));

        EXPECT_EQ(driver.ComboItems(d, 1018), (std::vector<std::string>{"Channel 1", "Channel 2"}));
        EXPECT_EQ(dlg.m_Channel.GetCurSel(), CB_ERR);
        dlg.m_Channel.SetCurSel(0);  // code: nothing
        driver.SelectComboItem(d, 1018, 1);  // user: CBN_SELCHANGE
        EXPECT_EQ(dlg.m_Channel.AddString("Channel 3"), 2);
        EXPECT_EQ(dlg.m_Channel.GetCurSel(), 1);
        EXPECT_EQ(dlg.m_Channel.GetLBText(2), "Channel 3");
        EXPECT_EQ(dlg.m_Channel.DeleteString(0), 2);
        EXPECT_EQ(dlg.m_Channel.DeleteString(5), CB_ERR);
        dlg.m_Channel.ResetContent();
        EXPECT_EQ(dlg.m_Channel.GetCount(), 0);

        driver.TypeText(d, 1019, "42");
        driver.Focus(d, 1006);  // the edit loses the focus
    });
    EXPECT_EQ(log, (std::vector<std::string>{"channel 1", "value 42"}));
}

// A menu that opens leaves the focus where it was, as on the platform the dialogs were made for:
// only a move to another control tells the dialog that the edit was left.
TEST_F(ControlsTest, AnEditIsLeftWhenAnotherControlTakesTheFocusNotWhenAMenuOpens) {
    const auto log = Run([&](CDemoDlg& dlg, CDialog& d) {
        driver.TypeText(d, 1019, "42");
        ASSERT_TRUE(driver.OpenMenu(d, 1));  // Tools, from the bar
        driver.CloseMenus();
        ASSERT_TRUE(driver.OpenContextMenu(d, 1019));  // the edit's own menu
        driver.CloseMenus();
        EXPECT_TRUE(driver.HasFocus(d, 1019));
        EXPECT_EQ(dlg.log.size(), 1u);  // "init" only
        driver.Focus(d, 1006);
    });
    EXPECT_EQ(log, (std::vector<std::string>{"value 42"}));
}

TEST_F(ControlsTest, TextsFontsGeometryAndBoundObjects) {
    Run([&](CDemoDlg& dlg, CDialog& d) {
        dlg.m_Status.SetWindowText("Loading setup x to the device. Please wait.");
        EXPECT_EQ(driver.Text(d, 1000), "Loading setup x to the device. Please wait.");
        EXPECT_EQ(dlg.m_Status.GetWindowText(), "Loading setup x to the device. Please wait.");
        d.SetWindowText("Noise Reduction");
        EXPECT_EQ(driver.Title(d), "Noise Reduction");
        EXPECT_EQ(d.GetWindowText(), "Noise Reduction");

        CFont bold;
        bold.CreateFont(16, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Microsoft Sans Serif");
        dlg.m_Status.SetFont(&bold);
        EXPECT_EQ(dlg.m_Status.GetFont(), &bold);
        EXPECT_EQ(driver.FontFamily(d, 1000), "Liberation Sans");
        EXPECT_EQ(driver.FontPixelSize(d, 1000), bold.PixelSize());
        EXPECT_EQ(driver.FontWeight(d, 1000), FW_BOLD);
        EXPECT_EQ(driver.FontFamily(d, 1001), "Liberation Sans");  // the template's face

        // GetDlgItem gives the bound member; an unbound control gets a wrapper of its class.
        EXPECT_EQ(d.GetDlgItem(1000), &dlg.m_Status);
        auto* apply = static_cast<CButton*>(d.GetDlgItem(1006));
        EXPECT_STREQ(apply->GetRuntimeClassName(), "CButton");
        EXPECT_EQ(apply->GetDlgCtrlID(), 1006);
        EXPECT_EQ(d.GetDlgItem(4711), nullptr);

        // Control geometry in client coordinates, and the screen round trip.
        dlg.m_Status.MoveWindow(20, 30, 200, 18);
        RECT r;
        dlg.m_Status.GetWindowRect(&r);
        d.ScreenToClient(&r);
        EXPECT_EQ(r, (RECT{20, 30, 220, 48}));
        POINT p{5, 6};
        d.ClientToScreen(&p);
        d.ScreenToClient(&p);
        EXPECT_EQ(p, (POINT{5, 6}));
        RECT client;
        d.GetClientRect(&client);
        EXPECT_EQ(client, (RECT{0, 0, 520, 360}));  // the menu bar lies outside the client area
        RECT outer;
        d.GetWindowRect(&outer);
        d.MoveWindow(outer.left, outer.top, outer.Width(), outer.Height() - 100);
        d.GetClientRect(&client);
        EXPECT_EQ(client.Height(), 260);

        // A control handed to another object keeps working through that object.
        CProgressCtrl* handed = &dlg.m_Progress;
        handed->SetRange32(0, 10);
        handed->SetPos(4);
        EXPECT_EQ(driver.ProgressPos(d, 1016), 4);
    });
}

TEST_F(ControlsTest, DialogItemHelpersStackingPlacementAndIcon) {
    const auto log = Run([&](CDemoDlg& dlg, CDialog& d) {
        d.SetDlgItemText(1000, "Off Line");
        EXPECT_EQ(d.GetDlgItemText(1000), "Off Line");
        d.CheckRadioButton(1010, 1012, 1011);
        EXPECT_EQ(d.IsDlgButtonChecked(1011), static_cast<UINT>(BST_CHECKED));
        EXPECT_EQ(d.IsDlgButtonChecked(1010), static_cast<UINT>(BST_UNCHECKED));
        d.CheckDlgButton(1009, BST_CHECKED);
        EXPECT_EQ(driver.Checked(d, 1009), BST_CHECKED);

        d.GetDlgItem(1031)->SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        EXPECT_EQ(driver.StackingOrder(d).front(), 1031);
        d.GetDlgItem(1031)->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        EXPECT_EQ(driver.StackingOrder(d).back(), 1031);

        WINDOWPLACEMENT wp;
        ASSERT_TRUE(d.GetWindowPlacement(&wp));
        wp.rcNormalPosition.left += 15;
        wp.rcNormalPosition.right += 15;
        ASSERT_TRUE(d.SetWindowPlacement(&wp));
        WINDOWPLACEMENT back;
        d.GetWindowPlacement(&back);
        EXPECT_EQ(back.rcNormalPosition, wp.rcNormalPosition);
        RECT work;
        EXPECT_TRUE(CWnd::GetNearestWorkArea(wp.rcNormalPosition, &work));
        EXPECT_GT(work.Width(), 0);

        const HICON icon = LoadIcon(128, 32, 32);
        EXPECT_EQ(d.SetIcon(icon, TRUE), nullptr);
        EXPECT_EQ(d.SetIcon(icon, TRUE), icon);
        (void)dlg;
    });
    EXPECT_EQ(log, std::vector<std::string>{});  // nothing done in code notifies
}

TEST_F(ControlsTest, BitmapButtonsShowTheirStatePictures) {
    CDemoDlg dlg;
    CBitmapButton play;
    ASSERT_TRUE(play.LoadBitmaps(163, 170, 163, 170));
    dlg.onInit = [&](CDemoDlg& d) { play.Attach(d.GetDlgItem(1006)->m_hWnd); };
    driver.OnNextModal([&](CDialog& d) {
        EXPECT_EQ(driver.BitmapId(d, 1006), 163);
        play.EnableWindow(FALSE);
        EXPECT_EQ(driver.BitmapId(d, 1006), 170);
        d.EndDialog(0);
    });
    dlg.DoModal();
}

TEST(FontFaces, WindowsFacesMapToInstalledLinuxFacesKeepingSize) {
    EXPECT_EQ(CFont::LinuxFace("Microsoft Sans Serif"), "Liberation Sans");
    EXPECT_EQ(CFont::LinuxFace("Ms Sans serif"), "Liberation Sans");
    EXPECT_EQ(CFont::LinuxFace("Tahoma"), "DejaVu Sans");
    EXPECT_EQ(CFont::LinuxFace("Liberation Mono"), "Liberation Mono");
    CFont f;
    f.CreateFont(-14, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Ms Sans serif");
    EXPECT_EQ(f.PixelSize(), 14);
    f.CreateFont(22, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0, "Microsoft Sans Serif");
    EXPECT_EQ(f.PixelSize(), 19);  // a cell of 22 pixels holds a 19-pixel em
    EXPECT_EQ(f.Weight(), 700);
}

}  // namespace
}  // namespace kv::test
