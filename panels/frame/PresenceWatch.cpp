#include "panels/frame/PresenceWatch.h"

#include <chrono>
#include <utility>

#include "link/CHIDProtocol.h"

namespace kv {

namespace {

// As often as a reset polls for the unit's return: a pulled cable shows within a second, and the
// list is read no more often than the reset reads it anyway.
constexpr auto kLookInterval = std::chrono::milliseconds(500);

}  // namespace

PresenceWatch::PresenceWatch(CHIDProtocol& link, std::function<void(bool present)> show)
    : m_link(link), m_show(std::move(show)), m_lastLook(CurrentClock().Now()) {
    m_present = m_link.IsDevicePresent(kFamilyKV210);
    m_previous = SetActivityHook([this] {
        if (m_previous) m_previous();
        Look();
    });
}

PresenceWatch::~PresenceWatch() { SetActivityHook(std::move(m_previous)); }

void PresenceWatch::Look() {
    const Clock::Duration now = CurrentClock().Now();
    if (now - m_lastLook < kLookInterval) return;
    m_lastLook = now;
    const bool present = m_link.IsDevicePresent(kFamilyKV210);
    if (present == m_present) return;
    m_present = present;
    m_show(present);
}

}  // namespace kv
