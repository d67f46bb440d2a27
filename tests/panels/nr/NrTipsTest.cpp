// The noise-reduction panel's tip texts: which connection line the extension box picks, which
// amplifiers have a gain line, and the USB paths' tips given and taken away together.
#include <gtest/gtest.h>

#include <set>

#include "panels/nr/NrControls.h"
#include "panels/nr/NrTips.h"
#include "tests/panels/TipLookup.h"

namespace kv::test {
namespace {

// Each case sets a TipState: its first flag picks the connector line (a socket tip or ring when
// true, a J1 pin when false), and its second gives output amplifiers 1 and 2 their gain line.
// Input amplifiers always have the gain line; outputs 3 and 4 never do.
TEST(NrTips, AmplifierLinesFollowTheExtensionBoxAndTheOutputAmplifiers) {
    const std::string gain = "    Double-click to set amplifier gain";
    struct Case {
        nr::TipState state;
        int id;
        std::string line1, line2, line3;
    } cases[] = {
        {{true, false}, nr::kInput1Amplifier, "Audio In 1 Amplifier :", gain,
         "    Amplifier input is connected to In 1 - Tip"},
        {{false, false}, nr::kInput2Amplifier, "Audio In 2 Amplifier :", gain,
         "    Amplifier input is connected to J1 pin 2"},
        {{true, true}, nr::kInput3Amplifier, "Audio In 3 Amplifier :", gain,
         "    Amplifier input is connected to In 2 - Tip"},
        {{false, true}, nr::kInput4Amplifier, "Audio In 4 Amplifier :", gain,
         "    Amplifier input is connected to J1 pin 4"},
        {{true, true}, nr::kOutput1Amplifier, "Audio Out 1 Amplifier :", gain,
         "    Amplifier output is connected to Out 1 - Tip"},
        {{false, false}, nr::kOutput1Amplifier, "Audio Out 1 Amplifier :", "",
         "    Amplifier output is connected to J1 pin 11"},
        {{true, false}, nr::kOutput2Amplifier, "Audio Out 2 Amplifier :", "",
         "    Amplifier output is connected to Out 1 - Ring"},
        {{false, true}, nr::kOutput2Amplifier, "Audio Out 2 Amplifier :", gain,
         "    Amplifier output is connected to J1 pin 12"},
        // Outputs 3 and 4 never have a dialog.
        {{true, true}, nr::kOutput3Amplifier, "Audio Out 3 Amplifier :", "",
         "    Amplifier output is connected to Out 2 - Tip"},
        {{false, true}, nr::kOutput4Amplifier, "Audio Out 4 Amplifier :", "",
         "    Amplifier output is connected to J1 pin 14"},
    };
    // TipOf picks the tip with the given id; the whole ControlTip must match, blank third or
    // second lines included.
    for (const Case& c : cases) {
        EXPECT_EQ(TipOf(nr::BlockTips(c.state), c.id), (ControlTip{c.id, c.line1, c.line2, c.line3})) << c.id;
    }
}

// Block tips are checked to hold no id twice and to number 22; the USB path tips come in a shown
// set and a removing set with the same eight ids in the same order.
TEST(NrTips, EveryBlockTipOnceAndTheUsbPathsTipsTogether) {
    const std::vector<ControlTip> tips = nr::BlockTips({false, false});
    std::set<int> ids;
    // set::insert returns false for an id already present, which flags a duplicate.
    for (const ControlTip& t : tips) EXPECT_TRUE(ids.insert(t.id).second) << t.id;
    EXPECT_EQ(tips.size(), 22u);
    EXPECT_EQ(TipOf(tips, nr::kChannel3NrBlock),
              (ControlTip{nr::kChannel3NrBlock, "Noise Reduction for channel 3",
                          "    Double-click to set noise reduction level", ""}));
    EXPECT_EQ(TipOf(tips, nr::kColorFilterBlock),
              (ControlTip{nr::kColorFilterBlock, "Color Filters", "    Double-click to select color filter", ""}));
    EXPECT_EQ(TipOf(tips, nr::kInput4Mute).line1, "Mute input 4");
    EXPECT_EQ(TipOf(tips, kSaveButton).line1, "Save Setup to the device");

    const std::vector<ControlTip> shown = nr::UsbPathTips(true);
    const std::vector<ControlTip> removed = nr::UsbPathTips(false);
    // ASSERT stops here on a size mismatch, so the loop below never indexes past either list.
    ASSERT_EQ(shown.size(), 8u);
    ASSERT_EQ(removed.size(), 8u);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(removed[i].id, shown[i].id);
        // Each removing entry pairs with the shown one at the same index, so giving and taking
        // away touch the same controls.
        EXPECT_TRUE(removed[i].Removes());
        EXPECT_FALSE(shown[i].line1.empty());
    }
    EXPECT_EQ(TipOf(shown, nr::kUsbLeftToOutput1Volume).line1, "Volume for signal sent from USB Left to channel 1");
    EXPECT_EQ(TipOf(shown, nr::kInput2ToUsbRightMute).line1, "Mute input 2 signal sent to USB right channel");
}

}  // namespace
}  // namespace kv::test
