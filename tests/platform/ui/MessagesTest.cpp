// Posting from any thread, payloads, sending, timers and the pump of long operations.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/system/MessagePump.h"
#include "platform/ui/InputHold.h"
#include "platform/ui/ProcessExit.h"
#include "tests/platform/ui/DemoDialogTest.h"

namespace kv::test {
namespace {

using MessagesTest = DemoDialogTest;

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
                ASSERT_TRUE(PostMessage(target, WM_DEMO_DATA, 0, 0, std::move(p)));
                buffer.assign(4, -1);
            }
        };
        std::thread a(worker, 1000);
        std::thread b(worker, 2000);
        a.join();
        b.join();
        driver.ProcessEvents();
        driver.Click(d, 1008);
    });
    dlg.DoModal();
    ASSERT_EQ(dlg.received.size(), 100u);
    int nextA = 1000;
    int nextB = 2000;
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
        EXPECT_TRUE(d.PostMessage(WM_DEMO_PING, 3, 4));  // still queued when the window goes
        d.EndDialog(2);
    });
    EXPECT_EQ(dlg.DoModal(), 2);
    driver.ProcessEvents();
    EXPECT_EQ(dlg.log, (std::vector<std::string>{"init"}));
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
        PumpPendingMessages();
        EXPECT_EQ(dlg.log.back(), "ping 1 0");
    });
    EXPECT_EQ(dlg.DoModal(), -1);
}

// A long operation that holds its window and pumps: the user's clicks and keys are dropped, also
// those still queued when it ends; timers tick meanwhile; posted messages wait until the last hold
// has ended and then come in order.
TEST_F(MessagesTest, AHeldWindowTakesNoInputWhileItsTimersTickAndItsPostsWait) {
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

TEST_F(MessagesTest, WorkToTheUiThreadRunsInTheLoop) {
    CDemoDlg dlg;
    driver.OnNextModal([&](CDialog& d) {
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
