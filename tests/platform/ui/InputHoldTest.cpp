// A window held while long work pumps its events: what the user does meanwhile, with the pointer,
// the keys or an input method, reaches none of its controls, then or afterwards; a press begun
// before the hold ends without effect; its timers tick; messages posted to the program's windows
// wait and are handled in the order they were posted.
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

// The user pressed a control before the hold and goes on dragging while it lasts: the drag goes
// nowhere, and letting go, while the window is held or after, neither clicks nor leaves the
// control pressed. Afterwards the controls take a click and a drag again.
TEST_F(InputHoldTest, APressBegunBeforeTheHoldEndsWithoutEffect) {
    using kv::testing::Key;
    constexpr int kVolume = 1013;
    constexpr int kApply = 1006;
    const struct {
        const char* name;
        int id;
        bool byKey;  // held down with Space rather than the mouse button
        bool letGoWhileHeld;
    } cases[] = {
        {"volume slider, let go while held", kVolume, false, true},
        {"volume slider, let go afterwards", kVolume, false, false},
        {"push button, let go while held", kApply, false, true},
        {"push button, let go afterwards", kApply, false, false},
        {"clickable icon, let go afterwards", 1002, false, false},
        {"push button held by its key, let go while held", kApply, true, true},
        {"push button held by its key, let go afterwards", kApply, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CDemoDlg dlg;
        driver.OnNextModal([&](CDialog& d) {
            const RECT slider = driver.ControlRect(d, kVolume);
            const RECT control = driver.ControlRect(d, c.id);
            const POINT sliderEnd{(slider.left + slider.right) / 2, slider.bottom - 2};
            const POINT onControl{(control.left + control.right) / 2, (control.top + control.bottom) / 2};
            const auto drag = [&] {
                if (c.byKey) return;
                driver.PostDragTo(d, sliderEnd);
                driver.PostDragTo(d, onControl);
            };
            const auto letGo = [&] {
                if (c.byKey) driver.PostKeyUp(d, Key::Space);
                else driver.PostRelease(d, onControl);
            };
            if (c.byKey) {
                driver.Focus(d, c.id);
                driver.PostKeyDown(d, Key::Space);
            } else {
                ASSERT_TRUE(driver.PostPress(d, c.id));
            }
            driver.ProcessEvents();
            if (c.id != 1002) {
                ASSERT_TRUE(driver.Pressed(d, c.id));
            }
            const std::size_t before = dlg.log.size();
            {
                const InputHold hold(d);
                drag();
                PumpPendingMessages();
                if (c.letGoWhileHeld) letGo();
                PumpPendingMessages();
            }
            if (!c.letGoWhileHeld) {
                drag();
                letGo();
            }
            driver.ProcessEvents();
            EXPECT_EQ(std::vector<std::string>(dlg.log.begin() + static_cast<std::ptrdiff_t>(before), dlg.log.end()),
                      std::vector<std::string>{});
            EXPECT_EQ(driver.SliderPos(d, kVolume), 0);
            EXPECT_FALSE(driver.Pressed(d, c.id));

            driver.PostClick(d, kApply);
            driver.PostPress(d, kVolume);
            driver.PostDragTo(d, sliderEnd);
            driver.PostRelease(d, sliderEnd);
            driver.ProcessEvents();
            EXPECT_EQ(std::vector<std::string>(dlg.log.end() - 4, dlg.log.end()),
                      (std::vector<std::string>{"apply", "vscroll 5 24 1013 24", "vscroll 4 24 1013 24", "vscroll 8 24 1013 24"}));
            EXPECT_FALSE(driver.Pressed(d, kVolume));
            d.EndDialog(0);
        });
        dlg.DoModal();
    }
}

// Long work that a click or a menu pick starts holds the window from inside the handling of that
// very click: it is taken once, nothing stays pressed, and the window takes both again.
TEST_F(InputHoldTest, WorkBegunByAClickOrAMenuPickIsTakenOnceAndGivesTheWindowBack) {
    CDemoDlg dlg;
    const auto work = [](CDemoDlg& d) {
        const InputHold hold(d);
        PumpPendingMessages();
    };
    dlg.onApply = work;
    dlg.onLoadSetup = work;
    driver.OnNextModal([&](CDialog& d) {
        for (int round = 0; round < 2; ++round) {
            driver.PostClick(d, 1006);
            driver.ProcessEvents();
            EXPECT_FALSE(driver.Pressed(d, 1006));
            ASSERT_TRUE(driver.PostMenuCommand(d, 32600));
            driver.ProcessEvents();
            driver.ProcessEvents();
        }
        EXPECT_EQ(dlg.log, (std::vector<std::string>{"init", "apply", "load setup", "apply", "load setup"}));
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
