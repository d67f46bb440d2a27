#pragma once
// The program's clock with a look at the panel while the program works: `look` whenever the
// program asks the time or waits on it (at every step of a load's bar, and between a reset's
// polls, where the unit gets no report), and `afterWait`, when given, first after each wait
// (where the program does nothing with the unit, as between a reset's polls).

#include <ctime>
#include <functional>
#include <utility>

#include "platform/system/Clock.h"

namespace kv::test {

class WatchingClock final : public Clock {
public:
    WatchingClock(Clock& inner, std::function<void()> look, std::function<void()> afterWait = nullptr)
        : m_inner(inner), m_look(std::move(look)), m_afterWait(std::move(afterWait)) {}
    Duration Now() const override {
        if (m_look) m_look();
        return m_inner.Now();
    }
    void SleepUntil(Duration when) override {
        m_inner.SleepUntil(when);
        if (m_afterWait) m_afterWait();
        if (m_look) m_look();
    }
    std::time_t WallTime() const override { return m_inner.WallTime(); }

private:
    Clock& m_inner;
    std::function<void()> m_look;
    std::function<void()> m_afterWait;
};

}  // namespace kv::test
