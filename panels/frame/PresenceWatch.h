#pragma once
// What the panel's on-line picture shows while a setup goes to the unit. The load holds the panel,
// and with it the messages posted to the program's windows, the device-change notices among them,
// until it is over; a reset on the way (the reading back restarts an echo-cancelling unit) waits
// up to two minutes for a unit that was pulled, and all that time the picture would still say On
// Line. The watch looks at the machine's device list as the device work goes on (at its exchanges
// and between the reset's polls), at most every half second, and tells the panel when the unit
// has gone or come back. It opens nothing and sends the unit nothing: no refresh runs inside the
// load, whose own refresh at its end says what the unit is then.

#include <functional>

#include "platform/system/Clock.h"
#include "platform/system/MessagePump.h"

namespace kv {

class CHIDProtocol;

class PresenceWatch {
public:
    // `show` is told true when the unit is back on the bus, false when it has left. The unit's
    // presence when the watch begins is the one it compares with.
    PresenceWatch(CHIDProtocol& link, std::function<void(bool present)> show);
    ~PresenceWatch();
    PresenceWatch(const PresenceWatch&) = delete;
    PresenceWatch& operator=(const PresenceWatch&) = delete;

private:
    void Look();

    CHIDProtocol& m_link;
    std::function<void(bool)> m_show;
    ActivityHook m_previous;
    Clock::Duration m_lastLook{};
    bool m_present = false;
};

}  // namespace kv
