#pragma once
// A sound clock for tests: every millisecond the audio code sleeps or waits for lasts only a few
// microseconds, so second-long time-outs pass in moments. Installs itself for its lifetime and
// then gives the clock it replaced back.
//
// It also counts the engine time that has passed, so that a test can wait for "a second of the
// engine's time" however slowly a loaded machine runs the engine's threads.

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/sound/SoundClock.h"

namespace kv::test {

class FastSoundClock final : public SoundClock {
public:
    explicit FastSoundClock(unsigned microsecondsPerMs = 20)
        : m_scale(microsecondsPerMs), m_previous(&GetSoundClock()) {
        SetSoundClock(this);
    }
    ~FastSoundClock() override { SetSoundClock(m_previous); }
    FastSoundClock(const FastSoundClock&) = delete;
    FastSoundClock& operator=(const FastSoundClock&) = delete;

    void Sleep(unsigned milliseconds) override {
        std::this_thread::sleep_for(std::chrono::microseconds(milliseconds * m_scale));
        m_slept += milliseconds;
        ++m_sleeps;
        t_sleptMs += milliseconds;
    }
    // The time the calling thread has slept on this clock: here time passes only by sleeping,
    // and exactly. A simulated unit's clock thread then runs a period for each period it sleeps,
    // however late a loaded machine wakes it, and never outruns the engine's threads.
    std::chrono::microseconds Now() override { return std::chrono::milliseconds(t_sleptMs); }
    bool WaitFor(std::condition_variable& cv, std::unique_lock<std::mutex>& lock,
                 unsigned milliseconds, const std::function<bool()>& pred) override {
        ++m_waiting;
        const bool met = cv.wait_for(lock, std::chrono::microseconds(milliseconds * m_scale), pred);
        --m_waiting;
        if (!met) m_timedOut += milliseconds;
        return met;
    }

    // Engine milliseconds of the sleeps that have ended, and how many sleeps those were.
    unsigned long long SleptMs() const { return m_slept; }
    unsigned long long Sleeps() const { return m_sleeps; }
    // Engine milliseconds of the timed waits that ran out.
    unsigned long long TimedOutMs() const { return m_timedOut; }
    // Timed waits going on now.
    int Waiting() const { return m_waiting; }

private:
    static inline thread_local unsigned long long t_sleptMs = 0;

    unsigned m_scale;
    SoundClock* m_previous;
    std::atomic<unsigned long long> m_slept{0};
    std::atomic<unsigned long long> m_sleeps{0};
    std::atomic<unsigned long long> m_timedOut{0};
    std::atomic<int> m_waiting{0};
};

}  // namespace kv::test
