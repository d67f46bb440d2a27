/*
 * Reads the machine's steady clock as a span since its epoch, and sleeps only for whatever part of
 * a deadline still lies ahead.
 */
#include "platform/system/SteadyClock.h"

#include <thread>

namespace kv {

Clock::Duration SteadyClock::Now() const {
    return std::chrono::duration_cast<Duration>(std::chrono::steady_clock::now().time_since_epoch());
}

void SteadyClock::SleepUntil(Duration when) {
    const auto now = Now();
    if (when > now) std::this_thread::sleep_for(when - now);
}

}  // namespace kv
