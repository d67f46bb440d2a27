#pragma once
// An auto-reset event: one Set releases one Wait, and a Set while nobody waits stays signalled
// for the next Wait. Wave streams set it whenever they complete a buffer.

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace kv {

class WaveEvent {
public:
    WaveEvent() = default;
    WaveEvent(const WaveEvent&) = delete;
    WaveEvent& operator=(const WaveEvent&) = delete;

    void Set();
    void Reset();
    // WAIT_OBJECT_0 when signalled (the signal is consumed), WAIT_TIMEOUT when the time ran out.
    std::uint32_t Wait(unsigned milliseconds);

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_bSignalled = false;
};

}  // namespace kv
