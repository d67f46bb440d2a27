// The amplifier dialog on the simulated unit: every index's title, boxes, words and the bytes it
// hands back; the second input pair's alignment; phantom supply and gain step; no unit; an index
// that names no amplifier.
#include <gtest/gtest.h>

#include "panels/dialogs/CMicAmp.h"
#include "tests/panels/dialogs/BlockDialogTest.h"

namespace kv::test {
namespace {

using Words16 = std::vector<std::uint16_t>;

// Adds nothing to BlockDialogTest. Each test plugs its own unit, or none, and builds a fresh
// CMicAmp per row, so nothing carries over between indexes.
class MicAmpTest : public BlockDialogTest {};

// For every index from 0 to 15 the unit starts at line level. Choosing microphone level and then
// line level again sends each row's words. In these rows the low byte is the bit: 0x25 and 0x27
// words set it, and 0x24 and 0x26 words clear it. For example, index 0 sets 0x04 and clears 0x20
// in the other register, then clears 0x04 and the phantom bit 0x02.
TEST_F(MicAmpTest, EveryIndexTitleBoxesAndTheWordsOfItsLevelRadios) {
    struct Row {
        int index;
        const char* title;
        bool boxes;             // phantom supply and +6 dB shown
        const char* micCaption; // caption of 1082
        Words16 microphone;     // words of choosing microphone level
        Words16 line;           // words of choosing line level afterwards
    };
    const char* in = "Microphone Level Input";
    const char* out = "Microphone Level Output";
    const std::vector<Row> rows = {
        {0, "Input 1 Amplifier Setting", true, in, {0x2504, 0x2620}, {0x2404, 0x2402}},
        {1, "Audio In Amplifier Setting - Channel 1", true, in, {0x2504, 0x2620}, {0x2404, 0x2402}},
        {2, "Input 2 Amplifier Setting", true, in, {0x2520, 0x2620}, {0x2420, 0x2410}},
        {3, "Microphone Amplifier Setting - Channel 1", true, in, {0x2520, 0x2620}, {0x2420, 0x2410}},
        {4, "Input 3 Amplifier Gain Setting", false, in, {0x2580, 0x2620}, {0x2480}},
        {5, "Audio In Amplifier Setting - Channel 2", false, in, {0x2580, 0x2620}, {0x2480}},
        {6, "Input 4 Amplifier Gain Setting", false, in, {0x2701, 0x2620}, {0x2601}},
        {7, "Microphne Amplifier Setting - Channel 2", false, in, {0x2701, 0x2620}, {0x2601}},
        {8, "Input 6 Amplifier Gain Setting", false, in, {0x2702, 0x2620}, {0x2602}},
        {9, "Input 5 Amplifier Gain Setting", false, in, {0x2704, 0x2620}, {0x2604}},
        {10, "Audio In Amplifier Setting", false, in, {0x2704, 0x2620}, {0x2604}},
        {11, "Microphones Amplifier Setting", true, in, {0x2524, 0x2620}, {0x2424, 0x2412}},
        {12, "Speaker Amplifier Gain Setting", false, out, {0x2708, 0x2620}, {0x2608}},
        {13, "Audio Out Gain Setting", false, out, {0x2710, 0x2620}, {0x2610}},
        {14, "Output 1 Amplifier Gain Setting", false, out, {0x2708, 0x2620}, {0x2608}},
        {15, "Output 2 Amplifier Gain Setting", false, out, {0x2710, 0x2620}, {0x2610}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.index);
        Plug();
        // Input register 0x00 means line level for both pairs, so 1081 opens checked.
        Device().micAmpBits = 0x00;
        Device().outAmpBits = 0x20;  // the older devices' "Medium" bit, which microphone level clears
        CMicAmp dlg;
        dlg.m_nIndex = row.index;
        dlg.m_nInputBits = 0x55;  // the panel's copy; the unit's registers win
        dlg.m_nOutputBits = 0x55;
        dlg.m_pLink = &link;
        driver.OnNextModal([&](CDialog& d) {
            // The connection check and one read of each register come before anything is shown.
            // The 0x55 copies are never sent.
            EXPECT_EQ(Words(), (Words16{CMD_QUERY_MODE, 0x34FF, 0x36FF}));
            EXPECT_EQ(driver.Title(d), row.title);
            EXPECT_EQ(driver.Checked(d, 1081), 1);
            EXPECT_EQ(driver.Checked(d, 1082), 0);
            EXPECT_EQ(driver.Text(d, 1082), row.micCaption);
            EXPECT_EQ(driver.Visible(d, 1038), row.boxes);
            EXPECT_EQ(driver.Visible(d, 1039), row.boxes);
            if (row.boxes) {
                // Phantom supply is only offered at microphone level.
                EXPECT_FALSE(driver.Enabled(d, 1038));  // line level: no phantom supply
            }

            driver.Click(d, 1082);
            // The 0x2620 in every row clears the 0x20 set above, whichever register the amplifier
            // uses.
            EXPECT_EQ(Words(), row.microphone);
            if (row.boxes) {
                EXPECT_TRUE(driver.Enabled(d, 1038));
            }
            driver.Click(d, 1081);
            // Rows without boxes have no phantom bit to clear, so line level sends a single word.
            EXPECT_EQ(Words(), row.line);
            driver.Click(d, 1);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        // In these rows m_bOutput is expected true exactly where the phantom and gain boxes are
        // hidden.
        EXPECT_EQ(dlg.m_bOutput, !row.boxes);
        // Back where the unit started, without the bit that microphone level cleared.
        EXPECT_EQ(dlg.m_nInputBits, 0x00);
        EXPECT_EQ(dlg.m_nOutputBits, 0x00);
        EXPECT_EQ(Device().micAmpBits, dlg.m_nInputBits);
        EXPECT_EQ(Device().outAmpBits, dlg.m_nOutputBits);
    }
}

// The pairs differ in their bits: the first pair uses phantom 0x02 and step 0x08, the second uses
// 0x10 and 0x40. Index 11 drives both at once. For example, 0x6C is 0x04 and 0x20 for microphone
// level plus 0x48 for both steps off. Ending with the step checked and phantom off leaves 0x24.
TEST_F(MicAmpTest, PhantomSupplyAndGainStepOfBothPairs) {
    struct Row {
        int index;
        std::uint8_t input;         // the unit's input register (microphone level)
        bool phantomShown, gainShown;
        Words16 phantomOn, phantomOff, gainOff, gainOn;
        std::uint8_t finalInput;
    };
    const std::vector<Row> rows = {
        // Bit 0x08 set: +6 dB off.
        {1, 0x0C, false, false, {0x2502, 0x2620}, {0x2402}, {0x2508}, {0x2408}, 0x04},
        {3, 0x60, false, false, {0x2510, 0x2620}, {0x2410}, {0x2540}, {0x2440}, 0x20},
        {11, 0x6C, false, false, {0x2512, 0x2620}, {0x2412}, {0x2548}, {0x2448}, 0x24},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.index);
        Plug();
        Device().micAmpBits = row.input;
        Device().outAmpBits = 0x20;
        CMicAmp dlg;
        dlg.m_nIndex = row.index;
        dlg.m_pLink = &link;
        driver.OnNextModal([&](CDialog& d) {
            Words();
            EXPECT_EQ(driver.Checked(d, 1082), 1);
            EXPECT_EQ(driver.Checked(d, 1038), 0);
            // A set step bit shows the +6 dB box unchecked.
            EXPECT_EQ(driver.Checked(d, 1039), 0);  // the step is off
            EXPECT_TRUE(driver.Enabled(d, 1038));
            driver.Click(d, 1038);
            EXPECT_EQ(Words(), row.phantomOn);
            // Turning phantom off sends only the clear word. The 0x2620 goes out only with the
            // word that switches phantom on.
            driver.Click(d, 1038);
            EXPECT_EQ(Words(), row.phantomOff);
            driver.Click(d, 1039);
            EXPECT_EQ(Words(), row.gainOn);  // checked: the bit is cleared
            driver.Click(d, 1039);
            EXPECT_EQ(Words(), row.gainOff);
            driver.Click(d, 1039);
            EXPECT_EQ(Words(), row.gainOn);
            driver.Click(d, 1);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_nInputBits, row.finalInput);
        EXPECT_EQ(Device().micAmpBits, row.finalInput);
        EXPECT_EQ(dlg.m_nOutputBits, 0x00);
    }
}

TEST_F(MicAmpTest, BothPairsAreAlignedWithTheFirstWhenTheyOpen) {
    struct Row {
        std::uint8_t input;
        Words16 words;
        std::uint8_t aligned;
    };
    // Index 11 copies the first pair's level, phantom and +6 dB into the second pair on opening.
    // For example, 0x06 has microphone level and phantom in the first pair only, so 0x20 and 0x10
    // are set to give 0x36. A first-pair step off with the second's on (0x08) sends nothing.
    const std::vector<Row> rows = {
        {0x04, {0x2520}, 0x24},          // microphone level follows
        {0x20, {0x2420}, 0x00},          // line level follows
        {0x06, {0x2520, 0x2510}, 0x36},  // and phantom supply
        {0x40, {0x2440}, 0x00},          // +6 dB on in the first pair: on in the second
        {0x48, {0x2540}, 0x48},          // +6 dB off in both: said again
        {0x08, {}, 0x08},                // the second pair's step on stays on
        {0x36, {}, 0x36},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.input));
        Plug();
        Device().micAmpBits = row.input;
        CMicAmp dlg;
        dlg.m_nIndex = 11;
        dlg.m_pLink = &link;
        driver.OnNextModal([&](CDialog& d) {
            Words16 words = Words();
            words.erase(words.begin(), words.begin() + 3);  // the check and the two reads
            EXPECT_EQ(words, row.words);
            EXPECT_EQ(driver.Checked(d, 1082), (row.aligned & 0x04) != 0);
            EXPECT_EQ(driver.Checked(d, 1038), (row.aligned & 0x02) != 0);
            // The +6 dB box is checked while the step bit 0x08 is clear.
            EXPECT_EQ(driver.Checked(d, 1039), (row.aligned & 0x08) == 0);
            d.EndDialog(IDCANCEL);
        });
        dlg.DoModal();
        // The aligned value reaches both the dialog's copy and the unit's register, even though
        // the dialog ends with IDCANCEL.
        EXPECT_EQ(dlg.m_nInputBits, row.aligned);
        EXPECT_EQ(Device().micAmpBits, row.aligned);
    }
}

// With a link that never connected, the dialog starts from and edits the bytes it was given. 0x70
// plus microphone level 0x04 and phantom 0x02 gives 0x76. The output bit 0x20 is still cleared by
// microphone level, and the close box keeps these edits while returning IDCANCEL.
TEST_F(MicAmpTest, WithoutAUnitThePanelsBytesAreShownAndChanged) {
    CMicAmp dlg;
    dlg.m_nIndex = 1;
    dlg.m_nInputBits = 0x70;
    dlg.m_nOutputBits = 0x20;
    dlg.m_pLink = &link;  // never connected
    driver.OnNextModal([&](CDialog& d) {
        EXPECT_EQ(driver.Checked(d, 1081), 1);  // bit 0x04 clear
        EXPECT_EQ(driver.Checked(d, 1038), 0);
        EXPECT_EQ(driver.Checked(d, 1039), 1);  // bit 0x08 clear
        EXPECT_FALSE(driver.Enabled(d, 1038));
        driver.Click(d, 1082);
        driver.Click(d, 1038);
        driver.CloseBox(d);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_nInputBits, 0x76);
    EXPECT_EQ(dlg.m_nOutputBits, 0x00);
}

TEST_F(MicAmpTest, AnIndexThatNamesNoAmplifierSetsNothing) {
    // The indexes below and above the 0 to 15 range, with 200 far outside it.
    for (int index : {-1, 16, 200}) {
        SCOPED_TRACE(index);
        Plug();
        CMicAmp dlg;
        dlg.m_nIndex = index;
        dlg.m_pLink = &link;
        driver.OnNextModal([&](CDialog& d) {
            Words();
            EXPECT_EQ(driver.Title(d), "");
            EXPECT_FALSE(driver.Visible(d, 1038));
            EXPECT_FALSE(driver.Visible(d, 1039));
            EXPECT_EQ(driver.Checked(d, 1081), 0);
            EXPECT_EQ(driver.Checked(d, 1082), 0);
            driver.Click(d, 1082);
            // Neither radio maps to a bit here, so the click sends no word.
            EXPECT_TRUE(Words().empty());
            driver.Click(d, 1);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        // Opening still takes the input bits from the unit, and the click leaves them as read.
        EXPECT_EQ(dlg.m_nInputBits, 0x70);  // as the unit has it
    }
}

TEST_F(MicAmpTest, Screenshots) {
    // Index 3 is an input pair with boxes and index 13 an output amplifier without them. No link
    // is set, so 0x34 (microphone level in both pairs, phantom in the second) is what is drawn.
    for (int index : {3, 13}) {
        CMicAmp dlg;
        dlg.m_nIndex = index;
        dlg.m_nInputBits = 0x34;
        driver.OnNextModal([&](CDialog& d) {
            EXPECT_TRUE(driver.SaveScreenshot(d, ScreenshotPath("145-amplifier-" + std::to_string(index))));
            d.EndDialog(IDOK);
        });
        dlg.DoModal();
    }
}

}  // namespace
}  // namespace kv::test
