#pragma once
// An open hidraw node. Reads are one poll and one read per wait; a report the kernel queued after
// a wait gave up is read by the next wait.

#include "platform/hid/HidHandle.h"
#include "platform/hid/UniqueFd.h"

namespace kv {

class HidrawHandle final : public HidHandle {
public:
    // usesReportIds: the node's reads start with the report id; otherwise they carry the payload
    // alone and the id byte is supplied as 0.
    HidrawHandle(UniqueFd fd, bool usesReportIds);

    bool WriteReport(std::span<const uint8_t> report) override;
    HidWaitResult WaitInputReport(std::span<uint8_t> report, uint32_t timeoutMs) override;

private:
    UniqueFd m_fd;
    bool m_usesReportIds;
};

}  // namespace kv
