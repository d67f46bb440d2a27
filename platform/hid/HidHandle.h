#pragma once
// One open HID interface, as the device layer uses it: write one output report, wait for one input
// report. The hidraw node and the simulated device each provide one.

#include <cstdint>
#include <span>

#include "platform/hid/HidTypes.h"

namespace kv {

class HidHandle {
public:
    virtual ~HidHandle() = default;
    HidHandle() = default;
    HidHandle(const HidHandle&) = delete;
    HidHandle& operator=(const HidHandle&) = delete;

    // Writes the whole report, report-id byte first; true only when every byte went out.
    virtual bool WriteReport(std::span<const uint8_t> report) = 0;

    // Waits up to timeoutMs for one input report and places it in report with the report-id byte
    // at [0] (0 for devices without report ids) and zeros after its end. A report that arrives
    // after a wait gave up stays queued for the next wait.
    virtual HidWaitResult WaitInputReport(std::span<uint8_t> report, uint32_t timeoutMs) = 0;
};

}  // namespace kv
