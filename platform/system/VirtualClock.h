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

private:
    Duration m_now{0};
};

}  // namespace kv
