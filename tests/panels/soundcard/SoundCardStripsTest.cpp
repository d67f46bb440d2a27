// The sound-card panel's strips against the simulated unit: the word of every strip's volume
// and mute, the outputs that share a channel kept equal without a second word, the amplifier
// dialogs, the block tips and the menu items that follow the unit's hardware.
#include <gtest/gtest.h>

#include "app/SetupRecord.h"
#include "panels/dialogs/CMicAmp.h"
#include "panels/soundcard/SoundCardControls.h"
#include "tests/panels/soundcard/SoundCardPanelRig.h"

namespace kv::test {
namespace {

using Words = std::vector<std::uint16_t>;
namespace sc = soundcard;

std::uint16_t Word(int channel, bool muted, int level) {
    return static_cast<std::uint16_t>(0x5000 | channel << 8 | (muted ? 0x80 : 0) | level);
}

TEST_F(SoundCardPanelTest, EveryStripSendsItsChannelAndOutputsSharingOneMoveTogether) {
    struct Row {
        int strip;
        int channel;
        int partner;  // the strip that follows, -1 for none
    };
    const Row rows[] = {{0, 2, -1}, {1, 3, -1}, {2, 4, -1}, {3, 5, -1}, {4, 6, -1},
                        {5, 7, -1}, {6, 1, 8},  {7, 0, 9},  {8, 1, 6},  {9, 0, 7}};
    Open(529);
    Run([&](CSoundCardDlg& panel, CDialog& d) {
        for (const Row& r : rows) {
            SCOPED_TRACE(r.strip);
            const sc::Strip& s = sc::kStripTable[static_cast<std::size_t>(r.strip)];
            const int level = 3 + r.strip * 2;
            SentWords();
            driver.DragSlider(d, s.slider, level);
            // Every step of the drag is a word of the strip's channel; the release is the last.
            const Words words = SentWords();
            ASSERT_FALSE(words.empty());
            for (std::uint16_t w : words) EXPECT_EQ(w & 0xFF00, 0x5000 | r.channel << 8);
            EXPECT_EQ(words.back(), Word(r.channel, false, level));
            EXPECT_EQ(rig->device->volumes[static_cast<std::size_t>(r.channel)], level);
            if (r.partner >= 0) {
                EXPECT_EQ(driver.SliderPos(d, sc::kStripTable[static_cast<std::size_t>(r.partner)].slider), level);
            }

            ASSERT_TRUE(driver.Click(d, s.muteIcon));
            EXPECT_EQ(SentWords(), (Words{Word(r.channel, true, level)}));
            EXPECT_EQ(driver.Icon(d, s.muteIcon), panel.m_hMutedIcon);
            if (r.partner >= 0) {
                EXPECT_EQ(driver.Icon(d, sc::kStripTable[static_cast<std::size_t>(r.partner)].muteIcon), panel.m_hMutedIcon);
            }
            ASSERT_TRUE(driver.Click(d, s.muteIcon));
            EXPECT_EQ(SentWords(), (Words{Word(r.channel, false, level)}));
            if (r.partner >= 0) {
                EXPECT_EQ(driver.Icon(d, sc::kStripTable[static_cast<std::size_t>(r.partner)].muteIcon), panel.m_hUnmutedIcon);
            }
        }
    });
}

TEST_F(SoundCardPanelTest, TheWordsOfTheUsualCases) {
    Open(528);
    Run([&](CSoundCardDlg& panel, CDialog& d) {
        // Input 3 at 10, unmuted; then its mute icon.
        driver.DragSlider(d, 1045, 10);
        EXPECT_EQ(SentWords().back(), 0x540A);
        ASSERT_TRUE(driver.Click(d, 1041));
        EXPECT_EQ(SentWords(), (Words{0x548A}));
        EXPECT_EQ(driver.Icon(d, 1041), panel.m_hMutedIcon);
        // Output 4 to 7 moves output 2; output 1 to 24 moves output 3.
        driver.DragSlider(d, 1058, 7);
        EXPECT_EQ(SentWords().back(), 0x5007);
        EXPECT_EQ(driver.SliderPos(d, 1054), 7);
        driver.DragSlider(d, 1049, 24);
        EXPECT_EQ(SentWords().back(), 0x5118);
        EXPECT_EQ(driver.SliderPos(d, 1056), 24);
        // Output 2 at 12, unmuted: its mute sends 0x508C and output 4 shows muted too.
        driver.DragSlider(d, 1054, 12);
        EXPECT_EQ(driver.SliderPos(d, 1058), 12);
        SentWords();
        ASSERT_TRUE(driver.Click(d, 1050));
        EXPECT_EQ(SentWords(), (Words{0x508C}));
        EXPECT_EQ(driver.Icon(d, 1057), panel.m_hMutedIcon);
    });
}

TEST_F(SoundCardPanelTest, AmplifierDialogsOpenTheirIndexAndHandBothBytesBack) {
    struct Row {
        int amplifier;  // the picture double-clicked
        UINT command;   // the Setting item
        int index;
    };
    const Row rows[] = {{1109, 32612, 0}, {1081, 32613, 2}, {1085, 32614, 4}, {1113, 32615, 6},
                        {1088, 32616, 9}, {1094, 32617, 8}, {1110, 32700, 14}, {1079, 32701, 15}};
    Open(528);
    rig->device->SetBoard(0, 1);  // SPI memory: the outputs' amplifiers have a settable gain
    Run([&](CSoundCardDlg& panel, CDialog& d) {
        ASSERT_TRUE(panel.m_bOutputAmplifiers);
        for (const Row& r : rows) {
            for (bool byMenu : {false, true}) {
                SCOPED_TRACE(r.index);
                int opened = -1;
                driver.OnNextModal([&](CDialog& dlg) {
                    auto& amp = dynamic_cast<CMicAmp&>(dlg);
                    opened = amp.m_nIndex;
                    EXPECT_EQ(amp.m_pLink, &panel.m_Protocol);
                    amp.m_nInputBits = 0x12;
                    amp.m_nOutputBits = 0x34;
                    dlg.EndDialog(IDCANCEL);
                });
                ASSERT_TRUE(byMenu ? driver.MenuCommand(d, r.command) : driver.DoubleClick(d, r.amplifier));
                EXPECT_EQ(opened, r.index);
                // Taken back after Cancel as after OK.
                EXPECT_EQ(TheSetup().MicAmpBits, 0x12);
                EXPECT_EQ(TheSetup().OutAmpBits, 0x34);
                TheSetup().MicAmpBits = 0;
            }
        }
        // Outputs 3 and 4 have no dialog.
        driver.DoubleClick(d, 1084);
        driver.DoubleClick(d, 1112);
    });
    // Without settable output amplifiers their items are grey and their pictures open nothing.
    Open(528);
    Run([&](CSoundCardDlg& panel, CDialog& d) {
        ASSERT_FALSE(panel.m_bOutputAmplifiers);
        EXPECT_NE(driver.MenuState(d, 32700) & MF_GRAYED, 0u);
        EXPECT_NE(driver.MenuState(d, 32701) & MF_GRAYED, 0u);
        driver.DoubleClick(d, 1110);
        driver.DoubleClick(d, 1079);
    });
}

TEST_F(SoundCardPanelTest, BlockTipsFollowTheConnectorsAndTheOutputAmplifiers) {
    struct Row {
        std::uint16_t algorithm;
        bool extensionBox;
        bool outputAmplifiers;
        int control;
        std::vector<std::string> lines;
    };
    const std::string gain = "    Double-click to set amplifier gain";
    const std::vector<Row> rows = {
        {528, false, false, 1088, {"Audio In 5 Amplifier :", gain, "    Amplifier input is connected to J1 pin 6"}},
        {528, false, false, 1094, {"Audio In 6 Amplifier :", gain, "    Amplifier input is connected to J1 pin 5"}},
        {528, true, false, 1109,
         {"Audio In 1 Amplifier :", gain, "    Amplifier input is connected to In 1-Tip and to RJ45 pin 1"}},
        {528, true, false, 1094, {"Audio In 6 Amplifier :", gain, "    Amplifier input is connected to RJ45 pin 6"}},
        {528, false, true, 1110, {"Audio Out 1 Amplifier :", gain, "    Amplifier output is connected to J1 pin 1"}},
        {528, false, false, 1110, {"Audio Out 1 Amplifier :", "    Amplifier output is connected to J1 pin 1"}},
        // Outputs 3 and 4 never offer the double-click.
        {528, true, true, 1112, {"Audio Out 4 Amplifier :", "    Amplifier output is connected to Out 2-Ring"}},
        {528, false, true, 1084, {"Audio Out 3 Amplifier :", "    Amplifier output is connected to J1 pin 3"}},
        {526, false, false, 1081, {"Audio In 2 Amplifier :", gain, "    Amplifier input is connected to J1 pin 2"}},
        // Strips the panel does not have get no tip.
        {526, false, false, 1085, {}},
        {526, false, true, 1084, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.control);
        Open(r.algorithm);
        rig->device->SetConnectorInfo(!r.extensionBox);
        rig->device->SetBoard(0, r.outputAmplifiers ? 1 : 0);
        Run([&](CSoundCardDlg&, CDialog& d) { EXPECT_EQ(driver.ToolTipLines(d, r.control), r.lines); });
    }
    // Two channels: the items of inputs 3 to 6 are grey.
    Open(526);
    Run([&](CSoundCardDlg&, CDialog& d) {
        for (UINT command : {32612u, 32613u}) EXPECT_EQ(driver.MenuState(d, command) & MF_GRAYED, 0u) << command;
        for (UINT command : {32614u, 32615u, 32616u, 32617u}) EXPECT_NE(driver.MenuState(d, command) & MF_GRAYED, 0u) << command;
        EXPECT_EQ(driver.ToolTipLines(d, 1043), (std::vector<std::string>{"Input 1 Volume"}));
        EXPECT_EQ(driver.ToolTipLines(d, 1050), (std::vector<std::string>{"Output 2 Mute"}));
    });
}

}  // namespace
}  // namespace kv::test
