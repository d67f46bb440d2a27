#pragma once
// The panel's run progress bar while a setup goes to the unit: one pass, forward only, from the
// start of the load to its end. How much work a load is cannot be known beforehand (the unit may
// restart on the way, in the writing or in the reading back, and then its waits are most of the
// load), so the bar shows the time the load has taken against the time a load takes: quick at
// first, slower as the load goes on, never back and never full before the end. It moves as the
// device work goes on and is drawn at once (the thread is busy with the unit, not with the
// window); it is hidden at the end. When programming the unit on the way shows its own count on
// the same bar, the load leaves the bar to it for the rest of the load.

#include "platform/system/Clock.h"
#include "platform/system/MessagePump.h"

namespace kv {

class CProgressCtrl;

class LoadProgress {
public:
    explicit LoadProgress(CProgressCtrl& bar);
    ~LoadProgress();
    LoadProgress(const LoadProgress&) = delete;
    LoadProgress& operator=(const LoadProgress&) = delete;

private:
    void Step();

    CProgressCtrl& m_bar;
    ActivityHook m_previous;
    Clock::Duration m_start{};
    Clock::Duration m_lastStep{};
    bool m_barGivenUp = false;
};

}  // namespace kv
