/*
 * Each handle attaches itself to its device on construction and detaches under the same id on
 * destruction; writes and waits run the backend's hook, then go to the device under that id.
 */
#include "sim/SimulatedHidHandle.h"

#include <utility>

namespace kv {

// m_id is computed from m_device, which works only because m_device is declared before m_id.
SimulatedHidHandle::SimulatedHidHandle(std::shared_ptr<SimulatedDevice> device, bool read, bool write,
                                       std::shared_ptr<const std::function<void()>> beforeEachUse)
    : m_device(std::move(device)),
      m_beforeEachUse(std::move(beforeEachUse)),
      m_id(m_device->AttachHandle(read)),
      m_read(read),
      m_write(write) {}

SimulatedHidHandle::~SimulatedHidHandle() { m_device->DetachHandle(m_id); }

void SimulatedHidHandle::BeforeUse() const {
    if (m_beforeEachUse && *m_beforeEachUse) (*m_beforeEachUse)();
}

bool SimulatedHidHandle::WriteReport(std::span<const uint8_t> report) {
    BeforeUse();
    // The hook has already run even when the call is refused here.
    if (!m_write || report.empty()) return false;
    return m_device->AcceptOutputReport(m_id, report);
}

HidWaitResult SimulatedHidHandle::WaitInputReport(std::span<uint8_t> report, uint32_t timeoutMs) {
    BeforeUse();
    if (!m_read || report.empty()) return HidWaitResult::Gone;
    return m_device->TakeInputReport(m_id, report, timeoutMs);
}

}  // namespace kv
