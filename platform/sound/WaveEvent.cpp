/*
 * Builds the auto-reset event from a mutex-guarded flag and a condition variable, waiting through
 * the sound clock.
 */
#include "platform/sound/WaveEvent.h"

#include "platform/sound/SoundClock.h"
#include "platform/sound/WaveTypes.h"

namespace kv {

void WaveEvent::Set() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bSignalled = true;
    }
    // The notify comes after the lock is released, so the woken waiter need not block on the
    // mutex.
    m_cv.notify_one();
}

void WaveEvent::Reset() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bSignalled = false;
}

std::uint32_t WaveEvent::Wait(unsigned milliseconds) {
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!GetSoundClock().WaitFor(m_cv, lock, milliseconds, [this] { return m_bSignalled; })) {
        return WAIT_TIMEOUT;
    }
    m_bSignalled = false;
    return WAIT_OBJECT_0;
}

}  // namespace kv
