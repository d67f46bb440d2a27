#pragma once
// What a setup transfer does to the window it works for while it runs: a panel's Load Setup, and
// the start dialog's Load Setup and Continue from current setup. The transfer runs on the
// user-interface thread and lets the window's events through now and then (a reset's polls pump
// them, and a box it shows has a loop of its own), so the window is held: no user input reaches
// it, nothing the user did meanwhile runs afterwards, and the messages posted to the program's
// windows, the device-change notices among them, wait until the transfer is over (InputHold). No
// second transfer or refresh can start inside the first.
//
// A reset on the way waits up to two minutes for a unit that was pulled, and a box stays up as
// long as the user leaves it; all that time the window's on-line picture would still say On Line.
// So the hold also looks at the machine's device list while the transfer goes on, at most every
// half second, and tells the window when the unit has gone or come back: at the transfer's
// exchanges with the unit, and at a steady pace in any loop that runs meanwhile. It opens nothing
// and sends the unit nothing; what follows the transfer (its window's refresh, or the start
// dialog's presence check) says what the unit is then.

#include <functional>

#include "platform/system/Clock.h"
#include "platform/system/MessagePump.h"
#include "platform/ui/InputHold.h"
#include "platform/ui/RepeatingTimer.h"

namespace kv {

class CHIDProtocol;
class CWnd;

class SetupTransferHold {
public:
    // `showOnLine` is told true when the unit is back on the bus, false when it has left. The
    // unit's presence when the hold begins is the one it compares with.
    SetupTransferHold(CWnd& window, CHIDProtocol& link, std::function<void(bool present)> showOnLine);
    ~SetupTransferHold();
    SetupTransferHold(const SetupTransferHold&) = delete;
    SetupTransferHold& operator=(const SetupTransferHold&) = delete;

private:
    void LookIfDue();
    void Look();

    InputHold m_hold;
    CHIDProtocol& m_link;
    std::function<void(bool)> m_show;
    bool m_present = false;
    Clock::Duration m_lastLook{};
    ActivityHook m_previous;
    RepeatingTimer m_timer;  // last: it stops before anything it looks with goes
};

}  // namespace kv
