#pragma once
// Work that goes on at a steady pace whatever loop the user-interface thread is in while the
// object lives: a dialog's own, a box's or a file dialog's, the pumps of a long operation. Each
// tick runs on the UI thread, in whichever of those loops runs when its time has come; none runs
// while the thread is busy outside any loop (waiting for the unit's answer, say). Without the
// dialog layer nothing ticks.

#include <chrono>
#include <functional>
#include <memory>

namespace kv {

class RepeatingTimer {
public:
    RepeatingTimer(std::chrono::milliseconds interval, std::function<void()> tick);
    ~RepeatingTimer();
    RepeatingTimer(const RepeatingTimer&) = delete;
    RepeatingTimer& operator=(const RepeatingTimer&) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace kv
