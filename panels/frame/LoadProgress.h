#pragma once
// The panel's run progress bar as a moving indication while a setup goes to the unit, whose
// number of exchanges is not known beforehand: shown from the start, moved on as the device work
// goes on and drawn at once (the thread is busy with the unit, not with the window), hidden at
// the end. When programming the unit on the way shows its own count on the same bar, the
// indication leaves the bar to it.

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
    Clock::Duration m_lastStep{};
};

}  // namespace kv
