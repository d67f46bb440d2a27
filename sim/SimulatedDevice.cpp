#include "sim/SimulatedDevice.h"

#include <algorithm>
#include <utility>

#include "platform/hid/ReportDescriptor.h"

namespace kv {

SimulatedDevice::SimulatedDevice(Clock& clock, SimulatedIdentity identity)
    : m_clock(clock), m_identity(std::move(identity)) {
    const ReportDescriptorInfo parsed = ParseReportDescriptor(m_identity.reportDescriptor);
    m_caps = parsed.caps;
    m_usesReportIds = parsed.usesReportIds;
}

std::vector<uint8_t> SimulatedDevice::VendorReportDescriptor(uint8_t inputBytes, uint8_t outputBytes) {
    return {
        0x06, 0x00, 0xFF,  // Usage Page (vendor defined)
        0x09, 0x01,        // Usage (1)
        0xA1, 0x01,        // Collection (Application)
        0x15, 0x00,        //   Logical Minimum (0)
        0x26, 0xFF, 0x00,  //   Logical Maximum (255)
        0x75, 0x08,        //   Report Size (8)
        0x95, inputBytes,  //   Report Count
        0x09, 0x01,        //   Usage (1)
        0x81, 0x02,        //   Input (Data, Variable, Absolute)
        0x95, outputBytes, //   Report Count
        0x09, 0x01,        //   Usage (1)
        0x91, 0x02,        //   Output (Data, Variable, Absolute)
        0xC0,              // End Collection
    };
}

void SimulatedDevice::SendInputReport(std::span<const uint8_t> report, Clock::Duration delay) {
    if (!m_plugged) return;
    const Clock::Duration due = m_clock.Now() + delay;
    for (auto& [handle, queue] : m_readQueues) {
        // Keep each queue in delivery order; equal times keep the order they were sent in.
        const auto at = std::upper_bound(queue.begin(), queue.end(), due,
                                         [](Clock::Duration t, const Pending& p) { return t < p.due; });
        queue.insert(at, Pending{due, std::vector<uint8_t>(report.begin(), report.end())});
    }
}

void SimulatedDevice::Unplug() {
    m_plugged = false;
    m_readQueues.clear();
    m_liveHandles.clear();
}

void SimulatedDevice::Replug() { m_plugged = true; }

int SimulatedDevice::AttachHandle(bool read) {
    const int handle = m_nextHandle++;
    m_liveHandles.insert(handle);
    // A new read handle starts empty: reports sent before it opened are not for it.
    if (read) m_readQueues[handle];
    return handle;
}

void SimulatedDevice::DetachHandle(int handle) {
    m_readQueues.erase(handle);
    m_liveHandles.erase(handle);
}

bool SimulatedDevice::AcceptOutputReport(int handle, std::span<const uint8_t> report) {
    if (!m_plugged || m_failWrites || m_liveHandles.count(handle) == 0) return false;
    if (m_keepTranscript) {
        m_transcript.push_back(TranscriptEntry{m_clock.Now(), handle, std::vector<uint8_t>(report.begin(), report.end())});
    }
    OnOutputReport(report);
    return true;
}

HidWaitResult SimulatedDevice::TakeInputReport(int handle, std::span<uint8_t> report, uint32_t timeoutMs) {
    if (!m_plugged) return HidWaitResult::Gone;
    const auto found = m_readQueues.find(handle);
    if (found == m_readQueues.end()) return HidWaitResult::Gone;
    auto& queue = found->second;
    const Clock::Duration deadline = m_clock.Now() + std::chrono::milliseconds(timeoutMs);
    if (queue.empty() || queue.front().due > deadline) {
        m_clock.SleepUntil(deadline);
        return m_plugged ? HidWaitResult::Timeout : HidWaitResult::Gone;
    }
    m_clock.SleepUntil(queue.front().due);
    const std::vector<uint8_t> bytes = std::move(queue.front().bytes);
    queue.pop_front();

    std::fill(report.begin(), report.end(), uint8_t{0});
    std::copy_n(bytes.begin(), std::min(bytes.size(), report.size()), report.begin());
    return HidWaitResult::Report;
}

size_t SimulatedDevice::QueuedReports(int handle) const {
    const auto found = m_readQueues.find(handle);
    return found == m_readQueues.end() ? 0 : found->second.size();
}

void SimulatedDevice::OnOutputReport(std::span<const uint8_t>) {}

}  // namespace kv
