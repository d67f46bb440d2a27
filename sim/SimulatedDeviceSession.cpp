#include "sim/SimulatedDeviceSession.h"

#include <algorithm>

#include "platform/system/DeviceChangeNotice.h"

namespace kv {

namespace {

constexpr std::uint16_t kProduct = 24;
// The micro-controllers' identity request of a unit of the main family.
constexpr std::uint8_t kPicSelector = 4;

FirmwareProfile SessionProfile(SimulatedFirmwareVersion firmware) {
    return FirmwareProfile{515, firmware.major, firmware.minor, 22, true};
}

// A device list is not re-read more often than this; a notice is at most this late.
constexpr auto kNoticeGranularity = std::chrono::milliseconds(20);

}  // namespace

SimulatedDeviceSession::SimulatedDeviceSession(SimulatedFirmwareVersion firmware) {
    Install(m_steadyClock, firmware);
    m_noticeThread = std::jthread([this](std::stop_token stop) {
        while (!stop.stop_requested()) {
            RaiseDueNotices();
            std::unique_lock lock(m_mutex);
            m_wake.wait_for(lock, stop, kNoticeGranularity, [] { return false; });
        }
    });
}

SimulatedDeviceSession::SimulatedDeviceSession(Clock& clock, SimulatedFirmwareVersion firmware) {
    Install(clock, firmware);
}

void SimulatedDeviceSession::Install(Clock& clock, SimulatedFirmwareVersion firmware) {
    m_clock = &clock;
    m_backend = std::make_shared<SimulatedHidBackend>();
    m_device = std::make_shared<SimulatedSetupDevice>(clock, SessionProfile(firmware), kProduct);
    // The full board (192 MHz): every program can be chosen for it, the limited board's through
    // the algorithm page's emulation.
    m_device->SetBoard(1, 0);
    // Short delays, but long enough to watch the progress bar and status text change: the unit
    // leaves 0.3 s after the burn word and is back in its loader 1.5 s later, erases in a second,
    // and is back a second after leaving on a reset. A unit off the bus for less than the start
    // dialog's handling of its leaving (a 200 ms sleep and a pump, which a reset's polls run
    // nested when no hold keeps them waiting) would never be seen gone, and the reset would poll
    // for its leaving the whole 12 s.
    m_device->SetBurnBehaviour(ResetBehaviour{true, std::chrono::milliseconds(300), std::chrono::milliseconds(1500), false});
    m_device->SetResetBehaviour(ResetBehaviour{true, std::chrono::milliseconds(300), std::chrono::seconds(1), false});
    m_device->BootLoader().Settings().eraseTime = std::chrono::seconds(1);
    // Its two micro-controllers tell who they are, as a unit's do: the identification box asks.
    m_device->SetPicIdentity(1, kPicSelector, 1, 6, 1);
    m_device->SetPicIdentity(2, kPicSelector, 1, 2, 2);
    // A session runs as long as the tool does: nobody reads the transcript.
    m_device->SetKeepTranscript(false);
    m_device->SetAbsenceObserver(
        [this](Clock::Duration from, std::optional<Clock::Duration> until) { NoteAbsence(from, until); });
    m_backend->AddDevice(m_device);
    m_backend->SetBeforeEachUse([this] { CarryOutPlugRequests(); });
    m_previous = SetHidBackend(m_backend);
}

SimulatedDeviceSession::~SimulatedDeviceSession() {
    if (m_noticeThread.joinable()) {
        m_noticeThread.request_stop();
        m_noticeThread.join();
    }
    SetHidBackend(m_previous);
    // Handles the link still holds outlive the session; they no longer reach it.
    m_backend->SetBeforeEachUse(nullptr);
}

void SimulatedDeviceSession::NoteAbsence(Clock::Duration from, std::optional<Clock::Duration> until) {
    std::lock_guard lock(m_mutex);
    m_notices.push_back(Notice{from, DBT_DEVICEREMOVECOMPLETE});
    if (until) m_notices.push_back(Notice{*until, DBT_DEVICEARRIVAL});
    std::stable_sort(m_notices.begin(), m_notices.end(),
                     [](const Notice& a, const Notice& b) { return a.due < b.due; });
}

int SimulatedDeviceSession::RaiseDueNotices() {
    std::vector<WPARAM> due;
    {
        std::lock_guard lock(m_mutex);
        const Clock::Duration now = m_clock->Now();
        auto end = m_notices.begin();
        while (end != m_notices.end() && end->due <= now) due.push_back((end++)->code);
        m_notices.erase(m_notices.begin(), end);
    }
    for (const WPARAM code : due) RaiseDeviceChangeNotice(code);
    return static_cast<int>(due.size());
}

bool SimulatedDeviceSession::TogglePlug() {
    m_cablePlugged = !m_cablePlugged;
    if (!m_cablePlugged) {
        m_device->Unplug();
        if (m_plugObserver) m_plugObserver(false);
        RaiseDeviceChangeNotice(DBT_DEVICEREMOVECOMPLETE);
        return false;
    }
    m_device->Replug();
    if (m_plugObserver) m_plugObserver(true);
    RaiseDeviceChangeNotice(DBT_DEVICEARRIVAL);
    return true;
}

void SimulatedDeviceSession::RequestTogglePlug() { m_plugRequests.fetch_add(1); }

int SimulatedDeviceSession::CarryOutPlugRequests() {
    // Taken all at once: a request is carried out by whichever of the unit's next use and the
    // posted function comes first, never by both.
    const int requests = m_plugRequests.exchange(0);
    for (int n = 0; n < requests; ++n) {
        const bool plugged = TogglePlug();
        if (m_plugRequestObserver) m_plugRequestObserver(plugged);
    }
    return requests;
}

}  // namespace kv
