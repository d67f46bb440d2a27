#pragma once
// A sound clock for tests: every millisecond the audio code sleeps or waits for lasts only a few
// microseconds, so second-long time-outs pass in moments. Installs itself for its lifetime.

#include <chrono>
#include <thread>

#include "platform/sound/SoundClock.h"

namespace kv::test {

class FastSoundClock final : public SoundClock {
public:
    explicit FastSoundClock(unsigned microsecondsPerMs = 20) : m_scale(microsecondsPerMs) {
        SetSoundClock(this);
    }
    ~FastSoundClock() override { SetSoundClock(nullptr); }
    FastSoundClock(const FastSoundClock&) = delete;
    FastSoundClock& operator=(const FastSoundClock&) = delete;

    void Sleep(unsigned milliseconds) override {
        std::this_thread::sleep_for(std::chrono::microseconds(milliseconds * m_scale));
    }
    bool WaitFor(std::condition_variable& cv, std::unique_lock<std::mutex>& lock,
                 unsigned milliseconds, const std::function<bool()>& pred) override {
        return cv.wait_for(lock, std::chrono::microseconds(milliseconds * m_scale), pred);
    }

private:
    unsigned m_scale;
};

}  // namespace kv::test
