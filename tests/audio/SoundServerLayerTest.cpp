// The sound layer's own connection to a real server (the private PulseAudio daemon of the test
// fixture): waits that race the server's callbacks.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/sound/PulseConnection.h"
#include "tests/audio/SoundServerClient.h"

namespace kv::test {
namespace {

const bool g_serverEnvironment = UseFixtureSoundServer();

// Runs `body` on a thread of its own and waits for it; a body that has not ended by then is
// stuck for good (a deadlock), so the test program ends at once rather than hang.
void EndsWithin(std::chrono::seconds limit, const std::function<void()>& body, const char* what) {
    auto ended = std::make_shared<std::atomic<bool>>(false);
    std::thread([body, ended] {
        body();
        *ended = true;
    }).detach();
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!*ended && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!*ended) {
        std::fprintf(stderr, "%s has not ended after %lld s: deadlock\n", what,
                     static_cast<long long>(limit.count()));
        std::fflush(nullptr);
        std::_Exit(1);
    }
}

// A wait that times out while the server's callbacks notify must not hold its own lock while it
// takes the main loop's: the callbacks hold the main loop's lock and want the other one.
TEST(PulseConnectionTest, ShortWaitsBesideRunningRequestsNeverDeadlock) {
    PulseConnection connection;
    ASSERT_TRUE(connection.Connect());
    EndsWithin(std::chrono::seconds(30), [&connection] {
        std::atomic<bool> stop{false};
        std::atomic<int> lists{0};
        std::thread lister([&] {
            std::vector<WaveDeviceCaps> sinks;
            while (!stop) {
                connection.ListSinks(sinks);
                ++lists;
            }
        });
        std::thread waiter([&] {
            while (!stop) connection.WaitUntil([] { return false; }, 1);
        });
        // Four seconds of both side by side, and the lists going on all the while: a deadlock
        // stops them, and EndsWithin ends the test.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(4);
        while (std::chrono::steady_clock::now() < until || lists.load() <= 10) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        stop = true;
        lister.join();
        waiter.join();
    }, "a 1 ms wait beside sink lists");
}

}  // namespace
}  // namespace kv::test
