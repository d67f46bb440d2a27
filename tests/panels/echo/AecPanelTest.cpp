// The echo-canceller panel's diagram against the simulated unit: the words and PC-line calls of
// its volumes, mutes and block boxes, what the unit holds afterwards, and the mends to the
// channel-2 rows.
#include <gtest/gtest.h>

#include "app/SetupRecord.h"
#include "panels/echo/AecControls.h"
#include "panels/diagram/SetupSwitches.h"
#include "tests/panels/echo/AecPanelRig.h"

namespace kv::test {
namespace {

using Words = std::vector<std::uint16_t>;
namespace sw = setup_switch;

// The last `n` words of a list (a drag sends every step; the release is what stays).
Words Last(const Words& words, std::size_t n) {
    return words.size() < n ? words : Words(words.end() - static_cast<std::ptrdiff_t>(n), words.end());
}

TEST_F(AecPanelTest, OneChannelUnitRowsDriveBothChannelsAndThePcLines) {
    PlugWith(514, 1);
    Run([&](CAECDlg&, CDialog& d) {
        SentWords();
        driver.DragSlider(d, aec::kUsbToSpeakerVolume, 12);
        EXPECT_EQ(Last(SentWords(), 2), (Words{0x510C, 0x500C}));
        EXPECT_EQ(PcPlaybackVolume(), 32767u);
        EXPECT_EQ(UnitVolume(1), 0x0C);
        EXPECT_EQ(UnitVolume(0), 0x0C);

        // A mute click sends the level with the mute bit and mutes the PC line, not its volume.
        ASSERT_TRUE(driver.Click(d, aec::kUsbToSpeakerMute));
        EXPECT_EQ(SentWords(), (Words{0x518C, 0x508C}));
        EXPECT_TRUE(PcPlaybackMuted());
        EXPECT_EQ(PcPlaybackVolume(), 32767u);
        ASSERT_TRUE(driver.Click(d, aec::kUsbToSpeakerMute));
        EXPECT_EQ(SentWords(), (Words{0x510C, 0x500C}));
        EXPECT_FALSE(PcPlaybackMuted());

        ASSERT_TRUE(driver.Click(d, aec::kMicrophoneToUsbMute));
        SentWords();
        driver.DragSlider(d, aec::kMicrophoneToUsbVolume, 0);
        EXPECT_EQ(Last(SentWords(), 2), (Words{0x5398, 0x5798}));
        EXPECT_EQ(PcRecordVolume(), 65535u);
        EXPECT_TRUE(PcRecordMuted());

        // The speaker: top, bottom, muted at 6. No PC line.
        driver.DragSlider(d, aec::kSpeakerVolume, 0);
        EXPECT_EQ(Last(SentWords(), 1), (Words{0x5218}));
        driver.DragSlider(d, aec::kSpeakerVolume, 24);
        EXPECT_EQ(Last(SentWords(), 1), (Words{0x5200}));
        ASSERT_TRUE(driver.Click(d, aec::kSpeakerMute));
        driver.DragSlider(d, aec::kSpeakerVolume, 6);
        EXPECT_EQ(Last(SentWords(), 1), (Words{0x5292}));
        EXPECT_EQ(UnitVolume(2), 0x92);
        EXPECT_EQ(PcPlaybackVolume(), 32767u);
    });
}

TEST_F(AecPanelTest, SecondChannelRowsDriveItsChannels) {
    PlugWith(516, 2);
    Run([&](CAECDlg& panel, CDialog& d) {
        ASSERT_TRUE(driver.SelectComboItem(d, aec::kChannelCombo, 1));
        EXPECT_EQ(panel.m_nSelectedChannel, 2);
        ASSERT_TRUE(driver.Click(d, aec::kMicrophoneToUsbMute));
        SentWords();
        driver.DragSlider(d, aec::kMicrophoneToUsbVolume, 0);
        EXPECT_EQ(Last(SentWords(), 1), (Words{0x5798}));
        EXPECT_EQ(PcRecordVolume(), 65535u);
        EXPECT_EQ(UnitVolume(3), 0x00);
        driver.DragSlider(d, aec::kSpeakerVolume, 0);
        EXPECT_EQ(Last(SentWords(), 1), (Words{0x5518}));
        EXPECT_EQ(UnitVolume(5), 0x18);
    });
}

// Box, flags set before, its new state → words, the AGC box afterwards, the DRC flag, and the
// unit's blocks.
TEST_F(AecPanelTest, BlockBoxesSwitchTheirBlocks) {
    struct Case {
        const char* name;
        int box;
        std::vector<int> flags;
        bool agcBoxBefore;
        bool agcBoxEnabledBefore;
        bool newState;
        Words words;
        bool agcBoxChecked;
        bool agcBoxEnabled;
        bool drcFlag;
    } cases[] = {
        {"speaker NR on", aec::kSpeakerNrCheck, {}, true, true, true, {0x8411}, true, true, false},
        {"speaker NR off", aec::kSpeakerNrCheck, {}, true, true, false, {0x8611}, true, true, false},
        {"speaker colour filter on", aec::kSpeakerColorFilterCheck, {}, true, true, true, {0x8417}, true, true, false},
        {"microphone colour filter off", aec::kMicrophoneColorFilterCheck, {}, true, true, false, {0x8619}, true, true,
         false},
        {"echo canceller on, plain", aec::kEchoCancellerCheck, {}, true, true, true, {0x8401, 0x8402}, true, true, false},
        {"echo canceller on, aggressive, NLP", aec::kEchoCancellerCheck, {sw::kAggressive, sw::kNonLinear}, true, true,
         true, {0x8401, 0x8408, 0x8407, 0x8402}, true, true, false},
        {"echo canceller off", aec::kEchoCancellerCheck, {sw::kAggressive}, true, true, false,
         {0x0636, 0x8602, 0x8608, 0x8607}, true, true, false},
        {"microphone NR off, AGC type, de-reverberation", aec::kMicrophoneNrCheck, {sw::kAgc, sw::kDereverb}, true, true,
         false, {0x8610, 0x8612, 0x8415}, false, false, false},
        {"microphone NR off, DRC type", aec::kMicrophoneNrCheck, {sw::kDrc}, true, true, false, {0x8610}, true, true,
         true},
        {"microphone NR on", aec::kMicrophoneNrCheck, {sw::kDereverb}, false, false, true, {0x8410, 0x8412}, false, true,
         false},
        {"AGC on, AGC type", aec::kAgcCheck, {sw::kAgc}, false, true, true, {0x8615}, true, true, false},
        {"AGC off, AGC type", aec::kAgcCheck, {sw::kAgc}, true, true, false, {0x8415}, false, true, false},
        {"AGC on, no type", aec::kAgcCheck, {}, false, true, true, {0x860E}, true, true, true},
        {"AGC off, DRC type", aec::kAgcCheck, {sw::kDrc}, true, true, false, {0x840E}, false, true, true},
    };
    PlugWith(514, 1);
    Run([&](CAECDlg& panel, CDialog& d) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            panel.m_bSwitch = {};
            for (int flag : c.flags) panel.m_bSwitch[static_cast<std::size_t>(flag)] = true;
            panel.CheckDlgButton(aec::kMicrophoneNrCheck, BST_CHECKED);
            panel.CheckDlgButton(aec::kAgcCheck, c.agcBoxBefore ? BST_CHECKED : BST_UNCHECKED);
            panel.GetDlgItem(aec::kAgcCheck)->EnableWindow(c.agcBoxEnabledBefore ? TRUE : FALSE);
            panel.CheckDlgButton(c.box, c.newState ? BST_UNCHECKED : BST_CHECKED);
            const int restarts = rig->device->hotRestarts;
            const int blocksBefore = rig->device->BlocksOn();
            // A box of one block word: how the unit's count of blocks on (its load model's) moves.
            int blockChange = 0;
            if (c.words.size() == 1) {
                const bool on = c.words[0] >> 8 == 0x84;
                if (rig->device->SwitchOn(c.words[0] & 0xFF) != on) blockChange = on ? 1 : -1;
            }
            SentWords();
            ASSERT_TRUE(driver.Click(d, c.box));
            EXPECT_EQ(driver.Checked(d, c.box), c.newState ? BST_CHECKED : BST_UNCHECKED);
            EXPECT_EQ(SentWords(), c.words);
            EXPECT_EQ(driver.Checked(d, aec::kAgcCheck) == BST_CHECKED, c.agcBoxChecked);
            EXPECT_EQ(driver.Enabled(d, aec::kAgcCheck), c.agcBoxEnabled);
            EXPECT_EQ(panel.m_bSwitch[sw::kDrc], c.drcFlag);
            // What the unit holds now: every block a word named is in the state the word asked.
            for (std::uint16_t w : c.words) {
                const int high = w >> 8;
                if (high == 0x84 || high == 0x86) {
                    EXPECT_EQ(rig->device->SwitchOn(w & 0xFF), high == 0x84) << std::hex << w;
                }
            }
            EXPECT_EQ(rig->device->hotRestarts - restarts, c.words.front() == 0x0636 ? 1 : 0);
            if (c.words.size() == 1) {
                EXPECT_EQ(rig->device->BlocksOn(), blocksBefore + blockChange);
            }
        }
        // The colour filters keep their flags, the echo canceller's name follows its box.
        EXPECT_FALSE(panel.m_bSwitch[sw::kMicrophoneColorFilter]);
        panel.CheckDlgButton(aec::kSpeakerColorFilterCheck, BST_UNCHECKED);
        driver.Click(d, aec::kSpeakerColorFilterCheck);
        EXPECT_TRUE(panel.m_bSwitch[sw::kSpeakerColorFilter]);
        EXPECT_FALSE(driver.Enabled(d, aec::kEchoCancellerBlock));
    });
}

TEST_F(AecPanelTest, BlockNamesGreyWhileTheirBlockIsOffAndStillOpenTheirDialogs) {
    PlugWith(514, 1);
    Run([&](CAECDlg& panel, CDialog& d) {
        panel.CheckDlgButton(aec::kSpeakerNrCheck, BST_CHECKED);
        driver.Click(d, aec::kSpeakerNrCheck);
        auto* name = dynamic_cast<CStatic*>(panel.GetDlgItem(aec::kSpeakerNrBlock));
        EXPECT_TRUE(name->IsGreyText());
        EXPECT_TRUE(driver.Enabled(d, aec::kSpeakerNrBlock));
        driver.Click(d, aec::kSpeakerNrCheck);
        EXPECT_FALSE(name->IsGreyText());
        // The AGC's name follows both its box and the noise reducer it leans on.
        panel.CheckDlgButton(aec::kAgcCheck, BST_CHECKED);
        panel.CheckDlgButton(aec::kMicrophoneNrCheck, BST_CHECKED);
        driver.Click(d, aec::kMicrophoneNrCheck);
        EXPECT_FALSE(driver.Enabled(d, aec::kAgcBlock));
        EXPECT_FALSE(driver.Enabled(d, aec::kMicrophoneNrBlock));
        driver.Click(d, aec::kMicrophoneNrCheck);
        EXPECT_TRUE(driver.Enabled(d, aec::kAgcBlock));
    });
}

}  // namespace
}  // namespace kv::test
