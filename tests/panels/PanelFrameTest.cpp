// The panel frame: which panel opens for which algorithm, how panels end, device changes, the
// connector pins and the hidden default button.
#include <gtest/gtest.h>

#include "panels/CAECDlg.h"
#include "tests/panels/PanelTestRig.h"

namespace kv::test {
namespace {

using PanelFrameTest = PanelTest;

TEST_F(PanelFrameTest, EchoCancellerPanelOpensOnItsTemplateAndGoesBack) {
    Plug(514);
    CAECDlg panel(nullptr);
    driver.OnNextModal([&](CDialog& d) {
        EXPECT_EQ(driver.Title(d), "Acoustic Echo Canceller");
        EXPECT_EQ(driver.BitmapId(d, 1148), 156);
        EXPECT_EQ(driver.Text(d, 1083), "Exit");
        driver.Click(d, 1008);
    });
    EXPECT_EQ(panel.DoModal(), 1);
}

}  // namespace
}  // namespace kv::test
