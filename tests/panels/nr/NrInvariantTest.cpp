// One invariant over long runs of user actions on the noise-reduction panel: every row shown
// holds exactly the unit's byte of its channel, every noise reducer's level in the unit is the
// record's level while its box is checked and off while not, and the record the panel stores
// holds the unit's bytes of all eight channels.
#include <gtest/gtest.h>

#include <random>

#include "app/SetupRecord.h"
#include "panels/nr/NrControls.h"
#include "panels/nr/NrLevels.h"
#include "panels/nr/NrRows.h"
#include "tests/panels/nr/NrPanelRig.h"
#include "tests/panels/RowInvariant.h"

namespace kv::test {
namespace {

class NrInvariantTest : public NrPanelTest {
protected:
    // Where a reducer of the unit differs from its box and the record's level.
    std::vector<std::string> LevelDrift(CNRDlg& panel, CDialog& d) {
        std::vector<std::string> drift;
        for (int n = 1; n <= panel.m_nChannels; ++n) {
            const nr::ChannelControls& c = nr::Channel(n);
            const std::uint16_t expected = driver.Checked(d, c.nrCheck) == BST_CHECKED
                                               ? TheSetup().ChannelNRLevel[static_cast<std::size_t>(n - 1)]
                                               : nr::kLevelOff;
            if (UnitLevel(c.nrParameter) != std::vector<std::uint16_t>{expected}) {
                drift.push_back("channel " + std::to_string(n) + "'s reducer is not at " + std::to_string(expected));
            }
        }
        return drift;
    }

    // A user doing anything the diagram offers, the reducers' boxes and dialogs included, `steps`
    // times from a fixed seed.
    void Wander(CNRDlg& panel, CDialog& d, unsigned seed, int steps) {
        RowInvariant invariant{driver, *rig, nr::kChannelRows, {nr::kUseUsbAudio}};
        invariant.ownAction = [&](std::mt19937& random) -> std::string {
            const int channel = 1 + static_cast<int>(random() % static_cast<unsigned>(panel.m_nChannels));
            if (random() % 2 == 0) {
                driver.Click(d, nr::Channel(channel).nrCheck);
                return "reducer " + std::to_string(channel);
            }
            // The dialog's choices: Low, Medium, High, or closed as it was.
            const int radio = 1122 + static_cast<int>(random() % 4);
            driver.OnNextModal([&driver = driver, radio](CDialog& nrProp) {
                if (radio != 1122) driver.Click(nrProp, radio);
                nrProp.EndDialog(IDOK);
            });
            driver.DoubleClick(d, nr::Channel(channel).nrBlock);
            return "reducer " + std::to_string(channel) + " dialog, radio " + std::to_string(radio);
        };
        invariant.ownActionShare = 2;
        invariant.ownDrift = [&] { return LevelDrift(panel, d); };
        invariant.Wander(panel, d, seed, steps);
    }

    // The unit's reducers as the panel's boxes and the record have them at the start.
    void LevelsAsRecorded(const std::array<std::uint16_t, 4>& levels) {
        for (int n = 1; n <= 4; ++n) {
            rig->device->SetParameterValues(2, static_cast<std::uint8_t>(nr::Channel(n).nrParameter),
                                            {levels[static_cast<std::size_t>(n - 1)]});
        }
    }
};

TEST_F(NrInvariantTest, TwoChannelProgram) {
    PlugWith(512, {0x80 | 3, 0x02, 0x10, 0x80 | 11, 0x12, 0, 0, 0x07});
    LevelsAsRecorded({6553, nr::kLevelOff, nr::kLevelOff, nr::kLevelOff});
    Run([&](CNRDlg& panel, CDialog& d) { Wander(panel, d, 512, 300); });
}

TEST_F(NrInvariantTest, FourChannelProgram) {
    PlugWith(513, {0x01, 0x80 | 2, 0x03, 0x04, 0x80 | 5, 0x06, 0x17, 0x80 | 8});
    LevelsAsRecorded({nr::kLevelOff, 3276, 13106, nr::kLevelOff});
    Run([&](CNRDlg& panel, CDialog& d) { Wander(panel, d, 513, 300); });
}

}  // namespace
}  // namespace kv::test
