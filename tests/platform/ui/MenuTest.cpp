// Menus: states by command through every popup and by position; a greyed command never fires.
#include <gtest/gtest.h>

#include "tests/platform/ui/DemoDialogTest.h"

namespace kv::test {
namespace {

using MenuTest = DemoDialogTest;

TEST_F(MenuTest, CheckGreyAndRemoveByCommandAndByPosition) {
    CDemoDlg dlg;
    driver.OnNextModal([&](CDialog& d) {
        CMenu& m = dlg.m_Menu;
        EXPECT_EQ(d.GetMenu(), &m);
        // Checking a command found inside a popup; the previous state comes back.
        EXPECT_EQ(m.GetMenuState(32669, MF_BYCOMMAND), 0u);
        EXPECT_EQ(m.CheckMenuItem(32669, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
        EXPECT_EQ(driver.MenuState(d, 32669) & MF_CHECKED, MF_CHECKED);
        EXPECT_EQ(m.CheckMenuItem(32669, MF_BYCOMMAND | MF_UNCHECKED), MF_CHECKED);
        EXPECT_EQ(m.CheckMenuItem(4711, MF_BYCOMMAND | MF_CHECKED), MENU_NOT_FOUND);
        EXPECT_EQ(m.GetMenuState(32700, MF_BYCOMMAND), 0u);  // two popups deep

        // Grey a command: it no longer fires, from the bar or any other way.
        EXPECT_EQ(m.EnableMenuItem(32600, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
        d.DrawMenuBar();
        EXPECT_FALSE(driver.MenuCommand(d, 32600));
        m.EnableMenuItem(32600, MF_BYCOMMAND | MF_ENABLED);
        EXPECT_TRUE(driver.MenuCommand(d, 32600));

        // Grey a whole popup by its position on the bar.
        EXPECT_EQ(m.EnableMenuItem(1, MF_BYPOSITION | MF_GRAYED), MF_ENABLED);
        EXPECT_FALSE(driver.MenuCommand(d, 32700));
        m.EnableMenuItem(1, MF_BYPOSITION | MF_ENABLED);
        EXPECT_TRUE(driver.MenuCommand(d, 32700));

        // Remove by command.
        EXPECT_TRUE(m.RemoveMenu(32669, MF_BYCOMMAND));
        EXPECT_EQ(m.GetMenuState(32669, MF_BYCOMMAND), MENU_NOT_FOUND);
        EXPECT_FALSE(m.RemoveMenu(32669, MF_BYCOMMAND));
        EXPECT_FALSE(driver.MenuCommand(d, 32669));

        // Popups by name and by position.
        ASSERT_NE(m.GetSubMenu("Tools"), nullptr);
        EXPECT_EQ(m.GetSubMenu("Tools"), m.GetSubMenu(1));
        EXPECT_EQ(m.GetSubMenu("Tools")->GetMenuItemID(0), 32673u);
        EXPECT_EQ(m.GetSubMenu("Nowhere"), nullptr);
        EXPECT_EQ(m.GetMenuString(32603, MF_BYCOMMAND), "About Orvanel SDK ...");
        d.EndDialog(0);
    });
    dlg.DoModal();
    EXPECT_EQ(dlg.log, (std::vector<std::string>{"init", "load setup", "nested command"}));
}

TEST_F(MenuTest, ACommandThatChangesItsOwnMenuIsSafe) {
    // The panels toggle a menu item's check from that item's own handler, and remove items
    // while the bar is up.
    CDemoDlg dlg;
    dlg.onApply = [](CDemoDlg& d) {
        d.m_Menu.RemoveMenu(32600, MF_BYCOMMAND);
        d.m_Menu.CheckMenuItem(32673, MF_BYCOMMAND | MF_CHECKED);
    };
    driver.OnNextModal([&](CDialog& d) {
        driver.Click(d, 1006);
        driver.ProcessEvents();
        EXPECT_EQ(driver.MenuState(d, 32673), MF_CHECKED);
        EXPECT_FALSE(driver.MenuCommand(d, 32600));
        d.EndDialog(0);
    });
    dlg.DoModal();
}

TEST(MenuResource, MissingMenuLoadsNothing) {
    LoadDemoResources();
    CMenu m;
    EXPECT_FALSE(m.LoadMenu(4711));
    EXPECT_EQ(m.GetMenuState(1, MF_BYCOMMAND), MENU_NOT_FOUND);
    EXPECT_EQ(m.CheckMenuItem(1, MF_CHECKED), MENU_NOT_FOUND);
    EXPECT_EQ(m.GetMenuItemCount(), -1);
}

}  // namespace
}  // namespace kv::test
