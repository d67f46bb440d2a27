// One invariant over long runs of user actions on the mixer panel: every volume row shown holds
// exactly the unit's byte of each channel it drives, every microphone input shows the unit's weight
// and selection, and the record the panel stores holds the unit's bytes.
#include <gtest/gtest.h>

#include <random>

#include "app/SetupRecord.h"
#include "panels/mixer/MixerControls.h"
#include "panels/mixer/MixerRows.h"
#include "tests/panels/mixer/MixerPanelRig.h"
#include "tests/panels/RowInvariant.h"

namespace kv::test {
namespace {

using namespace mixer;

class MixerInvariantTest : public MixerPanelTest {
protected:
    // Where a microphone input's weight and selection differ from the unit's.
    std::vector<std::string> WeightDrift(CMixerDlg& panel, CDialog& d) {
        std::vector<std::string> drift;
        for (int n = 1; n <= kInputs; ++n) {
            const auto i = static_cast<std::size_t>(n - 1);
            const int shown = driver.SliderPos(d, kMicrophoneWeight[i]) |
                              (driver.Icon(d, kMicrophoneSelect[i]) == panel.m_hMutedIcon ? 0x80 : 0);
            if (UnitWeight(n) != shown) {
                drift.push_back("input " + std::to_string(n) + " shows " + std::to_string(shown) + ", the unit holds " +
                                std::to_string(UnitWeight(n)));
            }
        }
        return drift;
    }

    // A user doing anything the diagram offers, the microphone inputs' weights and selects
    // included, `steps` times from a fixed seed; the stored record then holds the unit's weights.
    void Wander(CMixerDlg& panel, CDialog& d, unsigned seed, int steps) {
        RowInvariant invariant{driver, *rig, kChannelRows,
                               {kUseUsbAudio, kUseThreeWay, kThroughUnit, kDirectlyToFarEnd, kAutoMixCheck}};
        invariant.ownAction = [&](std::mt19937& random) -> std::string {
            const auto input = static_cast<std::size_t>(random() % kInputs);
            if (random() % 3 == 0) {
                const int position = static_cast<int>(random() % 25);
                driver.DragSlider(d, kMicrophoneWeight[input], position);
                return "weight " + std::to_string(input + 1) + " to " + std::to_string(position);
            }
            driver.Click(d, kMicrophoneSelect[input]);
            return "select " + std::to_string(input + 1);
        };
        invariant.ownActionShare = 3;
        invariant.ownDrift = [&] { return WeightDrift(panel, d); };
        invariant.Wander(panel, d, seed, steps);
        for (int n = 1; n <= kInputs; ++n) {
            EXPECT_EQ(TheSetup().MixWeights[static_cast<std::size_t>(n - 1)], UnitWeight(n)) << "input " << n;
        }
    }
};

TEST_F(MixerInvariantTest, Mixer518) {
    PlugMixer(518, {0x80 | 3, 0x80 | 3, 0x10, 0x11, 0x80 | 12, 0x80, 0x02, 0x11}, {10, 0x80 | 5, 0x80 | 7, 12}, {11, 20});
    Run([&](CMixerDlg& panel, CDialog& d) { Wander(panel, d, 518, 300); });
}

TEST_F(MixerInvariantTest, Mixer540) {
    PlugMixer(540, {0x02, 0x02, 0x80 | 3, 0x04, 0x05, 0x80 | 6, 0x07, 0x04}, {24, 24, 0x80 | 24, 3});
    Run([&](CMixerDlg& panel, CDialog& d) { Wander(panel, d, 540, 300); });
}

}  // namespace
}  // namespace kv::test
