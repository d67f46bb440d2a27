#pragma once
// A handle the simulated backend hands out: one read queue (when opened for reading) on one
// simulated device.

#include <functional>
#include <memory>

#include "platform/hid/HidHandle.h"
#include "sim/SimulatedDevice.h"

namespace kv {

class SimulatedHidHandle final : public HidHandle {
public:
    // `beforeEachUse` (the backend's, as it stands at each use) runs first in every write and wait.
    SimulatedHidHandle(std::shared_ptr<SimulatedDevice> device, bool read, bool write,
                       std::shared_ptr<const std::function<void()>> beforeEachUse = {});
    ~SimulatedHidHandle() override;

    bool WriteReport(std::span<const uint8_t> report) override;
    HidWaitResult WaitInputReport(std::span<uint8_t> report, uint32_t timeoutMs) override;

    int Id() const { return m_id; }

private:
    void BeforeUse() const;

    std::shared_ptr<SimulatedDevice> m_device;
    std::shared_ptr<const std::function<void()>> m_beforeEachUse;
    int m_id;
    bool m_read;
    bool m_write;
};

}  // namespace kv
