// One invariant over long runs of user actions on the echo-canceller panel: every row shown
// holds exactly the unit's byte of each channel it drives, and the record the panel stores holds
// the unit's bytes of every channel the panel manages.
#include <gtest/gtest.h>

#include "app/SetupRecord.h"
#include "panels/echo/AecControls.h"
#include "panels/echo/AecRows.h"
#include "tests/panels/echo/AecPanelRig.h"
#include "tests/panels/RowInvariant.h"

namespace kv::test {
namespace {

class AecInvariantTest : public AecPanelTest {
protected:
    RowInvariant Invariant(CAECDlg& panel, CDialog& d) {
        RowInvariant invariant{driver, *rig, aec::kChannelRows,
                               {aec::kUseUsbAudio, aec::kUseThreeWay, aec::kThroughUnit, aec::kDirectlyToFarEnd}};
        invariant.choice = [&panel] { return ChannelChoice{panel.m_nSelectedChannel, TheSetup().NumChannels}; };
        invariant.ownAction = [this, &d](std::mt19937& random) {
            const int index = static_cast<int>(random() % 2);
            driver.SelectComboItem(d, aec::kChannelCombo, index);
            return "channel " + std::to_string(index + 1);
        };
        return invariant;
    }
};

TEST_F(AecInvariantTest, OneChannelUnitWithThreeWay) {
    // The USB rows drive two channels each: the panel always writes them together.
    PlugWith(514, 1, {0x80 | 3, 0x80 | 3, 0x10, 0x11, 0x80 | 12, 0x80, 0x02, 0x11});
    Run([&](CAECDlg& panel, CDialog& d) { Invariant(panel, d).Wander(panel, d, 514, 300); });
}

TEST_F(AecInvariantTest, TwoChannelUnit) {
    PlugWith(516, 2, {0x01, 0x02, 0x80 | 3, 0x04, 0x05, 0x80 | 6, 0x07, 0x80 | 8});
    Run([&](CAECDlg& panel, CDialog& d) { Invariant(panel, d).Wander(panel, d, 516, 300); });
}

// Sequences by hand: 3-way on, USB off, far end, back, on a unit with two channels
// showing "Channel 2".
TEST_F(AecInvariantTest, HandWrittenSequencesKeepTheUnitAndTheRows) {
    PlugWith(516, 2);
    Run([&](CAECDlg& panel, CDialog& d) {
        const RowInvariant invariant = Invariant(panel, d);
        driver.SelectComboItem(d, aec::kChannelCombo, 1);
        for (int id : {aec::kUseUsbAudio, aec::kDirectlyToFarEnd, aec::kThroughUnit, aec::kUseUsbAudio,
                       aec::kMicrophoneToUsbMute, aec::kUseUsbAudio}) {
            driver.Click(d, id);
            const auto drift = invariant.Drift(panel, d);
            EXPECT_TRUE(drift.empty()) << "after " << id << ": " << (drift.empty() ? "" : drift.front());
        }
        driver.SelectComboItem(d, aec::kChannelCombo, 0);
        EXPECT_TRUE(invariant.Drift(panel, d).empty());
        panel.StoreControlsToSetup();
        for (int channel = 0; channel < 8; ++channel) {
            EXPECT_EQ(TheSetup().Volumes[static_cast<std::size_t>(channel)], UnitVolume(channel)) << channel;
        }
    });
}

}  // namespace
}  // namespace kv::test
