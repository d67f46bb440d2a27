// Modality, EndDialog, keys and the close box, nesting and the program exit.
#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/ProcessExit.h"
#include "platform/ui/testing/DialogDriver.h"
#include "tests/platform/ui/DemoDialogTest.h"
#include "tests/support/ScriptedPrompts.h"

namespace kv::test {
namespace {

using kv::testing::DialogDriver;
using kv::testing::Key;

using DialogTest = DemoDialogTest;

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
    EXPECT_EQ(driver.Started(), (std::vector<std::string>{"CDemoDlg"}));
    EXPECT_TRUE(driver.Opened().empty());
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

TEST_F(DialogTest, ALargerDialogOverAPageInTheCornerStaysOnTheScreen) {
    CDemoDlg page(nullptr, 901);
    CDemoDlg panel(&page, 900);
    page.onInit = [](CDemoDlg& d) { d.MoveWindow(0, 0, 240, 120); };
    page.onApply = [&](CDemoDlg&) { panel.DoModal(); };
    driver.OnNextModal([&](CDialog& d) {
        RECT pageRect{};
        d.GetWindowRect(&pageRect);
        EXPECT_LT(pageRect.left, 20);
        EXPECT_LT(pageRect.top, 20);
        driver.Click(d, 1006);
        driver.Click(d, 2);
    });
    driver.OnNextModal([&](CDialog& d) {
        // Centred over the page it would start left of and above the screen.
        RECT r{};
        d.GetWindowRect(&r);
        EXPECT_GE(r.left, 0);
        EXPECT_GE(r.top, 0);
        d.EndDialog(2);
    });
    page.DoModal();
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

// A field whose value goes out whenever it loses the focus, as the delay dialog's does.
class CFieldDlg : public CDialog {
public:
    CFieldDlg() : CDialog(901) {}
    int m_nDelay = 5;
    std::vector<std::string> log;

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, 1019, m_nDelay); }
    void OnKillFocusDelay() {
        const bool ok = UpdateData(TRUE) != FALSE;
        CWnd* now = GetFocus();
        log.push_back(std::string(ok ? "took " : "refused, kept ") + std::to_string(m_nDelay) + ", focus on " +
                      std::to_string(now != nullptr ? now->GetDlgCtrlID() : -1));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFieldDlg, CDialog)
    ON_EN_KILLFOCUS(1019, &CFieldDlg::OnKillFocusDelay)
END_MESSAGE_MAP()

TEST_F(DialogTest, DataExchangeShowsValuesAndRefusesTextThatIsNoNumber) {
    ScriptedPrompts prompts;
    prompts.QueueButton(IDOK);
    CFieldDlg dlg;
    driver.OnNextModal([&](CDialog& d) {
        EXPECT_EQ(driver.Text(d, 1019), "5");
        driver.TypeText(d, 1019, " 120 ");
        driver.Focus(d, 1006);
        driver.TypeText(d, 1019, "12x");
        driver.Focus(d, 1006);
        EXPECT_TRUE(driver.HasFocus(d, 1019));  // back to the field that was refused
        d.EndDialog(IDOK);
    });
    dlg.DoModal();
    ASSERT_EQ(dlg.log.size(), 2u);
    EXPECT_EQ(dlg.log[0], "took 120, focus on 1006");
    EXPECT_EQ(dlg.log[1].rfind("refused, kept 120", 0), 0u) << dlg.log[1];
    ASSERT_EQ(prompts.Shown().size(), 1u);
    EXPECT_EQ(prompts.Shown()[0].style, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace
}  // namespace kv::test
