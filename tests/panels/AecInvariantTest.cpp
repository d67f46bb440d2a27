// One invariant over long runs of user actions on the echo-canceller panel: every row shown
// holds exactly the unit's byte of each channel it drives, and the record the panel stores holds
// the unit's bytes of every channel the panel manages.
#include <gtest/gtest.h>

#include <random>

#include "app/SetupRecord.h"
#include "panels/AecControls.h"
#include "panels/AecRows.h"
#include "panels/VolumeWords.h"
#include "tests/panels/AecPanelRig.h"
#include "tests/panels/RowActions.h"

namespace kv::test {
namespace {

class AecInvariantTest : public AecPanelTest {
protected:
    // What is wrong now, one line per row and channel.
    std::vector<std::string> Drift(CAECDlg& panel, CDialog& d) {
        std::vector<std::string> drift;
        const ChannelChoice choice{panel.m_nSelectedChannel, TheSetup().NumChannels};
        for (const ChannelRow& row : aec::ChannelRows()) {
            for (std::string& line : RowDrift(driver, d, row, row.Channels(choice), panel.m_hMutedIcon, rig->device->volumes)) {
                drift.push_back(std::move(line));
            }
        }
        return drift;
    }

    // A user doing anything the diagram offers, `steps` times, from a fixed seed.
    void Wander(CAECDlg& panel, CDialog& d, unsigned seed, int steps) {
        std::mt19937 random(seed);
        const std::vector<int> switches{aec::kUseUsbAudio, aec::kUseThreeWay, aec::kThroughUnit, aec::kDirectlyToFarEnd};
        for (int step = 0; step < steps; ++step) {
            const ChannelRow& row = aec::ChannelRows()[random() % aec::ChannelRows().size()];
            std::string action;
            switch (random() % 5) {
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
            default: {
                const int index = static_cast<int>(random() % 2);
                driver.SelectComboItem(d, aec::kChannelCombo, index);
                action = "channel " + std::to_string(index + 1);
                break;
            }
            }
            const auto drift = Drift(panel, d);
            ASSERT_TRUE(drift.empty()) << "step " << step << ", " << action << ": " << drift.front();
        }
        panel.StoreControlsToSetup();
        for (int channel = 0; channel < 8; ++channel) {
            EXPECT_EQ(TheSetup().Volumes[static_cast<std::size_t>(channel)], UnitVolume(channel)) << "channel " << channel;
        }
    }
};

TEST_F(AecInvariantTest, OneChannelUnitWithThreeWay) {
    // The USB rows drive two channels each: the panel always writes them together.
    PlugWith(514, 1, {0x80 | 3, 0x80 | 3, 0x10, 0x11, 0x80 | 12, 0x80, 0x02, 0x11});
    Run([&](CAECDlg& panel, CDialog& d) { Wander(panel, d, 514, 300); });
}

TEST_F(AecInvariantTest, TwoChannelUnit) {
    PlugWith(516, 2, {0x01, 0x02, 0x80 | 3, 0x04, 0x05, 0x80 | 6, 0x07, 0x80 | 8});
    Run([&](CAECDlg& panel, CDialog& d) { Wander(panel, d, 516, 300); });
}

// The Part's own sequences: 3-way on, USB off, far end, back, on a unit with two channels
// showing "Channel 2".
TEST_F(AecInvariantTest, HandWrittenSequencesKeepTheUnitAndTheRows) {
    PlugWith(516, 2);
    Run([&](CAECDlg& panel, CDialog& d) {
        for (int id : {aec::kChannelCombo}) driver.SelectComboItem(d, id, 1);
        for (int id : {aec::kUseUsbAudio, aec::kDirectlyToFarEnd, aec::kThroughUnit, aec::kUseUsbAudio,
                       aec::kMicrophoneToUsbMute, aec::kUseUsbAudio}) {
            driver.Click(d, id);
            const auto drift = Drift(panel, d);
            EXPECT_TRUE(drift.empty()) << "after " << id << ": " << (drift.empty() ? "" : drift.front());
        }
        driver.SelectComboItem(d, aec::kChannelCombo, 0);
        EXPECT_TRUE(Drift(panel, d).empty());
        panel.StoreControlsToSetup();
        for (int channel = 0; channel < 8; ++channel) {
            EXPECT_EQ(TheSetup().Volumes[static_cast<std::size_t>(channel)], UnitVolume(channel)) << channel;
        }
    });
}

}  // namespace
}  // namespace kv::test
