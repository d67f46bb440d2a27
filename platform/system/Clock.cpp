/*
 * Picks the steady clock unless another was installed; the installed pointer lives in a
 * function-local static.
 */
#include "platform/system/Clock.h"

#include "platform/system/SteadyClock.h"

namespace kv {

namespace {
Clock*& Installed() {
    static Clock* clock = nullptr;
    return clock;
}
}  // namespace

Clock& CurrentClock() {
    static SteadyClock steady;
    Clock* installed = Installed();
    return installed ? *installed : steady;
}

void SetCurrentClock(Clock* clock) { Installed() = clock; }

// The default reads the system calendar clock.
std::time_t Clock::WallTime() const { return std::time(nullptr); }

}  // namespace kv
