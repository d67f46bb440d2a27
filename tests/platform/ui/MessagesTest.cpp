// Posting from any thread, payloads, sending, timers and the pump of long operations.
#include <gtest/gtest.h>

#include <thread>

#include "platform/system/MessagePump.h"
#include "platform/ui/ProcessExit.h"
#include "tests/platform/ui/DemoDialogTest.h"

namespace kv::test {
namespace {

using MessagesTest = DemoDialogTest;

// Each worker posts 50 payloads, so two give 100, and it overwrites its buffer with -1 after every
// post. A payload sharing that storage would arrive reading -1, and the check that the first and
// last samples match would fail.
TEST_F(MessagesTest, PostsFromThreadsArriveInOrderWithTheirOwnCopyOfTheData) {
    CDemoDlg dlg;
    driver.OnNextModal([&](CDialog& d) {
        const HWND target = d.m_hWnd;
        // Each thread reuses one buffer, as the audio threads do; what it posted must not change.
        auto worker = [target](short base) {
            std::vector<short> buffer(4);
            for (short i = 0; i < 50; ++i) {
                for (auto& s : buffer) s = static_cast<short>(base + i);
                auto p = std::make_unique<SamplesPayload>();
                p->samples = buffer;
                // An ASSERT inside the lambda ends only that worker's loop, not the test; the
                // payload's ownership passes to the post.
                ASSERT_TRUE(PostMessage(target, WM_DEMO_DATA, 0, 0, std::move(p)));
                buffer.assign(4, -1);
            }
        };
        std::thread a(worker, 1000);
        std::thread b(worker, 2000);
        a.join();
        b.join();
        // Both threads are joined first, so every post is already queued and this one call
        // delivers all 100.
        driver.ProcessEvents();
        driver.Click(d, 1008);
    });
    dlg.DoModal();
    ASSERT_EQ(dlg.received.size(), 100u);
    int nextA = 1000;
    int nextB = 2000;
    // Only each thread's own order is checked, not how the two interleave: 1000, 2000, 1001
    // passes, but 1001 before 1000 fails, because nextA expects 1000 first.
    for (const auto& s : dlg.received) {
        ASSERT_EQ(s.size(), 4u);
        EXPECT_EQ(s[0], s[3]);
        if (s[0] < 2000) EXPECT_EQ(s[0], nextA++);
        else EXPECT_EQ(s[0], nextB++);
    }
}

TEST_F(MessagesTest, MessagesToAWindowThatHasGoneAreDropped) {
    CDemoDlg dlg;
    HWND gone = nullptr;
    driver.OnNextModal([&](CDialog& d) {
        gone = d.m_hWnd;
        // The ping is still queued when EndDialog runs. The log staying at "init" after the later
        // ProcessEvents shows that a message for a destroyed window is discarded rather than
        // delivered.
        EXPECT_TRUE(d.PostMessage(WM_DEMO_PING, 3, 4));  // still queued when the window goes
        d.EndDialog(2);
    });
    EXPECT_EQ(dlg.DoModal(), 2);
    driver.ProcessEvents();
    EXPECT_EQ(dlg.log, (std::vector<std::string>{"init"}));
    // Posting to the dead handle fails at once instead of queueing.
    EXPECT_FALSE(PostMessage(gone, WM_DEMO_PING, 0, 0));
    // The handle is never handed out again.
    CDemoDlg next;
    driver.OnNextModal([&](CDialog& d) {
        EXPECT_NE(d.m_hWnd, gone);
        d.EndDialog(0);
    });
    next.DoModal();
}

TEST_F(MessagesTest, SendMessageRunsTheHandlerAtOnceAndReturnsItsResult) {
    CDemoDlg dlg;
    driver.OnNextModal([&](CDialog& d) {
        // The handler's return value comes back to the caller directly. A message with no handler
        // yields 0 and adds nothing to the log.
        EXPECT_EQ(d.SendMessage(WM_DEMO_PING, 5, -6), 7);
        EXPECT_EQ(d.SendMessage(WM_APP + 99, 0, 0), 0);  // nobody handles it
        d.EndDialog(0);
    });
    dlg.DoModal();
    EXPECT_EQ(dlg.log, (std::vector<std::string>{"init", "ping 5 -6"}));
}

TEST_F(MessagesTest, TimersReplaceByIdStopAndDieWithTheWindow) {
    CDemoDlg dlg;
    HWND hwnd = nullptr;
    driver.OnNextModal([&](CDialog& d) {
        hwnd = d.m_hWnd;
        EXPECT_FALSE(driver.FireTimer(d, 1));
        EXPECT_EQ(d.SetTimer(1, 200), 1u);
        // Repeating SetTimer with an id returns that same id and leaves one timer, which fires
        // once and is then killed.
        EXPECT_EQ(d.SetTimer(1, 200), 1u);  // the same id again replaces the running one
        EXPECT_TRUE(driver.TimerActive(d, 1));
        EXPECT_TRUE(driver.FireTimer(d, 1));
        EXPECT_TRUE(d.KillTimer(1));
        EXPECT_FALSE(d.KillTimer(1));
        EXPECT_FALSE(driver.FireTimer(d, 1));
        d.SetTimer(2, 200);
        d.EndDialog(0);
    });
    dlg.DoModal();
    EXPECT_EQ(dlg.log, (std::vector<std::string>{"init", "timer 1"}));
    // Timer 2 was never killed by the test, yet KillTimer fails because destroying the window took
    // its timers with it.
    EXPECT_FALSE(dlg.KillTimer(2));  // went with the window
}

TEST_F(MessagesTest, PumpRunsPendingMessagesUntilTheProgramEnds) {
    CDemoDlg dlg;
    driver.OnNextModal([&](CDialog& d) {
        d.PostMessage(WM_DEMO_PING, 1, 0);
        PumpPendingMessages();  // what a long device operation does between its steps
        EXPECT_EQ(dlg.log.back(), "ping 1 0");
        d.PostMessage(WM_DEMO_PING, 2, 0);
        ExitProgram(0);
        // After ExitProgram the pump delivers nothing: the second ping never reaches the log, and
        // DoModal returns -1.
        PumpPendingMessages();
        EXPECT_EQ(dlg.log.back(), "ping 1 0");
    });
    EXPECT_EQ(dlg.DoModal(), -1);
}

TEST_F(MessagesTest, WorkToTheUiThreadRunsInTheLoop) {
    CDemoDlg dlg;
    driver.OnNextModal([&](CDialog& d) {
        // The worker is joined before the check, so the closure is queued but runs only when the
        // loop processes events; dlg outlives that, so the reference it captures stays valid.
        std::thread([&dlg]() { PostToUiThread([&dlg]() { dlg.log.push_back("from worker"); }); }).join();
        EXPECT_EQ(dlg.log.back(), "init");
        driver.ProcessEvents();
        EXPECT_EQ(dlg.log.back(), "from worker");
        d.EndDialog(0);
    });
    dlg.DoModal();
}

}  // namespace
}  // namespace kv::test
