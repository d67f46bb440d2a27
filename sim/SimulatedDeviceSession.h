#pragma once
// A simulated unit on the real clock, installed as the HID backend for as long as the session
// lives: what the tool runs on when started without hardware.

#include <memory>

#include "platform/hid/HidBackend.h"
#include "platform/system/SteadyClock.h"
#include "sim/SimulatedFirmware.h"
#include "sim/SimulatedHidBackend.h"

namespace kv {

class SimulatedDeviceSession {
public:
    // A KV210-family unit (vendor B, product 24) running the echo canceller.
    SimulatedDeviceSession();
    ~SimulatedDeviceSession();
    SimulatedDeviceSession(const SimulatedDeviceSession&) = delete;
    SimulatedDeviceSession& operator=(const SimulatedDeviceSession&) = delete;

    SimulatedFirmware& Device() { return *m_device; }

private:
    SteadyClock m_clock;
    std::shared_ptr<SimulatedHidBackend> m_backend;
    std::shared_ptr<SimulatedFirmware> m_device;
    std::shared_ptr<HidBackend> m_previous;
};

}  // namespace kv
