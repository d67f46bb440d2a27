#pragma once
// One invariant of the echo-cancelling panels over long runs of user actions: every volume row
// shown holds exactly the unit's byte of each channel it drives, and the record the panel stores
// holds the unit's bytes of every channel.

#include <functional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "panels/CPanelDlg.h"
#include "panels/ChannelRow.h"
#include "platform/ui/testing/DialogDriver.h"
#include "tests/app/SetupDeviceRig.h"

namespace kv::test {

struct RowInvariant {
    kv::testing::DialogDriver& driver;
    SetupDeviceRig& rig;
    std::span<const ChannelRow> rows;
    // The layout switches a user may click at any time.
    std::vector<int> switches;
    // How the rows read their channels right now.
    std::function<ChannelChoice()> choice = [] { return ChannelChoice{}; };
    // A panel's own action (a channel change) done now and then; empty: none. Returns its name.
    std::function<std::string(std::mt19937&)> ownAction;

    // What is wrong now, one line per row and channel.
    std::vector<std::string> Drift(CPanelDlg& panel, CDialog& d) const;
    // A user doing anything the diagram offers, `steps` times, from a fixed seed; checks the rows
    // after every step and the stored record at the end.
    void Wander(CPanelDlg& panel, CDialog& d, unsigned seed, int steps) const;
};

}  // namespace kv::test
