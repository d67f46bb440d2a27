/*
 * Models a HID device over simulated time. It keeps identities in order of when they take effect,
 * absences as half-open time spans, and one input queue per read handle, ordered by due time. Each
 * handle is stamped at attach with the count of absences begun so far. It stays live only while
 * that count is unchanged and the device is present, so any absence kills every earlier handle for
 * good. An output report passes the fault switch and liveness check, then goes to the transcript,
 * then the observer, then OnOutputReport.
 */
#include "sim/SimulatedDevice.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/hid/ReportDescriptor.h"

namespace kv {

SimulatedDevice::SimulatedDevice(Clock& clock, SimulatedIdentity identity) : m_clock(clock) {
    // Starting at the smallest duration, the first stage is in force at any time, so Current
    // always finds one.
    m_identities.push_back(StageOf(Clock::Duration::min(), std::move(identity)));
}

SimulatedDevice::IdentityStage SimulatedDevice::StageOf(Clock::Duration from, SimulatedIdentity identity) {
    const ReportDescriptorInfo parsed = ParseReportDescriptor(identity.reportDescriptor);
    return IdentityStage{from, std::move(identity), parsed.caps, parsed.usesReportIds};
}

void SimulatedDevice::ScheduleIdentity(Clock::Duration at, SimulatedIdentity identity) {
    IdentityStage stage = StageOf(at, std::move(identity));
    // Inserting after stages with the same start time means Current picks the one scheduled last.
    const auto later = std::upper_bound(m_identities.begin(), m_identities.end(), at,
                                        [](Clock::Duration t, const IdentityStage& s) { return t < s.from; });
    m_identities.insert(later, std::move(stage));
}

const SimulatedDevice::IdentityStage& SimulatedDevice::Current() const {
    const Clock::Duration now = m_clock.Now();
    const auto after = std::upper_bound(m_identities.begin(), m_identities.end(), now,
                                        [](Clock::Duration t, const IdentityStage& s) { return t < s.from; });
    // upper_bound finds the first stage starting after now, so the stage before it is the latest
    // one already begun.
    return *std::prev(after);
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

namespace {
// An absence ending here lasts until Replug.
constexpr Clock::Duration kNever = Clock::Duration::max();
}  // namespace

void SimulatedDevice::SendInputReport(std::span<const uint8_t> report, Clock::Duration delay) {
    // Reports sent while unplugged are dropped, not held for later.
    if (!IsPlugged()) return;
    const Clock::Duration due = m_clock.Now() + delay;
    for (auto& [handle, queue] : m_readQueues) {
        if (!IsLive(handle)) continue;
        // Keep each queue in delivery order; equal times keep the order they were sent in.
        const auto at = std::upper_bound(queue.begin(), queue.end(), due,
                                         [](Clock::Duration t, const Pending& p) { return t < p.due; });
        queue.insert(at, Pending{due, std::vector<uint8_t>(report.begin(), report.end())});
    }
}

void SimulatedDevice::Unplug() {
    // Opened without an end, so the device stays away until Replug. This does not notify the
    // absence observer.
    m_absences.push_back(Absence{m_clock.Now(), kNever, false});
    m_readQueues.clear();
}

void SimulatedDevice::Replug() {
    const Clock::Duration now = m_clock.Now();
    for (Absence& absence : m_absences) {
        // Every absence in force now ends now, including scheduled ones. The generation count is
        // unchanged, so older handles stay dead.
        if (absence.from <= now && absence.until > now) absence.until = now;
    }
}

void SimulatedDevice::ScheduleAbsence(Clock::Duration from, std::optional<Clock::Duration> until, bool newPath) {
    m_absences.push_back(Absence{from, until.value_or(kNever), newPath});
    if (m_absenceObserver) m_absenceObserver(from, until);
}

bool SimulatedDevice::IsPlugged() const {
    const Clock::Duration now = m_clock.Now();
    for (const Absence& absence : m_absences) {
        if (now >= absence.from && now < absence.until) return false;
    }
    return true;
}

int SimulatedDevice::Generation() const {
    const Clock::Duration now = m_clock.Now();
    int generation = 0;
    // An absence counts once it has begun, even after it ends. For example, a handle attached at 4
    // s before an absence starting at 5 s is dead at 6 s, whether or not the device is back.
    for (const Absence& absence : m_absences) generation += absence.from <= now ? 1 : 0;
    return generation;
}

int SimulatedDevice::PathGeneration() const {
    const Clock::Duration now = m_clock.Now();
    int generation = 0;
    // Counts only absences with a new node that have already ended.
    for (const Absence& absence : m_absences) generation += absence.newPath && absence.until <= now ? 1 : 0;
    return generation;
}

int SimulatedDevice::CountWord(uint16_t word) const {
    int count = 0;
    for (const TranscriptEntry& entry : m_transcript) {
        // Byte 0 is the report id; the word is bytes 1 and 2, high byte first.
        if (entry.bytes.size() >= 3 && (entry.bytes[1] << 8 | entry.bytes[2]) == word) ++count;
    }
    return count;
}

bool SimulatedDevice::IsLive(int handle) const {
    const auto found = m_handleGenerations.find(handle);
    return found != m_handleGenerations.end() && found->second == Generation() && IsPlugged();
}

int SimulatedDevice::AttachHandle(bool read) {
    const int handle = m_nextHandle++;
    m_handleGenerations[handle] = Generation();
    // A new read handle starts empty: reports sent before it opened are not for it.
    if (read) m_readQueues[handle];
    return handle;
}

void SimulatedDevice::DetachHandle(int handle) {
    m_readQueues.erase(handle);
    m_handleGenerations.erase(handle);
}

bool SimulatedDevice::AcceptOutputReport(int handle, std::span<const uint8_t> report) {
    // A refused write leaves no transcript entry and never reaches the firmware model.
    if (m_failWrites || !IsLive(handle)) return false;
    if (m_keepTranscript) {
        m_transcript.push_back(TranscriptEntry{m_clock.Now(), handle, std::vector<uint8_t>(report.begin(), report.end())});
    }
    if (m_reportObserver) m_reportObserver(report);
    OnOutputReport(report);
    return true;
}

HidWaitResult SimulatedDevice::TakeInputReport(int handle, std::span<uint8_t> report, uint32_t timeoutMs) {
    if (!IsLive(handle)) return HidWaitResult::Gone;
    const auto found = m_readQueues.find(handle);
    if (found == m_readQueues.end()) return HidWaitResult::Gone;
    auto& queue = found->second;
    const Clock::Duration deadline = m_clock.Now() + std::chrono::milliseconds(timeoutMs);
    // If the first report is not due within the timeout, the call sleeps the whole timeout and
    // leaves the report queued. For example, with a 100 ms timeout and a report due in 150 ms, it
    // returns Timeout after 100 ms.
    if (queue.empty() || queue.front().due > deadline) {
        m_clock.SleepUntil(deadline);
        return IsLive(handle) ? HidWaitResult::Timeout : HidWaitResult::Gone;
    }
    m_clock.SleepUntil(queue.front().due);
    // Sleeping may cross an absence, so liveness is checked again before taking the report.
    if (!IsLive(handle)) return HidWaitResult::Gone;
    const std::vector<uint8_t> bytes = std::move(queue.front().bytes);
    queue.pop_front();

    // Short reports are zero-padded and long ones cut. For example, 10 bytes read into a 64-byte
    // buffer leave 54 trailing zeros.
    std::fill(report.begin(), report.end(), uint8_t{0});
    std::copy_n(bytes.begin(), std::min(bytes.size(), report.size()), report.begin());
    return HidWaitResult::Report;
}

size_t SimulatedDevice::QueuedReports(int handle) const {
    const auto found = m_readQueues.find(handle);
    return found == m_readQueues.end() ? 0 : found->second.size();
}

// The device itself answers nothing; the firmware model overrides this.
void SimulatedDevice::OnOutputReport(std::span<const uint8_t>) {}

}  // namespace kv
