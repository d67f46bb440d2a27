// Signals from a terminal reach ordinary code on the signal thread, in the order they were sent,
// also one sent before anybody listened; the process's own mask is back afterwards.
#include "platform/system/ProcessSignals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace kv {
namespace {

class Heard {
public:
    void Add(ProcessSignal s) {
        std::lock_guard lock(m_mutex);
        m_signals.push_back(s);
        m_cv.notify_all();
    }
    bool WaitFor(std::size_t n) {
        std::unique_lock lock(m_mutex);
        return m_cv.wait_for(lock, std::chrono::seconds(5), [&] { return m_signals.size() >= n; });
    }
    std::vector<ProcessSignal> All() {
        std::lock_guard lock(m_mutex);
        return m_signals;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::vector<ProcessSignal> m_signals;
};

TEST(ProcessSignals, InterruptTerminateAndUserOneReachTheHandler) {
    Heard heard;
    {
        ProcessSignals signals;
        ASSERT_EQ(::kill(::getpid(), SIGUSR1), 0);  // before anybody listens: kept
        ASSERT_TRUE(signals.Start([&](ProcessSignal s) { heard.Add(s); }));
        ASSERT_TRUE(heard.WaitFor(1));
        ASSERT_EQ(::kill(::getpid(), SIGTERM), 0);
        ASSERT_TRUE(heard.WaitFor(2));
        ASSERT_EQ(::kill(::getpid(), SIGINT), 0);
        ASSERT_TRUE(heard.WaitFor(3));
        signals.Stop();
        ASSERT_EQ(::kill(::getpid(), SIGUSR1), 0);  // after Stop: dropped, the process lives on
    }
    EXPECT_EQ(heard.All(),
              (std::vector<ProcessSignal>{ProcessSignal::User1, ProcessSignal::Terminate, ProcessSignal::Interrupt}));
    sigset_t mask;
    ASSERT_EQ(::pthread_sigmask(SIG_BLOCK, nullptr, &mask), 0);
    EXPECT_FALSE(sigismember(&mask, SIGTERM));
    EXPECT_FALSE(sigismember(&mask, SIGUSR1));
}

}  // namespace
}  // namespace kv
