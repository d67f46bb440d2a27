#pragma once
// One invariant of the panels' volume rows over long runs of user actions: every row shown holds
// exactly the unit's byte of each channel it drives, and the record the panel stores holds the
// unit's bytes of every channel.

#include <functional>
#include <random>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "panels/frame/CPanelDlg.h"
#include "panels/diagram/ChannelRow.h"
#include "platform/ui/testing/DialogDriver.h"
#include "tests/app/SetupDeviceRig.h"

namespace kv::test {

struct RowInvariant {
    RowInvariant(kv::testing::DialogDriver& driver, SetupDeviceRig& rig, std::span<const ChannelRow> rows,
                 std::vector<int> switches)
        : driver(driver), rig(rig), rows(rows), switches(std::move(switches)) {}

    kv::testing::DialogDriver& driver;
    SetupDeviceRig& rig;
    std::span<const ChannelRow> rows;
    // The layout switches a user may click at any time.
    std::vector<int> switches;
    // How the rows read their channels right now.
    std::function<ChannelChoice()> choice = [] { return ChannelChoice{}; };
    // A panel's own action (a channel change, a microphone input's weight) done now and then;
    // empty: none. Returns its name.
    std::function<std::string(std::mt19937&)> ownAction;
    // How often the own action comes, against two slider drags, a mute click and a switch click.
    unsigned ownActionShare = 1;
    // Where the panel's own controls and the unit disagree (the mixer's weights); empty: nowhere.
    std::function<std::vector<std::string>()> ownDrift;

    // What is wrong now, one line per row and channel.
    std::vector<std::string> Drift(CPanelDlg& panel, CDialog& d) const;
    // A user doing anything the diagram offers, `steps` times, from a fixed seed; checks the rows
    // after every step and the stored record at the end.
    void Wander(CPanelDlg& panel, CDialog& d, unsigned seed, int steps) const;
};

}  // namespace kv::test
