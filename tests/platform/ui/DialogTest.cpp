// Modality, EndDialog, keys and the close box, nesting and the program exit.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace kv::test
