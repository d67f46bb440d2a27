#include "app/SetupTransferHold.h"

#include <chrono>
#include <utility>

#include "link/CHIDProtocol.h"

namespace kv {

namespace {

// As often as a reset polls for the unit's return: a pulled cable shows within a second, and the
// list is read no more often than the reset reads it anyway.
constexpr auto kLookInterval = std::chrono::milliseconds(500);

}  // namespace

SetupTransferHold::SetupTransferHold(CWnd& window, CHIDProtocol& link, std::function<void(bool present)> showOnLine)
    : m_hold(window),
      m_link(link),
      m_show(std::move(showOnLine)),
      m_present(link.IsDevicePresent(kFamilyKV210)),
      m_lastLook(CurrentClock().Now()),
      m_previous(SetActivityHook([this] {
          if (m_previous) m_previous();
          LookIfDue();
      })),
      // The exchanges hold the thread outside any loop, and the hook above looks between them; a
      // box the transfer shows makes no exchange, but its loop runs the timer.
      m_timer(kLookInterval, [this] { Look(); }) {}

SetupTransferHold::~SetupTransferHold() { SetActivityHook(std::move(m_previous)); }

void SetupTransferHold::LookIfDue() {
    if (CurrentClock().Now() - m_lastLook >= kLookInterval) Look();
}

void SetupTransferHold::Look() {
    m_lastLook = CurrentClock().Now();
    const bool present = m_link.IsDevicePresent(kFamilyKV210);
    if (present == m_present) return;
    m_present = present;
    m_show(present);
}

}  // namespace kv
