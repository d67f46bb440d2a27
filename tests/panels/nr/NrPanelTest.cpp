// The noise-reduction panel's diagram against the simulated unit: the words of its volumes and
// mutes, the noise reducers' levels and the colour filter, "Use USB Audio", and the block
// dialogs its amplifiers, blocks and Setting items open.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "app/SetupRecord.h"
#include "app/ColorFilterPresets.h"
#include "panels/nr/NrControls.h"
#include "panels/nr/NrLayout.h"
#include "panels/nr/NrLevels.h"
#include "panels/nr/NrRows.h"
#include "panels/nr/NrTips.h"
#include "panels/diagram/SetupSwitches.h"
#include "tests/panels/nr/NrPanelRig.h"

namespace kv::test {
namespace {

using Words = std::vector<std::uint16_t>;

// Keeps the last n words, or all of them when there are fewer: three words with n = 1 give the
// third one alone.
Words Last(const Words& words, std::size_t n) {
    return words.size() < n ? words : Words(words.end() - static_cast<std::ptrdiff_t>(n), words.end());
}

// Each row drags a volume slider, then toggles its mute twice; the word sent is 0x5000 with the
// channel in bits 8 to 11 and the position in the low byte.
TEST_F(NrPanelTest, EachVolumeRowSendsItsChannelAtTheSlidersPositionAndItsMuteToggles) {
    struct Row {
        int slider, muteIcon, channel, position;
    } rows[] = {
        {nr::kUsbRightToOutput2Volume, nr::kUsbRightToOutput2Mute, 0, 3},
        {nr::kUsbLeftToOutput1Volume, nr::kUsbLeftToOutput1Mute, 1, 24},
        {nr::kInput1Volume, nr::kInput1Mute, 2, 10},
        {nr::kInput1ToUsbLeftVolume, nr::kInput1ToUsbLeftMute, 3, 0},
        {nr::kInput2Volume, nr::kInput2Mute, 4, 7},
        {nr::kInput3Volume, nr::kInput3Mute, 5, 12},
        {nr::kInput4Volume, nr::kInput4Mute, 6, 1},
        {nr::kInput2ToUsbRightVolume, nr::kInput2ToUsbRightMute, 7, 20},
    };
    // With algorithm 513 and all volumes zero, no channel has bit 7 set.
    PlugWith(513);  // every channel unmuted: the USB paths are shown
    Run([&](CNRDlg& panel, CDialog& d) {
        for (const Row& r : rows) {
            SCOPED_TRACE(r.slider);
            // Input 1's row: channel 2, position 10 gives 0x520A; muted, 0x528A.
            const auto word = static_cast<std::uint16_t>(0x5000 | r.channel << 8 | r.position);
            // Reading the traffic empties it, so what follows counts only this row's words.
            SentWords();
            driver.DragSlider(d, r.slider, r.position);
            // A drag can send words for the positions it passes through, so only the final word is
            // checked.
            EXPECT_EQ(Last(SentWords(), 1), Words{word});
            EXPECT_EQ(UnitVolume(r.channel), r.position);
            // Muted: the same level with bit 7, then without again.
            ASSERT_TRUE(driver.Click(d, r.muteIcon));
            // A mute click sends exactly one word, the same level with 0x80 added.
            EXPECT_EQ(SentWords(), Words{static_cast<std::uint16_t>(word | 0x80)});
            EXPECT_EQ(driver.Icon(d, r.muteIcon), panel.m_hMutedIcon);
            ASSERT_TRUE(driver.Click(d, r.muteIcon));
            EXPECT_EQ(SentWords(), Words{word});
            EXPECT_EQ(driver.Icon(d, r.muteIcon), panel.m_hUnmutedIcon);
        }
        // The record takes each row's byte from its own channel.
        panel.StoreControlsToSetup();
        // The record's Volumes are indexed by channel, not by row order, so a mix-up between rows
        // would show here.
        for (const Row& r : rows) EXPECT_EQ(TheSetup().Volumes[static_cast<std::size_t>(r.channel)], r.position);
    });
}

// Clearing a box and clicking it sends one page 2 request for the channel's parameter and no
// command words; a second click sends the off level but leaves the record's level as it was.
TEST_F(NrPanelTest, NoiseReducerBoxesSendTheChannelsLevelAndKeepItInTheRecord) {
    struct Row {
        int channel;
        int parameter;
        // When this is kLevelOff, the check sends 6553 instead; any other value is sent as it
        // stands.
        std::uint16_t recordBefore;  // the channel's level in the record while its box is clear
        std::uint16_t sentOnCheck;
    } rows[] = {
        {1, 6, nr::kLevelOff, 6553},
        {2, 11, 3276, 3276},
        {3, 16, nr::kLevelOff, 6553},
        {4, 21, 13106, 13106},
    };
    PlugWith(513);
    Run([&](CNRDlg& panel, CDialog& d) {
        for (const Row& r : rows) {
            SCOPED_TRACE(r.channel);
            const int box = nr::Channel(r.channel).nrCheck;
            std::uint16_t& level = TheSetup().ChannelNRLevel[static_cast<std::size_t>(r.channel - 1)];
            // The level is a reference into the record, so the assertions below see what the panel
            // wrote there.
            level = r.recordBefore;
            // The box is cleared directly so that the click that follows turns it on.
            panel.CheckDlgButton(box, BST_UNCHECKED);
            // Drains earlier traffic so the next read holds only what the click sent.
            Sent();
            ASSERT_TRUE(driver.Click(d, box));
            Traffic t = Sent();
            EXPECT_TRUE(t.words.empty());
            ASSERT_EQ(t.levelRequests.size(), 1u);
            // Byte 4 of the request is the parameter number: 6, 11, 16 and 21 for channels 1 to 4.
            EXPECT_EQ(t.levelRequests[0][4], r.parameter);
            EXPECT_EQ(UnitLevel(r.parameter), std::vector<std::uint16_t>{r.sentOnCheck});
            // After the check the record holds what was sent, so an off level in it has become
            // 6553.
            EXPECT_EQ(level, r.sentOnCheck);
            EXPECT_FALSE(dynamic_cast<CStatic*>(panel.GetDlgItem(nr::Channel(r.channel).nrBlock))->IsGreyText());
            // Off: 32767 to the unit, the record keeps the level for the next check.
            ASSERT_TRUE(driver.Click(d, box));
            t = Sent();
            ASSERT_EQ(t.levelRequests.size(), 1u);
            EXPECT_EQ(UnitLevel(r.parameter), std::vector<std::uint16_t>{nr::kLevelOff});
            // Unchecking does not touch the record: the level stays for the next check.
            EXPECT_EQ(level, r.sentOnCheck);
            EXPECT_TRUE(dynamic_cast<CStatic*>(panel.GetDlgItem(nr::Channel(r.channel).nrBlock))->IsGreyText());
        }
        // The other channels' levels were not touched by any of it.
        panel.StoreControlsToSetup();
        // Every box ends clear, so storing the controls writes kLevelOff for all four channels,
        // whatever levels the record kept while the panel was open.
        EXPECT_EQ(TheSetup().ChannelNRLevel, (std::array<std::uint16_t, 4>{nr::kLevelOff, nr::kLevelOff,
                                                                          nr::kLevelOff, nr::kLevelOff}));
    });
}

// At protocol level 12 a check sends neither words nor requests; the record alone moves to
// kLevelOn.
TEST_F(NrPanelTest, BelowProtocolLevelThirteenTheBoxesSendNothing) {
    PlugWith(512, {}, 12);
    Run([&](CNRDlg& panel, CDialog& d) {
        TheSetup().ChannelNRLevel[1] = nr::kLevelOff;
        panel.CheckDlgButton(nr::kChannel2NrCheck, BST_UNCHECKED);
        Sent();
        ASSERT_TRUE(driver.Click(d, nr::kChannel2NrCheck));
        const Traffic t = Sent();
        EXPECT_TRUE(t.levelRequests.empty());
        EXPECT_TRUE(t.words.empty());
        EXPECT_EQ(TheSetup().ChannelNRLevel[1], nr::kLevelOn);
    });
}

// Checking the box sends 0x8419 and unchecking sends 0x8619; the unit then reports switch 0x19 on
// and then off.
TEST_F(NrPanelTest, ColorFilterBoxSwitchesTheMicrophoneColorFilter) {
    PlugWith(513);
    Run([&](CNRDlg& panel, CDialog& d) {
        panel.CheckDlgButton(nr::kColorFilterCheck, BST_UNCHECKED);
        SentWords();
        ASSERT_TRUE(driver.Click(d, nr::kColorFilterCheck));
        EXPECT_EQ(SentWords(), Words{0x8419});
        EXPECT_TRUE(rig->device->SwitchOn(0x19));
        ASSERT_TRUE(driver.Click(d, nr::kColorFilterCheck));
        EXPECT_EQ(SentWords(), Words{0x8619});
        EXPECT_FALSE(rig->device->SwitchOn(0x19));
        // The block under the box is greyed once the filter is off.
        EXPECT_TRUE(dynamic_cast<CStatic*>(panel.GetDlgItem(nr::kColorFilterBlock))->IsGreyText());
        panel.StoreControlsToSetup();
        // Storing the controls copies the box's final clear state into the switch.
        EXPECT_EQ(TheSetup().Switches[setup_switch::kMicrophoneColorFilter], 0);
    });
}

// Turning "Use USB Audio" off mutes the four USB channels by resending each one's level with bit 7
// set; turning it back on resends the same levels with bit 7 clear.
TEST_F(NrPanelTest, UseUsbAudioShowsThePathsWithTheirTipsAndMutesOrUnmutesAllFour) {
    // Levels 1 (USB right in), 2 (USB left in), 3 (to USB left), 7 (to USB right); all unmuted.
    PlugWith(512, {0x01, 0x02, 0x05, 0x03, 0x05, 0x00, 0x00, 0x07});
    Run([&](CNRDlg& panel, CDialog& d) {
        auto expectLayout = [&](bool usb) {
            std::map<int, bool> expected;
            // Controls that follow a USB path control are shown and hidden with it, so they join
            // the expected map too.
            for (int id : nr::UsbPathIds()) expected[id] = usb;
            for (const DrawingFollower& f : nr::DrawingFollowers()) {
                // A follower counts only when its leader is already in the map; a follower of a
                // follower is reached only if DrawingFollowers lists the leader first.
                if (expected.count(f.leader) != 0) expected[f.id] = usb;
            }
            for (const auto& [id, shown] : expected) EXPECT_EQ(driver.Visible(d, id), shown) << "control " << id;
            for (int mute : nr::UsbMutes()) EXPECT_EQ(driver.Icon(d, mute) == panel.m_hMutedIcon, !usb) << mute;
            // The eight tips of the USB sliders and mute icons, one line each, or none.
            for (const ControlTip& tip : nr::UsbPathTips(true)) {
                // A missing tip is compared as no lines at all.
                const std::vector<std::string> none;
                EXPECT_EQ(panel.m_ToolTip.ToolTipLines(tip.id).value_or(none),
                          usb ? std::vector<std::string>{tip.line1} : none)
                    << tip.id;
            }
        };
        EXPECT_EQ(driver.Checked(d, nr::kUseUsbAudio), BST_CHECKED);
        expectLayout(true);
        EXPECT_EQ(driver.ToolTipLines(d, nr::kInput1ToUsbLeftVolume),
                  std::vector<std::string>{"Volume for channel 1 sent to USB Left"});
        EXPECT_EQ(nr::UsbPathTips(true).size(), 8u);
        SentWords();
        ASSERT_TRUE(driver.Click(d, nr::kUseUsbAudio));
        // Channel 1 holds 0x02, so muting it gives 0x5182; then channels 0, 3 and 7 follow in that
        // order.
        EXPECT_EQ(SentWords(), (Words{0x5182, 0x5081, 0x5383, 0x5787}));
        expectLayout(false);
        EXPECT_TRUE(driver.ToolTipLines(d, nr::kUsbRightToOutput2Volume).empty());
        ASSERT_TRUE(driver.Click(d, nr::kUseUsbAudio));
        // Unmuting sends the same four words without 0x80, in the same order.
        EXPECT_EQ(SentWords(), (Words{0x5102, 0x5001, 0x5303, 0x5707}));
        expectLayout(true);
        EXPECT_EQ(driver.ToolTipLines(d, nr::kUsbRightToOutput2Mute),
                  std::vector<std::string>{"Mute signal from USB right channel to output 2"});
        // The unit's stored byte for channel 7 is 0x07 again, bit 7 clear.
        EXPECT_EQ(UnitVolume(7), 0x07);
    });
}

// Every amplifier picture and its Setting item open the amplifier dialog of their index; the
// bytes the dialog ends with go into the record.
TEST_F(NrPanelTest, AmplifierPicturesAndTheirItemsOpenTheirAmplifiersDialog) {
    struct Row {
        int picture;
        unsigned item;
        const char* title;
    } rows[] = {
        {nr::kInput1Amplifier, nr::ID_INPUT1_AMPLIFIER, "Input 1 Amplifier Setting"},
        {nr::kInput2Amplifier, nr::ID_INPUT2_AMPLIFIER, "Input 2 Amplifier Setting"},
        {nr::kInput3Amplifier, nr::ID_INPUT3_AMPLIFIER, "Input 3 Amplifier Gain Setting"},
        {nr::kInput4Amplifier, nr::ID_INPUT4_AMPLIFIER, "Input 4 Amplifier Gain Setting"},
        {nr::kOutput1Amplifier, nr::ID_OUTPUT1_AMPLIFIER, "Output 1 Amplifier Gain Setting"},
        {nr::kOutput2Amplifier, nr::ID_OUTPUT2_AMPLIFIER, "Output 2 Amplifier Gain Setting"},
    };
    PlugWith(513);
    rig->device->SetBoard(1, 1);  // SPI memory: the outputs have a settable gain
    Run([&](CNRDlg& panel, CDialog& d) {
        ASSERT_TRUE(panel.m_bOutputAmplifiers);
        for (const Row& r : rows) {
            // Each amplifier is opened twice, first by double-click and then by its menu item, and
            // both must reach the same dialog.
            for (bool byMenu : {false, true}) {
                SCOPED_TRACE(std::string(r.title) + (byMenu ? " by menu" : " by double-click"));
                std::string title;
                // The handler runs inside the modal loop that the click or menu command starts, so
                // the title has been captured by the time that call returns.
                driver.OnNextModal([&](CDialog& amp) {
                    title = driver.Title(amp);
                    driver.Click(amp, 1082);  // microphone (or output) level
                    // Even a cancelled dialog leaves the record holding the unit's amplifier
                    // bytes, as the checks below expect.
                    amp.EndDialog(IDCANCEL);
                });
                ASSERT_TRUE(byMenu ? driver.MenuCommand(d, r.item) : driver.DoubleClick(d, r.picture));
                EXPECT_EQ(title, r.title);
                EXPECT_EQ(TheSetup().MicAmpBits, rig->device->micAmpBits);
                EXPECT_EQ(TheSetup().OutAmpBits, rig->device->outAmpBits);
            }
        }
    });
}

TEST_F(NrPanelTest, OutputAmplifiersOpenNothingWithoutSettableGainAndOutputsThreeAndFourNever) {
    PlugWith(513);
    rig->device->SetBoard(1, 1);
    Run([&](CNRDlg& panel, CDialog& d) {
        // The number of dialogs started so far; any later growth would mean a double-click opened
        // something.
        const std::size_t started = driver.Started().size();
        for (int picture : {nr::kOutput3Amplifier, nr::kOutput4Amplifier}) driver.DoubleClick(d, picture);
        EXPECT_EQ(driver.Started().size(), started);

        panel.m_bOutputAmplifiers = false;
        // The tips are rebuilt after the flag changes, so the output amplifiers lose their gain
        // line.
        panel.SetBlockToolTips();
        EXPECT_FALSE(driver.MenuCommand(d, nr::ID_OUTPUT1_AMPLIFIER));
        EXPECT_FALSE(driver.MenuCommand(d, nr::ID_OUTPUT2_AMPLIFIER));
        for (int picture : {nr::kOutput1Amplifier, nr::kOutput2Amplifier}) driver.DoubleClick(d, picture);
        EXPECT_EQ(driver.Started().size(), started);
        // Two lines: no gain line.
        EXPECT_EQ(driver.ToolTipLines(d, nr::kOutput2Amplifier).size(), 2u);
        EXPECT_EQ(driver.ToolTipLines(d, nr::kInput2Amplifier).size(), 3u);
    });
}

// The noise-reduction dialog, opened by double-click or by menu, sends the new level itself; the
// panel only stores it and checks the box, sending nothing of its own.
TEST_F(NrPanelTest, NoiseReductionDialogsStoreAChangedLevelAndCheckTheBoxWithNothingSent) {
    struct Row {
        int channel;
        int parameter;
        bool byMenu;
    } rows[] = {{1, 6, false}, {2, 11, true}, {3, 16, false}, {4, 21, true}};
    PlugWith(513);
    Run([&](CNRDlg& panel, CDialog& d) {
        for (const Row& r : rows) {
            SCOPED_TRACE(r.channel);
            const nr::ChannelControls& c = nr::Channel(r.channel);
            std::uint16_t& level = TheSetup().ChannelNRLevel[static_cast<std::size_t>(r.channel - 1)];
            // 13106 is set beforehand, so that a dialog closed without a choice can be seen
            // leaving it unchanged.
            level = 13106;
            panel.CheckDlgButton(c.nrCheck, BST_UNCHECKED);
            // Closed without a choice: nothing changes.
            driver.OnNextModal([&](CDialog& nrProp) { nrProp.EndDialog(IDOK); });
            const unsigned items[] = {nr::ID_CHANNEL1_NR_PROPERTIES, nr::ID_CHANNEL2_NR_PROPERTIES,
                                      nr::ID_CHANNEL3_NR_PROPERTIES, nr::ID_CHANNEL4_NR_PROPERTIES};
            auto open = [&] {
                return r.byMenu ? driver.MenuCommand(d, items[r.channel - 1]) : driver.DoubleClick(d, c.nrBlock);
            };
            ASSERT_TRUE(open());
            EXPECT_EQ(driver.Checked(d, c.nrCheck), BST_UNCHECKED);
            EXPECT_EQ(level, 13106);
            // High chosen: the dialog sends it, the panel only keeps it and shows the reducer on.
            std::string group;
            // Control 1125 is High, which ends in 3276 both in the record and on the unit.
            driver.OnNextModal([&](CDialog& nrProp) {
                group = driver.Text(nrProp, 1220);
                driver.Click(nrProp, 1125);
                nrProp.EndDialog(IDOK);
            });
            Sent();
            ASSERT_TRUE(open());
            EXPECT_EQ(group, "Channel " + std::to_string(r.channel) + " Noise Reduction Level");
            const Traffic t = Sent();
            ASSERT_EQ(t.levelRequests.size(), 1u);
            EXPECT_EQ(t.levelRequests[0][4], r.parameter);
            // The level changed from 13106 to 3276, and the page 2 request above is the dialog's
            // only traffic.
            EXPECT_EQ(level, 3276);
            EXPECT_EQ(UnitLevel(r.parameter), std::vector<std::uint16_t>{3276});
            EXPECT_EQ(driver.Checked(d, c.nrCheck), BST_CHECKED);
            EXPECT_FALSE(dynamic_cast<CStatic*>(panel.GetDlgItem(c.nrBlock))->IsGreyText());
        }
    });
}

// Choosing the level the record already holds still sends it and turns the box on, even though
// nothing changed.
TEST_F(NrPanelTest, ALevelChosenAgainAsItWasStillRunsTheReducerAndChecksItsBox) {
    PlugWith(512);
    Run([&](CNRDlg& panel, CDialog& d) {
        // The box is off; the record remembers Medium from before.
        TheSetup().ChannelNRLevel[1] = 6553;
        panel.CheckDlgButton(nr::kChannel2NrCheck, BST_UNCHECKED);
        driver.OnNextModal([&](CDialog& nrProp) {
            EXPECT_EQ(driver.Checked(nrProp, 1124), BST_CHECKED);
            driver.Click(nrProp, 1124);
            nrProp.EndDialog(IDOK);
        });
        ASSERT_TRUE(driver.DoubleClick(d, nr::kChannel2NrBlock));
        // The unit holds 6553 even though the record held it before the dialog opened.
        EXPECT_EQ(UnitLevel(11), std::vector<std::uint16_t>{6553});
        EXPECT_EQ(driver.Checked(d, nr::kChannel2NrCheck), BST_CHECKED);
    });
}

// Choosing de-reverberation in the dialog turns the unit's switch on and sets it in the record, so
// a later Save, which writes the whole record, keeps it on.
TEST_F(NrPanelTest, DeReverberationChosenInTheDialogStaysWhenTheSetupIsSavedToTheUnit) {
    PlugWith(513);
    // The switch starts off, so the dialog's checkbox opens clear.
    rig->device->SetSwitch(setup_switch::kDereverb, false);
    Run([&](CNRDlg&, CDialog& d) {
        driver.OnNextModal([&](CDialog& nrProp) {
            EXPECT_EQ(driver.Checked(nrProp, 1162), BST_UNCHECKED);
            driver.Click(nrProp, 1162);
            nrProp.EndDialog(IDOK);
        });
        ASSERT_TRUE(driver.DoubleClick(d, nr::kChannel1NrBlock));
        EXPECT_TRUE(rig->device->SwitchOn(setup_switch::kDereverb));
        EXPECT_EQ(TheSetup().Switches[setup_switch::kDereverb], 1);
        // Save writes the whole record to the unit: the reducer's choice must survive it.
        prompts_.QueueButton(IDOK);
        ASSERT_TRUE(driver.Click(d, kSaveButton));
        EXPECT_TRUE(rig->device->SwitchOn(setup_switch::kDereverb));
    });
}

TEST_F(NrPanelTest, ALevelChosenOnAnOlderUnitStaysWhenTheSetupIsSavedToTheUnit) {
    // Below protocol level 13 the level is bits 0x20 (Medium) and 0x40 (High) of the output
    // register, which Save writes whole from the record.
    PlugWith(513, {}, 12);
    // Bits clear: the dialog opens on Low.
    rig->device->outAmpBits = 0x00;
    Run([&](CNRDlg&, CDialog& d) {
        ASSERT_EQ(TheSetup().OutAmpBits, 0x00);
        driver.OnNextModal([&](CDialog& nrProp) {
            EXPECT_EQ(driver.Checked(nrProp, 1123), BST_CHECKED);  // Low
            driver.Click(nrProp, 1125);                            // High
            driver.Click(nrProp, IDOK);
        });
        ASSERT_TRUE(driver.MenuCommand(d, nr::ID_CHANNEL1_NR_PROPERTIES));
        // High sets 0x40 in the output register, both on the unit and in the record.
        EXPECT_EQ(rig->device->outAmpBits, 0x40);
        EXPECT_EQ(TheSetup().OutAmpBits, 0x40);
        prompts_.QueueButton(IDOK);
        ASSERT_TRUE(driver.Click(d, kSaveButton));
        EXPECT_EQ(rig->device->outAmpBits, 0x40);
        EXPECT_EQ(TheSetup().OutAmpBits, 0x40);
        // The setup stored in the unit carries it too.
        rig->device->PowerCycle();
        EXPECT_EQ(rig->device->outAmpBits, 0x40);
    });
}

// The colour filter block is disabled while its dialog is open and enabled again once it closes;
// the length chosen reaches the record, and the box is back above the block.
TEST_F(NrPanelTest, ColorFilterDialogGreysTheBlockWhileOpenAndTheLengthComesBack) {
    PlugWith(513);
    Run([&](CNRDlg&, CDialog& d) {
        bool blockEnabled = true;
        driver.OnNextModal([&](CDialog& filters) {
            // Read from the panel, not the filter dialog, while the modal is still open.
            blockEnabled = driver.Enabled(d, nr::kColorFilterBlock);
            driver.Click(filters, 1000);
            driver.Click(filters, IDOK);
        });
        ASSERT_TRUE(driver.MenuCommand(d, nr::ID_COLOR_FILTER_PROPERTIES));
        EXPECT_FALSE(blockEnabled);
        EXPECT_TRUE(driver.Enabled(d, nr::kColorFilterBlock));
        // Clicking control 1000 and OK leaves the length at index 1 of the table.
        EXPECT_EQ(TheSetup().MicColorFilterLen, kColorFilterLengths[1]);
        // The box lies on the block: it is on top again.
        const std::vector<int> order = driver.StackingOrder(d);
        // Position in the stacking order; an id missing from it gives the order's size.
        const auto at = [&](int id) { return std::find(order.begin(), order.end(), id) - order.begin(); };
        EXPECT_GT(at(nr::kColorFilterCheck), at(nr::kColorFilterBlock));
    });
}

}  // namespace
}  // namespace kv::test
