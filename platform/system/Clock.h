#pragma once
// Every wait of the device link goes through one clock, so that tests can run a silent device's
// two-second timeouts, and a reset's two-minute polls, in no real time at all. The same clock
// tells the date and time, so names made from it are known in tests.

#include <chrono>
#include <ctime>

namespace kv {

class Clock {
public:
    using Duration = std::chrono::nanoseconds;

    virtual ~Clock() = default;

    // Time since an arbitrary fixed start; never goes back.
    virtual Duration Now() const = 0;
    // Returns once Now() has reached the given time (at once when it already has).
    virtual void SleepUntil(Duration when) = 0;
    // The date and time of day, as the machine's calendar clock gives it (seconds since 1970).
    virtual std::time_t WallTime() const;

    void SleepFor(Duration span) { SleepUntil(Now() + span); }
};

// The clock the program's waits use: the steady clock unless a test or the simulated device
// installed another one. The caller keeps the installed clock alive while it is installed.
Clock& CurrentClock();
void SetCurrentClock(Clock* clock);

}  // namespace kv
