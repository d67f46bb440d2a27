// Modality, EndDialog, keys and the close box, nesting and the program exit.
#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/ProcessExit.h"
#include "platform/ui/testing/DialogDriver.h"
#include "tests/platform/ui/DemoDialog.h"

namespace kv::test {
namespace {

using kv::testing::DialogDriver;
using kv::testing::Key;

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override { LoadDemoResources(); }
    DialogDriver driver;
};

TEST_F(DialogTest, ButtonEndsTheLoopAndCodeAfterEndDialogStillRuns) {
    CDemoDlg dlg;
    driver.OnNextModal([&](CDialog& d) {
        EXPECT_TRUE(driver.DialogVisible(d));
        EXPECT_EQ(driver.Title(d), "Layer demo");
        EXPECT_TRUE(driver.Click(d, 1008));
    });
    EXPECT_EQ(dlg.DoModal(), 1);
    EXPECT_EQ(dlg.log, (std::vector<std::string>{"init", "back", "after EndDialog"}));
    EXPECT_EQ(driver.Opened(), (std::vector<std::string>{"CDemoDlg"}));
}

TEST_F(DialogTest, EndDialogDuringInitReturnsWithoutALoop) {
    CDemoDlg dlg;
    dlg.onInit = [](CDemoDlg& d) {
        d.EndDialog(100);
        d.log.push_back("rest of init");
    };
    EXPECT_EQ(dlg.DoModal(), 100);  // no script queued: the loop never started
    EXPECT_EQ(dlg.log, (std::vector<std::string>{"init", "rest of init"}));
}

TEST_F(DialogTest, MissingTemplateFailsWithMinusOne) {
    CDialog dlg(4242);
    EXPECT_EQ(dlg.DoModal(), -1);
}

TEST_F(DialogTest, EscapeCloseBoxAndAltF4ReachOnCancel) {
    struct Case {
        const char* name;
        std::function<void(DialogDriver&, CDialog&)> act;
    } cases[] = {
        {"escape", [](DialogDriver& dr, CDialog& d) { dr.PressKey(d, Key::Escape); }},
        {"close box", [](DialogDriver& dr, CDialog& d) { dr.CloseBox(d); }},
        {"alt+f4", [](DialogDriver& dr, CDialog& d) { dr.AltF4(d); }},
    };
    for (const Case& c : cases) {
        CDemoDlg dlg;
        driver.OnNextModal([&](CDialog& d) { c.act(driver, d); });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL) << c.name;
        EXPECT_EQ(dlg.log, (std::vector<std::string>{"init", "OnCancel"})) << c.name;
    }
}

// A panel whose OnCancel ends the program instead of the dialog: the close box must not
// close the window behind its back.
class CStubbornDlg : public CDemoDlg {
public:
    using CDemoDlg::CDemoDlg;

protected:
    void OnCancel() override { log.push_back("stays open"); }
};

TEST_F(DialogTest, CancelThatDoesNotEndLeavesTheDialogOpen) {
    CStubbornDlg dlg;
    driver.OnNextModal([&](CDialog& d) {
        driver.CloseBox(d);
        driver.PressKey(d, Key::Escape);
        EXPECT_TRUE(driver.DialogVisible(d));
        EXPECT_TRUE(static_cast<CDialog&>(d).IsModalLoopRunning());
        driver.Click(d, 1008);
    });
    EXPECT_EQ(dlg.DoModal(), 1);
    EXPECT_EQ(dlg.log, (std::vector<std::string>{"init", "stays open", "stays open", "back", "after EndDialog"}));
}

TEST_F(DialogTest, EnterClicksTheFocusedButtonElseTheHiddenDefaultElseOnOK) {
    CDemoDlg dlg;
    driver.OnNextModal([&](CDialog& d) {
        EXPECT_FALSE(driver.Visible(d, 1040));
        driver.Focus(d, 1009);  // a check box has the focus: Enter goes to the hidden default
        driver.PressKey(d, Key::Enter);
        driver.Focus(d, 1019);  // an edit lets Enter through to the dialog as well
        driver.PressKey(d, Key::Enter);
        driver.Focus(d, 1006);  // a push button has it: Enter clicks that one
        driver.PressKey(d, Key::Enter);
        driver.Click(d, 1008);
    });
    dlg.DoModal();
    EXPECT_EQ(dlg.log, (std::vector<std::string>{"init", "default", "default", "value 10", "apply", "back",
                                                 "after EndDialog"}));

    CDemoDlg plain(nullptr, 901);
    driver.OnNextModal([&](CDialog& d) {
        EXPECT_TRUE(driver.HasFocus(d, 1019));  // the first tab stop starts with the focus
        driver.PressKey(d, Key::Enter);
    });
    EXPECT_EQ(plain.DoModal(), IDOK);
    EXPECT_EQ(plain.log, (std::vector<std::string>{"init", "OnOK"}));
}

TEST_F(DialogTest, DerivedMapAddsEntriesAndOverridesItsBase) {
    CDerivedDemoDlg dlg;
    driver.OnNextModal([&](CDialog& d) {
        driver.Click(d, 1083);  // only the derived class handles it
        driver.Click(d, 1006);  // both do: the derived entry wins
        driver.Click(d, 1009);  // only the base does
        driver.Click(d, 1008);
    });
    EXPECT_EQ(dlg.DoModal(), 1);
    EXPECT_EQ(dlg.log, (std::vector<std::string>{"init", "exit", "derived apply", "echo 1", "back", "after EndDialog"}));
    EXPECT_EQ(driver.Opened(), (std::vector<std::string>{"CDerivedDemoDlg"}));
}

TEST_F(DialogTest, NestedLoopDispatchesTheOuterDialogsMessagesAndTimers) {
    CDemoDlg outer;
    CDemoDlg inner(&outer, 901);
    outer.onApply = [&](CDemoDlg&) { outer.log.push_back("inner returned " + std::to_string(inner.DoModal())); };
    outer.onTimer = [](CDemoDlg& d, UINT_PTR id) { d.KillTimer(id); };
    inner.onTimer = [](CDemoDlg& d, UINT_PTR id) {
        if (id == 6) d.EndDialog(6);
    };
    driver.OnNextModal([&](CDialog& d) { driver.Click(d, 1006); driver.Click(d, 1008); });
    driver.OnNextModal([&](CDialog& d) {
        // Left to the inner loop: a posted message and a timer of the outer dialog, then the
        // inner dialog's own, later timer that ends it.
        EXPECT_TRUE(outer.PostMessage(WM_DEMO_PING, 1, 2));
        outer.SetTimer(5, 0);
        d.SetTimer(6, 20);
    });
    EXPECT_EQ(outer.DoModal(), 1);
    EXPECT_EQ(outer.log, (std::vector<std::string>{"init", "apply", "ping 1 2", "timer 5", "inner returned 6", "back",
                                                   "after EndDialog"}));
}

TEST_F(DialogTest, HidingTheOpenerKeepsTheNestedDialogShown) {
    CDemoDlg start;
    CDemoDlg panel(&start, 901);
    panel.onInit = [](CDemoDlg& d) { d.m_pParentWnd->ShowWindow(SW_HIDE); };
    start.onApply = [&](CDemoDlg&) {
        panel.DoModal();
        start.ShowWindow(SW_SHOW);
    };
    driver.OnNextModal([&](CDialog& d) {
        driver.Click(d, 1006);
        EXPECT_TRUE(driver.DialogVisible(d));
        driver.Click(d, 1008);
    });
    driver.OnNextModal([&](CDialog& d) {
        EXPECT_FALSE(driver.DialogVisible(start));
        EXPECT_TRUE(driver.DialogVisible(d));
        driver.Click(d, 2);
    });
    start.DoModal();
}

TEST_F(DialogTest, ExitUnwindsEveryLoopAndRecordsTheCode) {
    CDemoDlg outer;
    CDemoDlg inner(&outer, 901);
    outer.onApply = [&](CDemoDlg&) {
        inner.DoModal();
        outer.log.push_back("after inner");
    };
    driver.OnNextModal([&](CDialog& d) { driver.Click(d, 1006); });
    driver.OnNextModal([&](CDialog&) { ExitProgram(0); });
    EXPECT_EQ(outer.DoModal(), -1);
    EXPECT_EQ(driver.ExitCode(), std::optional<int>(0));
    EXPECT_EQ(ExitProgramCode(), std::optional<int>(0));
    // Once the program is ending, no dialog opens any more.
    CDemoDlg late;
    EXPECT_EQ(late.DoModal(), -1);
    EXPECT_EQ(late.log, std::vector<std::string>{});
}

}  // namespace
}  // namespace kv::test
