#pragma once
// A clock for tests: time stands still until somebody sleeps, and a sleep only moves the time on.
// Single-threaded by design, like the device link that uses it.

#include "platform/system/Clock.h"

namespace kv {

class VirtualClock final : public Clock {
public:
    Duration Now() const override { return m_now; }
    void SleepUntil(Duration when) override {
        if (when > m_now) m_now = when;
    }
    void Advance(Duration span) { m_now += span; }
    // The calendar time stands at `when` now and moves on with the clock.
    void SetWallTime(std::time_t when) {
        m_wallStart = when - static_cast<std::time_t>(std::chrono::duration_cast<std::chrono::seconds>(m_now).count());
    }
    std::time_t WallTime() const override {
        return m_wallStart + static_cast<std::time_t>(std::chrono::duration_cast<std::chrono::seconds>(m_now).count());
    }

private:
    Duration m_now{0};
    std::time_t m_wallStart = 0;
};

}  // namespace kv
