// Tabbing round every panel and every page of the start dialog with real key presses: each stop
// shows that it has the keyboard focus, so the user sees which control the arrow keys, Space and
// Enter work on before pressing them (Space on the sound-card panel's Record button starts a
// recording).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/CKV210ControlDlg.h"
#include "app/CNumInputsBWDlg.h"
#include "app/PanelTable.h"
#include "app/SetupRecord.h"
#include "tests/panels/DiagramChecks.h"
#include "tests/panels/PanelTestRig.h"

namespace kv::test {
namespace {

class TabFocusTest : public PanelTest {
protected:
    // A panel of `algorithm` with `channels` channels on a unit that runs it.
    void InPanel(std::uint16_t algorithm, int channels, const std::function<void(CDialog&)>& check) {
        Plug(algorithm);
        TheSetup().NumChannels = static_cast<std::uint8_t>(channels);
        std::unique_ptr<CDialog> panel = ThePanelTable().Create(algorithm, nullptr);
        ASSERT_NE(panel, nullptr) << algorithm;
        driver.OnNextModal([&](CDialog& d) {
            check(d);
            d.EndDialog(1);
        });
        panel->DoModal();
    }

    // The start dialog on its first page, or on its second after Next.
    void InStartDialog(int page, const std::function<void(CDialog&)>& check) {
        Plug(514);
        CKV210ControlDlg start;
        driver.OnNextModal([&](CDialog& d) {
            if (page == 2) {
                ASSERT_TRUE(driver.Click(d, 1005));
            }
            check(d);
            d.EndDialog(IDCANCEL);
        });
        start.DoModal();
    }

    // The algorithm choice page for `family`, as page 2's Next opens it.
    void InAlgorithmPage(int family, const std::function<void(CDialog&)>& check) {
        Plug(514);
        CKV210ControlDlg start;
        start.m_nFamily = family;
        CNumInputsBWDlg page(&start);
        driver.OnNextModal([&](CDialog& d) {
            check(d);
            d.EndDialog(1);
        });
        page.DoModal();
    }
};

TEST_F(TabFocusTest, EveryTabStopOfEveryPanelAndPageShowsTheKeyboardFocus) {
    using Check = std::function<void(CDialog&)>;
    struct Page {
        std::string name;
        std::function<void(const Check&)> open;
    };
    auto panel = [this](std::uint16_t algorithm, int channels) {
        return [=, this](const Check& check) { InPanel(algorithm, channels, check); };
    };
    const Page pages[] = {
        {"start dialog, page 1", [this](const Check& check) { InStartDialog(1, check); }},
        {"start dialog, page 2", [this](const Check& check) { InStartDialog(2, check); }},
        {"algorithm page, echo canceller", [this](const Check& check) { InAlgorithmPage(1, check); }},
        {"algorithm page, sound card", [this](const Check& check) { InAlgorithmPage(5, check); }},
        {"echo-canceller panel", panel(514, 1)},
        {"stereo echo-canceller panel", panel(517, 1)},
        {"mixer panel", panel(518, 4)},
        {"noise-reduction panel", panel(513, 4)},
        {"sound-card panel, six channels", panel(529, 6)},
        {"sound-card panel, two channels", panel(526, 2)},
    };
    for (const Page& page : pages) {
        SCOPED_TRACE(page.name);
        page.open([&](CDialog& d) {
            const DiagramChecks checks(driver, d, static_cast<int>(d.GetTemplateId()));
            for (const std::string& fault : checks.UnshownFocus()) ADD_FAILURE() << fault;
        });
    }
}

}  // namespace
}  // namespace kv::test
