#pragma once
// A device behind the HID seam, as the tool sees it over USB: an identity, a report descriptor,
// input reports that reach every open read handle (as hidraw delivers them), and a transcript of
// every output report written to it. The firmware model derives from it and answers in
// OnOutputReport; answers are scheduled on the clock the device runs on.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/hid/HidTypes.h"
#include "platform/system/Clock.h"

namespace kv {

struct SimulatedIdentity {
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    uint16_t versionNumber = 0;
    std::vector<uint8_t> reportDescriptor;
};

// One output report as the device received it.
struct TranscriptEntry {
    Clock::Duration time{};
    int handle = 0;
    std::vector<uint8_t> bytes;  // the whole report, report-id byte first
};

class SimulatedDevice {
public:
    SimulatedDevice(Clock& clock, SimulatedIdentity identity);
    virtual ~SimulatedDevice() = default;
    SimulatedDevice(const SimulatedDevice&) = delete;
    SimulatedDevice& operator=(const SimulatedDevice&) = delete;

    // A vendor-defined interface with one input and one output report of these sizes, no ids.
    static std::vector<uint8_t> VendorReportDescriptor(uint8_t inputBytes = 64, uint8_t outputBytes = 64);

    // The identity in force now, with the report lengths its descriptor gives.
    const SimulatedIdentity& Identity() const { return Current().identity; }
    HidCaps Caps() const { return Current().caps; }
    bool UsesReportIds() const { return Current().usesReportIds; }
    // From `at` on the device enumerates with another identity: a unit that comes back from a
    // reset as another product, or in its boot loader with other report lengths. Handles opened
    // before keep the lengths they were opened with, as a real node does.
    void ScheduleIdentity(Clock::Duration at, SimulatedIdentity identity);
    Clock& GetClock() { return m_clock; }

    // Queues an input report (report-id byte first) on every open read handle, due after delay.
    void SendInputReport(std::span<const uint8_t> report, Clock::Duration delay = Clock::Duration{0});

    const std::vector<TranscriptEntry>& Transcript() const { return m_transcript; }
    void ClearTranscript() { m_transcript.clear(); }
    // A device that runs for long (the tool's --simulated-device, benchmarks) need not remember.
    void SetKeepTranscript(bool keep) { m_keepTranscript = keep; }

    // Fault switches of the link itself.
    void SetFailWrites(bool fail) { m_failWrites = fail; }
    void SetDenyAccess(bool deny) { m_denyAccess = deny; }
    void SetRefuseReadOpens(bool refuse) { m_refuseReadOpens = refuse; }
    bool DeniesAccess() const { return m_denyAccess; }
    bool RefusesReadOpens() const { return m_refuseReadOpens; }
    // Unplugging ends every wait at once and fails every write; the device leaves the list. Handles
    // opened before stay dead after Replug, as a node of a device that left is.
    void Unplug();
    void Replug();
    // Leaves the bus at from and comes back at until (never when not given), perhaps under a new
    // node, as a unit does after a reset.
    void ScheduleAbsence(Clock::Duration from, std::optional<Clock::Duration> until, bool newPath);
    // Told of every absence when it is scheduled, as the machine's device list would later show
    // it: what raises the device-change notices of a simulated run.
    using AbsenceObserver = std::function<void(Clock::Duration from, std::optional<Clock::Duration> until)>;
    void SetAbsenceObserver(AbsenceObserver observer) { m_absenceObserver = std::move(observer); }
    bool IsPlugged() const;
    // Told of every output report the device takes, before it answers: tests look at the tool
    // at the moment it speaks to the unit.
    using ReportObserver = std::function<void(std::span<const uint8_t> report)>;
    void SetReportObserver(ReportObserver observer) { m_reportObserver = std::move(observer); }
    // How many times the device came back under a new node.
    int PathGeneration() const;
    // How many output reports began with this command word.
    int CountWord(uint16_t word) const;

    // Used by the handles that the simulated backend opens.
    int AttachHandle(bool read);
    void DetachHandle(int handle);
    bool AcceptOutputReport(int handle, std::span<const uint8_t> report);
    HidWaitResult TakeInputReport(int handle, std::span<uint8_t> report, uint32_t timeoutMs);
    size_t QueuedReports(int handle) const;

protected:
    // The firmware's side: called for every output report the device accepted.
    virtual void OnOutputReport(std::span<const uint8_t> report);

private:
    struct Pending {
        Clock::Duration due{};
        std::vector<uint8_t> bytes;
    };

    struct IdentityStage {
        Clock::Duration from{};
        SimulatedIdentity identity;
        HidCaps caps;
        bool usesReportIds = false;
    };
    static IdentityStage StageOf(Clock::Duration from, SimulatedIdentity identity);
    const IdentityStage& Current() const;

    Clock& m_clock;
    std::vector<IdentityStage> m_identities;  // in the order they take effect
    struct Absence {
        Clock::Duration from{};
        Clock::Duration until{};
        bool newPath = false;
    };
    // Absences begun by now; a handle opened in one generation is dead in any later one.
    int Generation() const;
    bool IsLive(int handle) const;

    std::map<int, std::deque<Pending>> m_readQueues;
    std::map<int, int> m_handleGenerations;
    std::vector<Absence> m_absences;
    std::vector<TranscriptEntry> m_transcript;
    int m_nextHandle = 1;
    bool m_failWrites = false;
    bool m_denyAccess = false;
    bool m_refuseReadOpens = false;
    bool m_keepTranscript = true;
    AbsenceObserver m_absenceObserver;
    ReportObserver m_reportObserver;
};

}  // namespace kv
