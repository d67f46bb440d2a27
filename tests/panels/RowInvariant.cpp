#include "tests/panels/RowInvariant.h"

#include <gtest/gtest.h>

#include "app/SetupRecord.h"
#include "tests/panels/RowActions.h"

namespace kv::test {

std::vector<std::string> RowInvariant::Drift(CPanelDlg& panel, CDialog& d) const {
    std::vector<std::string> drift;
    for (const ChannelRow& row : rows) {
        if (!driver.Visible(d, row.slider)) continue;
        const VolumeByte shown = ShownByte(driver, d, row, panel.m_hMutedIcon);
        const ChannelPair channels = row.Channels(choice());
        for (int channel : {channels.first, channels.second}) {
            const std::uint8_t unit = channel >= 0 ? rig.device->volumes[static_cast<std::size_t>(channel)] : 0;
            if (channel >= 0 && unit != shown.ToByte()) {
                drift.push_back("row " + std::to_string(row.slider) + " shows " + std::to_string(shown.ToByte()) +
                                ", channel " + std::to_string(channel) + " holds " + std::to_string(unit));
            }
        }
    }
    return drift;
}

void RowInvariant::Wander(CPanelDlg& panel, CDialog& d, unsigned seed, int steps) const {
    std::mt19937 random(seed);
    const int kinds = ownAction ? 5 : 4;
    for (int step = 0; step < steps; ++step) {
        const ChannelRow& row = rows[random() % rows.size()];
        std::string action;
        switch (static_cast<int>(random() % static_cast<unsigned>(kinds))) {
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
        ASSERT_TRUE(drift.empty()) << "step " << step << ", " << action << ": " << drift.front();
    }
    panel.StoreControlsToSetup();
    for (int channel = 0; channel < 8; ++channel) {
        EXPECT_EQ(TheSetup().Volumes[static_cast<std::size_t>(channel)],
                  rig.device->volumes[static_cast<std::size_t>(channel)])
            << "channel " << channel;
    }
}

}  // namespace kv::test
