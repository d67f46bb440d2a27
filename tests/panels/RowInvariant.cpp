/*
 * Checks a panel's volume rows against the simulated unit. Drift gathers each row's disagreement
 * with the unit's volume bytes, then any panel-specific drift. Wander drives random user actions
 * from a fixed seed, calls Drift after each action, and at the end has the panel store its
 * controls and compares the record's eight volumes with the unit's.
 */
#include "tests/panels/RowInvariant.h"

#include <gtest/gtest.h>

#include "app/SetupRecord.h"
#include "tests/panels/RowActions.h"

namespace kv::test {

std::vector<std::string> RowInvariant::Drift(CPanelDlg& panel, CDialog& d) const {
    std::vector<std::string> drift;
    for (const ChannelRow& row : rows) {
        for (std::string& line : RowDrift(driver, d, row, row.Channels(choice()), panel.m_hMutedIcon, rig.device->volumes)) {
            drift.push_back(std::move(line));
        }
    }
    if (ownDrift) {
        for (std::string& line : ownDrift()) drift.push_back(std::move(line));
    }
    return drift;
}

void RowInvariant::Wander(CPanelDlg& panel, CDialog& d, unsigned seed, int steps) const {
    std::mt19937 random(seed);
    // There are four base kinds: 0 and 1 drag a slider, 2 clicks a mute and 3 clicks a switch.
    // With an own action and a share of 1, kinds is 5, so the own action comes one time in five on
    // average.
    const unsigned kinds = 4 + (ownAction ? ownActionShare : 0);
    for (int step = 0; step < steps; ++step) {
        const ChannelRow& row = rows[random() % rows.size()];
        std::string action;
        switch (random() % kinds) {
        case 0:
        case 1:
            action = DragRowSlider(driver, d, row, random);
            break;
        case 2:
            action = ClickRowMute(driver, d, row);
            break;
        case 3: {
            const int id = switches[random() % switches.size()];
            driver.Click(d, id);
            action = "switch " + std::to_string(id);
            break;
        }
        default:
            action = ownAction(random);
            break;
        }
        const auto drift = Drift(panel, d);
        // ASSERT stops the walk at the first step that drifts and reports only the first line of
        // that drift.
        ASSERT_TRUE(drift.empty()) << "step " << step << ", " << action << ": " << drift.front();
    }
    // The record is written only once, after all steps, so the final check covers the accumulated
    // state.
    panel.StoreControlsToSetup();
    for (int channel = 0; channel < 8; ++channel) {
        EXPECT_EQ(TheSetup().Volumes[static_cast<std::size_t>(channel)],
                  rig.device->volumes[static_cast<std::size_t>(channel)])
            << "channel " << channel;
    }
}

}  // namespace kv::test
