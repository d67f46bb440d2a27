// One invariant over long runs of user actions on the noise-reduction panel: every row shown
// holds exactly the unit's byte of its channel, every noise reducer's level in the unit is the
// record's level while its box is checked and off while not, and the record the panel stores
// holds the unit's bytes of all eight channels.
#include <gtest/gtest.h>

#include <random>

#include "app/SetupRecord.h"
#include "panels/NrControls.h"
#include "panels/NrLevels.h"
#include "panels/NrRows.h"
#include "panels/VolumeWords.h"
#include "tests/panels/NrPanelRig.h"
#include "tests/panels/RowActions.h"

namespace kv::test {
namespace {

// Drives the panel with seeded random actions and checks after every one that the rows and
// reducers still match the unit.
class NrInvariantTest : public NrPanelTest {
protected:
    std::vector<std::string> Drift(CNRDlg& panel, CDialog& d) {
        std::vector<std::string> drift;
        for (const ChannelRow& row : nr::VolumeRows()) {
            // Rows hidden for the running program are skipped; only the visible rows must match.
            if (!driver.Visible(d, row.slider)) continue;
            const VolumeByte shown = ShownByte(driver, d, row, panel.m_hMutedIcon);
            // A row is compared against its first channel's byte in the unit.
            const int channel = row.channel1.first;
            if (UnitVolume(channel) != shown.ToByte()) {
                drift.push_back("row " + std::to_string(row.slider) + " shows " + std::to_string(shown.ToByte()) +
                                ", channel " + std::to_string(channel) + " holds " +
                                std::to_string(UnitVolume(channel)));
            }
        }
        // Only the panel's own channel count is checked, as Wander also clicks only those
        // reducers.
        for (int n = 1; n <= panel.m_nChannels; ++n) {
            const nr::ChannelControls& c = nr::Channel(n);
            // The reducer must sit at the record's level while its box is checked, otherwise at
            // the off level, and the unit must hold exactly that one value.
            const std::uint16_t expected = driver.Checked(d, c.nrCheck) == BST_CHECKED
                                               ? TheSetup().ChannelNRLevel[static_cast<std::size_t>(n - 1)]
                                               : nr::kLevelOff;
            if (UnitLevel(c.nrParameter) != std::vector<std::uint16_t>{expected}) {
                drift.push_back("channel " + std::to_string(n) + "'s reducer is not at " + std::to_string(expected));
            }
        }
        return drift;
    }

    void Wander(CNRDlg& panel, CDialog& d, unsigned seed, int steps) {
        std::mt19937 random(seed);
        for (int step = 0; step < steps; ++step) {
            // With a fixed seed the action sequence repeats from run to run, so a failing step
            // number can be replayed.
            const ChannelRow& row = nr::VolumeRows()[random() % nr::VolumeRows().size()];
            const int channel = 1 + static_cast<int>(random() % static_cast<unsigned>(panel.m_nChannels));
            std::string action;
            // Cases 0 and 1 both drag, so slider drags make up about a third of the steps.
            switch (random() % 6) {
            case 0:
            case 1:
                action = DragRowSlider(driver, d, row, random);
                break;
            case 2:
                action = ClickRowMute(driver, d, row);
                break;
            case 3:
                driver.Click(d, nr::kUseUsbAudio);
                action = "Use USB Audio";
                break;
            case 4:
                driver.Click(d, nr::Channel(channel).nrCheck);
                action = "reducer " + std::to_string(channel);
                break;
            default: {
                // The dialog's choices: Low, Medium, High, or closed as it was.
                const int radio = 1122 + static_cast<int>(random() % 4);
                // The handler must be set before the double-click, because the double-click opens
                // the reducer's dialog modally and returns only after it closes.
                driver.OnNextModal([&](CDialog& nrProp) {
                    if (radio != 1122) driver.Click(nrProp, radio);
                    nrProp.EndDialog(IDOK);
                });
                driver.DoubleClick(d, nr::Channel(channel).nrBlock);
                action = "reducer " + std::to_string(channel) + " dialog, radio " + std::to_string(radio);
                break;
            }
            }
            const auto drift = Drift(panel, d);
            // The run stops at the first step that breaks the invariant, reporting the action and
            // the first mismatch.
            ASSERT_TRUE(drift.empty()) << "step " << step << ", " << action << ": " << drift.front();
        }
        // Storing writes the panel's controls into the record, which must then hold the unit's
        // byte for all eight channels, hidden ones included.
        panel.StoreControlsToSetup();
        for (int channel = 0; channel < 8; ++channel) {
            EXPECT_EQ(TheSetup().Volumes[static_cast<std::size_t>(channel)], UnitVolume(channel)) << channel;
        }
    }

    // The unit's reducers as the panel's boxes and the record have them at the start.
    void LevelsAsRecorded(const std::array<std::uint16_t, 4>& levels) {
        for (int n = 1; n <= 4; ++n) {
            // Group 2 is the one UnitLevel reads back.
            rig->device->SetParameterValues(2, static_cast<std::uint8_t>(nr::Channel(n).nrParameter),
                                            {levels[static_cast<std::size_t>(n - 1)]});
        }
    }
};

TEST_F(NrInvariantTest, TwoChannelProgram) {
    PlugWith(512, {0x80 | 3, 0x02, 0x10, 0x80 | 11, 0x12, 0, 0, 0x07});
    // Only channel 1's reducer starts on in the unit; the other three start at the off level.
    LevelsAsRecorded({6553, nr::kLevelOff, nr::kLevelOff, nr::kLevelOff});
    Run([&](CNRDlg& panel, CDialog& d) { Wander(panel, d, 512, 300); });
}

TEST_F(NrInvariantTest, FourChannelProgram) {
    PlugWith(513, {0x01, 0x80 | 2, 0x03, 0x04, 0x80 | 5, 0x06, 0x17, 0x80 | 8});
    // Reducers 2 and 3 start on at different levels, 1 and 4 off.
    LevelsAsRecorded({nr::kLevelOff, 3276, 13106, nr::kLevelOff});
    Run([&](CNRDlg& panel, CDialog& d) { Wander(panel, d, 513, 300); });
}

}  // namespace
}  // namespace kv::test
