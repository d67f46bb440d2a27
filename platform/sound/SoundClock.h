#pragma once
// Sleeps and timed waits of the wave streams and the audio engine go through one clock, so that
// tests can run the engine's second-long time-outs in a fraction of the time.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace kv {

class SoundClock {
public:
    virtual ~SoundClock() = default;
    virtual void Sleep(unsigned milliseconds) = 0;
    // The time on this clock since a moment of its own: what a sleep that came back late has
    // really taken shows here.
    virtual std::chrono::microseconds Now() = 0;
    // Waits until pred() holds or the time has run out; returns pred().
    virtual bool WaitFor(std::condition_variable& cv, std::unique_lock<std::mutex>& lock,
                         unsigned milliseconds, const std::function<bool()>& pred) = 0;
};

// Installs the clock in force (not owned; nullptr restores the real one). Install it before any
// stream or engine thread runs.
void SetSoundClock(SoundClock* clock);
SoundClock& GetSoundClock();

inline void SoundSleep(unsigned milliseconds) { GetSoundClock().Sleep(milliseconds); }

}  // namespace kv
