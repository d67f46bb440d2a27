#pragma once
// A simulated unit installed as the HID backend for as long as the session lives: what the tool
// runs on when started without hardware. It is a main-family unit that holds a whole setup and
// has its boot loader and flash, so the whole road up to programming it can be walked. When it
// leaves the bus and comes back (a reset, programming) it raises the device-change notices a real
// unit's kernel events would.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/hid/HidBackend.h"
#include "platform/system/SteadyClock.h"
#include "platform/system/WindowMessages.h"
#include "sim/SimulatedHidBackend.h"
#include "sim/SimulatedSetupDevice.h"

namespace kv {

// The firmware the session's unit starts with.
struct SimulatedFirmwareVersion {
    int major = 5;
    int minor = 3;
};

class SimulatedDeviceSession {
public:
    // A KV210-family unit (vendor B, product 24) on the full board (192 MHz, parallel flash)
    // running the echo canceller 515, with the given firmware (5.3 by default), on the real clock;
    // its notices are raised by a thread of the session's own when they fall due.
    explicit SimulatedDeviceSession(SimulatedFirmwareVersion firmware = {});
    // The same unit on `clock` (a test's virtual clock): nothing runs on its own, the owner calls
    // RaiseDueNotices() after moving the time on.
    explicit SimulatedDeviceSession(Clock& clock, SimulatedFirmwareVersion firmware = {});
    ~SimulatedDeviceSession();
    SimulatedDeviceSession(const SimulatedDeviceSession&) = delete;
    SimulatedDeviceSession& operator=(const SimulatedDeviceSession&) = delete;

    SimulatedSetupDevice& Device() { return *m_device; }

    // Raises every notice whose time has come, in order; how many.
    int RaiseDueNotices();

    // Takes the unit off the bus, or puts it back, as a user pulling the cable would; the
    // change's notice is raised at once. True when the unit is plugged in afterwards. What it
    // toggles is the cable, not whether the unit is on the bus this moment: a cable pulled while
    // the unit is away for a reset keeps it away. Called on the thread that uses the unit (the
    // user-interface thread).
    bool TogglePlug();
    // The same asked from any thread (the one that reads SIGUSR1), which only records the
    // request: the unit stays single-threaded. A cable pulled while the tool talks to the unit
    // fails the very next exchange, and the tool does not pump its messages in the middle of a
    // setup load, so each request is carried out at the start of the next operation on the
    // unit's HID interface (a write, a wait for a report, a look at the device list, an open), or
    // by CarryOutPlugRequests() if that comes first; once either way.
    void RequestTogglePlug();
    // On the thread that uses the unit: one TogglePlug for each request not yet carried out, in
    // turn; how many.
    int CarryOutPlugRequests();
    // Told of each change TogglePlug makes, before its notice: what else the cable carries (the
    // unit's USB audio) leaves and comes back with it.
    using PlugObserver = std::function<void(bool plugged)>;
    void SetPlugObserver(PlugObserver observer) { m_plugObserver = std::move(observer); }
    // Told of each change made at a request, after its notice: the one who asked learns what it did.
    void SetPlugRequestObserver(PlugObserver observer) { m_plugRequestObserver = std::move(observer); }

private:
    struct Notice {
        Clock::Duration due{};
        WPARAM code = 0;
    };
    void Install(Clock& clock, SimulatedFirmwareVersion firmware);
    void NoteAbsence(Clock::Duration from, std::optional<Clock::Duration> until);

    SteadyClock m_steadyClock;
    Clock* m_clock = nullptr;
    std::shared_ptr<SimulatedHidBackend> m_backend;
    std::shared_ptr<SimulatedSetupDevice> m_device;
    std::shared_ptr<HidBackend> m_previous;
    PlugObserver m_plugObserver;
    PlugObserver m_plugRequestObserver;
    bool m_cablePlugged = true;
    std::atomic<int> m_plugRequests{0};

    std::mutex m_mutex;
    std::condition_variable_any m_wake;
    std::vector<Notice> m_notices;  // in the order they fall due
    std::jthread m_noticeThread;    // last: stopped and joined before anything above goes
};

}  // namespace kv
