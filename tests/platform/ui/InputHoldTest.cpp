// A window held while long work pumps its events: what the user does meanwhile, with the keys or
// an input method, reaches none of its controls, then or afterwards; its timers tick; messages
// posted to the program's windows wait and are handled in the order they were posted.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/system/MessagePump.h"
#include "platform/ui/InputHold.h"
#include "tests/platform/ui/DemoDialogTest.h"

namespace kv::test {
namespace {

using InputHoldTest = DemoDialogTest;

// A long operation that holds its window and pumps: the user's clicks and keys are dropped, also
// those still queued when it ends; timers tick meanwhile; posted messages wait until the last hold
// has ended and then come in order.
TEST_F(InputHoldTest, AHeldWindowTakesNoInputWhileItsTimersTickAndItsPostsWait) {
    CDemoDlg dlg;
    const auto has = [&dlg](const std::string& entry) {
        return std::find(dlg.log.begin(), dlg.log.end(), entry) != dlg.log.end();
    };
    driver.OnNextModal([&](CDialog& d) {
        d.SetTimer(5, 1);
        {
            const InputHold outer(d);
            {
                const InputHold inner(d);
                driver.PostClick(d, 1002);
                d.PostMessage(WM_DEMO_PING, 1, 0);
                const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                while (!has("timer 5") && std::chrono::steady_clock::now() < until) PumpPendingMessages();
                EXPECT_TRUE(has("timer 5"));
            }
            d.KillTimer(5);
            d.PostMessage(WM_DEMO_PING, 2, 0);
            driver.PostKey(d, kv::testing::Key::Escape);
            PumpPendingMessages();
            EXPECT_TRUE(InputHold::Active());
        }
        EXPECT_FALSE(InputHold::Active());
        driver.ProcessEvents();
        EXPECT_FALSE(has("mute"));
        EXPECT_FALSE(has("OnCancel"));
        const auto first = std::find(dlg.log.begin(), dlg.log.end(), "ping 1 0");
        EXPECT_NE(first, dlg.log.end());
        EXPECT_NE(std::find(first, dlg.log.end(), "ping 2 0"), dlg.log.end());
        // Given back: a click is taken again.
        driver.PostClick(d, 1002);
        driver.ProcessEvents();
        EXPECT_TRUE(has("mute"));
        d.EndDialog(0);
    });
    dlg.DoModal();
}

TEST_F(InputHoldTest, TextFromAnInputMethodIsHeldLikeKeys) {
    CDemoDlg dlg;
    driver.OnNextModal([&](CDialog& d) {
        {
            const InputHold hold(d);
            driver.PostInputMethodText(d, 1019, "42");
            PumpPendingMessages();
        }
        driver.ProcessEvents();
        EXPECT_EQ(driver.Text(d, 1019), "10");
        driver.PostInputMethodText(d, 1019, "42");
        driver.ProcessEvents();
        EXPECT_EQ(driver.Text(d, 1019), "1042");
        d.EndDialog(0);
    });
    dlg.DoModal();
}

// A thread posts numbered messages all the while the window is held again and again, briefly,
// as a run's reports arrive while a panel refreshes: every one is handled, in the order posted.
TEST_F(InputHoldTest, MessagesPostedAcrossManyShortHoldsAreHandledInTheOrderPosted) {
    CDemoDlg dlg;
    driver.OnNextModal([&](CDialog& d) {
        // The UI thread asks for a few messages at every turn of its work; the thread posts them
        // while that work goes on.
        std::atomic<int> asked{0};
        std::atomic<bool> stop{false};
        int posted = 0;
        std::thread poster([&, target = d.m_hWnd] {
            int served = 0;
            while (!stop.load()) {
                const int turn = asked.load();
                if (turn == served) {
                    std::this_thread::yield();
                    continue;
                }
                served = turn;
                for (int i = 0; i < 4; ++i) {
                    EXPECT_TRUE(PostMessage(target, WM_DEMO_PING, static_cast<WPARAM>(posted), 0));
                    ++posted;
                    std::this_thread::yield();
                }
            }
        });
        for (int hold = 0; hold < 300; ++hold) {
            {
                const InputHold held(d);
                ++asked;
                PumpPendingMessages();
                ++asked;
            }
            ++asked;
            PumpPendingMessages();
        }
        stop = true;
        poster.join();
        driver.ProcessEvents();
        std::vector<std::string> expected;
        for (int n = 0; n < posted; ++n) expected.push_back("ping " + std::to_string(n) + " 0");
        const std::vector<std::string> handled(dlg.log.begin() + 1, dlg.log.end());
        ASSERT_EQ(handled.size(), expected.size());
        const auto first = std::mismatch(handled.begin(), handled.end(), expected.begin());
        EXPECT_TRUE(first.first == handled.end())
            << "message " << (first.first - handled.begin()) << " of " << posted << " was \"" << *first.first << '"';
        d.EndDialog(0);
    });
    dlg.DoModal();
}

}  // namespace
}  // namespace kv::test
