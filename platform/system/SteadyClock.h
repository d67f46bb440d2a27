#pragma once
// The real clock: the machine's steady clock, and real sleeps.

#include "platform/system/Clock.h"

namespace kv {

class SteadyClock final : public Clock {
public:
    Duration Now() const override;
    void SleepUntil(Duration when) override;
};

}  // namespace kv
