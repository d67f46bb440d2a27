/*
 * Routes sound sleeps and timed waits through a replaceable clock: an atomic pointer holds the
 * installed one, and GetSoundClock falls back to a real clock that lives for the whole process
 * while the pointer is null.
 */
#include "platform/sound/SoundClock.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace kv {

namespace {

class RealSoundClock final : public SoundClock {
public:
    void Sleep(unsigned milliseconds) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
    std::chrono::microseconds Now() override {
        return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch());
    }
    bool WaitFor(std::condition_variable& cv, std::unique_lock<std::mutex>& lock,
                 unsigned milliseconds, const std::function<bool()>& pred) override {
        return cv.wait_for(lock, std::chrono::milliseconds(milliseconds), pred);
    }
};

RealSoundClock g_real;
// Null means the real clock; it is atomic so stream threads can read it while a test swaps it.
std::atomic<SoundClock*> g_clock{nullptr};

}  // namespace

void SetSoundClock(SoundClock* clock) { g_clock.store(clock); }

SoundClock& GetSoundClock() {
    SoundClock* c = g_clock.load();
    return c != nullptr ? *c : g_real;
}

}  // namespace kv
