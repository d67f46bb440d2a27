// What the screen shows, on an X server without a compositor (scripts/run-on-x-server): there
// the window system keeps no picture of a window that another one covered, and a window shows
// the leftovers of what lay over it until it puts its own picture back.
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/system/PromptService.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/qt/QtPromptService.h"
#include "tests/platform/ui/ClosingPrompts.h"
#include "tests/platform/ui/DemoDialogTest.h"

namespace kv::test {
namespace {

class ScreenTest : public DemoDialogTest {
protected:
    void SetUp() override {
        DemoDialogTest::SetUp();
        previous_ = &Prompts();
        SetPromptService(&real_);
    }
    void TearDown() override { SetPromptService(previous_); }

    // How many pixels of the dialog's client area the screen shows other than the dialog draws them.
    std::size_t Stale(CDialog& d) const {
        RECT client{};
        d.GetClientRect(&client);
        const std::vector<COLORREF> drawn = driver.PixelsIn(d, client);
        const std::vector<COLORREF> shown = driver.ScreenPixelsIn(d, client);
        if (drawn.size() != shown.size()) return drawn.size();
        std::size_t differ = 0;
        for (std::size_t i = 0; i < drawn.size(); ++i) differ += drawn[i] != shown[i] ? 1 : 0;
        return differ;
    }

    ui::QtPromptService real_;
    PromptService* previous_ = nullptr;
};

// The file dialog of Load Setup, or a box, closes and the caller goes straight on to work that
// holds the thread (a setup going to the unit, for seconds): from the moment the prompt returns,
// the screen shows the panel where the prompt was, not the prompt's list, name field or text,
// nor the strip of the list of names that completed the one typed.
TEST_F(ScreenTest, TheWindowUnderAClosedPromptIsOnTheScreenBeforeTheCallerGoesOn) {
    const std::filesystem::path setup = std::filesystem::path(::testing::TempDir()) / "kv-screen-prompt.psf";
    std::ofstream(setup) << "setup";
    // Until the window system has what it shows (a window is drawn once it has been exposed).
    const auto waitUntil = [&](const std::function<bool()>& shown) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!shown() && std::chrono::steady_clock::now() < until) {
            driver.ProcessEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return shown();
    };
    for (const ClosingPrompt& p : ClosingPrompts(driver, setup)) {
        SCOPED_TRACE(p.what);
        CDemoDlg dlg;
        driver.OnNextModal([&](CDialog& d) {
            ASSERT_TRUE(waitUntil([&] { return Stale(d) == 0; })) << "the panel never showed";
            // The user answers the prompt once it is up over the panel.
            p.show(d, [&] { EXPECT_TRUE(waitUntil([&] { return Stale(d) > 0; })) << "the prompt never showed"; });
            EXPECT_EQ(Stale(d), 0u);
            d.EndDialog(0);
        });
        EXPECT_EQ(dlg.DoModal(), 0);
    }
    std::filesystem::remove(setup);
}

}  // namespace
}  // namespace kv::test
