/*
 * Moves reports through an open hidraw node. A write is a single write call, repeated only when a
 * signal interrupts it. A wait polls the node until a deadline, reads one report, and lines it up
 * so that the report-id byte sits at [0].
 */
#include "platform/hid/HidrawHandle.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace kv {

namespace {
// The kernel's largest HID report.
constexpr size_t kMaxReport = 16384;
}  // namespace

HidrawHandle::HidrawHandle(UniqueFd fd, bool usesReportIds)
    : m_fd(std::move(fd)), m_usesReportIds(usesReportIds) {}

bool HidrawHandle::WriteReport(std::span<const uint8_t> report) {
    if (!m_fd.Valid() || report.empty()) return false;
    for (;;) {
        const ssize_t written = ::write(m_fd.Get(), report.data(), report.size());
        if (written < 0 && errno == EINTR) continue;
        // A short write counts as failure; the rest of the report is not sent.
        return written == static_cast<ssize_t>(report.size());
    }
}

HidWaitResult HidrawHandle::WaitInputReport(std::span<uint8_t> report, uint32_t timeoutMs) {
    if (!m_fd.Valid() || report.empty()) return HidWaitResult::Gone;
    using Steady = std::chrono::steady_clock;
    const auto deadline = Steady::now() + std::chrono::milliseconds(timeoutMs);

    for (;;) {
        // The time left is recomputed on each pass and rounded up, so EINTR retries never stretch
        // the wait; once the deadline has passed, poll gets 0 and still returns a report that is
        // already queued.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Steady::now());
        const int waitMs = static_cast<int>(std::clamp<int64_t>(left.count(), 0, 0x7FFFFFFF));
        pollfd entry{m_fd.Get(), POLLIN, 0};
        const int ready = ::poll(&entry, 1, waitMs);
        if (ready < 0) {
            if (errno == EINTR) continue;
            return HidWaitResult::Gone;
        }
        if (ready == 0) return HidWaitResult::Timeout;

        if (entry.revents & POLLIN) {
            std::array<uint8_t, kMaxReport> raw;
            const ssize_t got = ::read(m_fd.Get(), raw.data(), raw.size());
            if (got > 0) {
                std::fill(report.begin(), report.end(), uint8_t{0});
                const auto n = static_cast<size_t>(got);
                if (m_usesReportIds) {
                    std::memcpy(report.data(), raw.data(), std::min(n, report.size()));
                } else {
                    // Without report ids the payload starts at [1] and [0] stays 0; with an 8-byte
                    // buffer at most 7 payload bytes are kept and the rest is dropped.
                    std::memcpy(report.data() + 1, raw.data(), std::min(n, report.size() - 1));
                }
                return HidWaitResult::Report;
            }
            if (got == 0) return HidWaitResult::Gone;
            // EAGAIN comes from the non-blocking read when the report is already gone; the loop
            // polls again with the time left.
            if (errno == EINTR || errno == EAGAIN) continue;
            return HidWaitResult::Gone;  // EIO, ENODEV: unplugged
        }
        // A hangup or error without readable data ends the wait; any other wakeup loops.
        if (entry.revents & (POLLHUP | POLLERR | POLLNVAL)) return HidWaitResult::Gone;
    }
}

}  // namespace kv
