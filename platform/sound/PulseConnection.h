#pragma once
// One connection to the PulseAudio server (or PipeWire's pulse server): a threaded main loop and a
// context. Every call that waits for the server waits with a bound, so a dead or stuck server
// cannot hang the caller. The mixer code shares this connection.

#include <pulse/pulseaudio.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sound/SoundSystem.h"

namespace kv {

class PulseConnection {
public:
    // How long one request to the server may take.
    static constexpr unsigned kRequestTimeoutMs = 3000;

    PulseConnection();
    ~PulseConnection();
    PulseConnection(const PulseConnection&) = delete;
    PulseConnection& operator=(const PulseConnection&) = delete;

    // Connects, or reconnects after the server went away; false when no server answers.
    bool Connect();

    // Holds the main loop's lock: needed for every call into libpulse from outside its callbacks.
    class Lock {
    public:
        explicit Lock(PulseConnection& c) : m_loop(c.m_loop) { pa_threaded_mainloop_lock(m_loop); }
        ~Lock() { pa_threaded_mainloop_unlock(m_loop); }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        pa_threaded_mainloop* m_loop;
    };

    pa_context* Context() const { return m_context; }
    pa_threaded_mainloop* Mainloop() const { return m_loop; }

    // Starts an operation under the lock and waits for `done` to become true (set by the
    // operation's callback through Notify). On time-out the operation is cancelled, so its
    // callback never runs afterwards. False on failure or time-out.
    bool Run(const std::function<pa_operation*()>& start, const bool& done,
             unsigned timeoutMs = kRequestTimeoutMs);
    // Wakes Run and WaitUntil; called from callbacks (the main loop's lock is held then).
    void Notify();
    // Waits, without the main loop's lock, until pred() (evaluated under the lock) holds.
    bool WaitUntil(const std::function<bool()>& pred, unsigned timeoutMs = kRequestTimeoutMs);

    // Sinks, and sources that are not the monitor of a sink, in the server's order.
    bool ListSinks(std::vector<WaveDeviceCaps>& out);
    bool ListSources(std::vector<WaveDeviceCaps>& out);

private:
    static void OnContextState(pa_context* c, void* self);
    void DropContext();

    pa_threaded_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
    std::mutex m_connectMutex;
    std::mutex m_waitMutex;
    std::condition_variable m_cv;
    unsigned long m_generation = 0;  // bumped by Notify, guarded by m_waitMutex
};

}  // namespace kv
