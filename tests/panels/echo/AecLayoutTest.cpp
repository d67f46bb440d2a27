// The echo-canceller panel's layouts: what each layout switch shows, hides, sends and does to
// the PC's lines, the channel shown, and the block tips.
#include <gtest/gtest.h>

#include <map>

#include "app/SetupRecord.h"
#include "panels/echo/AecControls.h"
#include "panels/echo/AecLayout.h"
#include "panels/echo/AecRows.h"
#include "panels/diagram/VolumeWords.h"
#include "platform/ui/Pictures.h"
#include "tests/panels/echo/AecPanelRig.h"

namespace kv::test {
namespace {

using Words = std::vector<std::uint16_t>;

// Each test plugs a simulated unit (or none), then runs its script against the live panel;
// ExpectLayout checks every control a layout switch moves against the three switch states, and
// ExpectRowsShow reads the four channel rows back as volume bytes.
class AecLayoutTest : public AecPanelTest {
protected:
    // Every control a layout switch moves, with the drawing that follows it, against the
    // layout's rules.
    void ExpectLayout(CDialog& d, bool usb, bool threeWay, bool direct) {
        // Later groups overwrite earlier ones for the same id, so an id listed in two groups is
        // checked against the last group that names it; the order of these loops matters.
        std::map<int, bool> expected;
        for (int id : aec::UsbPathIds()) expected[id] = usb;
        // The USB-to-speaker controls need both the USB path and the local speaker: usb true with
        // direct true gives hidden.
        for (int id : aec::UsbToSpeakerIds()) expected[id] = usb && !direct;
        for (int id : aec::ThreeWayPathIds()) expected[id] = threeWay;
        for (int id : aec::LocalSpeakerIds()) expected[id] = !direct;
        for (int id : aec::FarEndSpeakerIds()) expected[id] = direct;
        // Followers copy their leader's value in list order, so a follower whose leader is itself
        // a follower only gets a value if that leader came earlier; a follower of an id not in the
        // map is not checked at all.
        for (const DrawingFollower& f : aec::DrawingFollowers()) {
            if (expected.count(f.leader) != 0) expected[f.id] = expected[f.leader];
        }
        // Only ids in the map are checked; every other control's visibility is left unchecked.
        for (const auto& [id, shown] : expected) EXPECT_EQ(driver.Visible(d, id), shown) << "control " << id;
        EXPECT_EQ(driver.Checked(d, aec::kUseUsbAudio) == BST_CHECKED, usb);
        EXPECT_EQ(driver.Checked(d, aec::kUseThreeWay) == BST_CHECKED, threeWay);
        // Both speaker-route radios derive from direct, so exactly one of them must be checked.
        EXPECT_EQ(driver.Checked(d, aec::kThroughUnit) == BST_CHECKED, !direct);
        EXPECT_EQ(driver.Checked(d, aec::kDirectlyToFarEnd) == BST_CHECKED, direct);
    }

    // The speaker, microphone, USB-to-speaker and microphone-to-USB rows show these bytes.
    void ExpectRowsShow(CAECDlg& panel, CDialog& d, const std::array<std::uint8_t, 4>& bytes) {
        // The bytes are taken in the order of the first four entries of kChannelRows.
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const ChannelRow& row = aec::kChannelRows[i];
            const VolumeByte shown = VolumeByte::FromByte(bytes[i]);
            // The slider runs upside down: byte 0x80 | 3 gives level 3 and position 24 - 3 = 21.
            EXPECT_EQ(driver.SliderPos(d, row.slider), 24 - shown.level) << row.slider;
            // Mute is read from the icon handle: muted exactly when it is the panel's muted icon.
            EXPECT_EQ(driver.Icon(d, row.muteIcon) == panel.m_hMutedIcon, shown.muted) << row.muteIcon;
        }
    }
};

TEST_F(AecLayoutTest, LayoutSwitchesShowTheirPathsAndMuteOrUnmuteThem) {
    PlugWith(514, 1);  // every channel unmuted at level 0: USB and 3-way in use
    Run([&](CAECDlg& panel, CDialog& d) {
        ExpectLayout(d, true, true, false);
        EXPECT_EQ(driver.ToolTipLines(d, aec::kAudioInToUsbMute), (std::vector<std::string>{"Mute signal from Audio In to USB"}));
        // Drains the words sent while the panel opened, so each step compares only the words its
        // own click sent.
        SentWords();
        struct Step {
            const char* name;
            int click;
            Words words;
            bool usb, threeWay, direct;
            bool threeWayEnabled, usbEnabled;
            bool pcMuted;
        } steps[] = {
            {"3-way off", aec::kUseThreeWay, {0x5680, 0x5580}, true, false, false, true, true, false},
            {"3-way on", aec::kUseThreeWay, {0x5600, 0x5500}, true, true, false, true, true, false},
            {"USB off", aec::kUseUsbAudio, {0x5680, 0x5580, 0x5180, 0x5080, 0x5380, 0x5780}, false, false, false, false,
             true, true},
            {"USB on", aec::kUseUsbAudio, {0x5100, 0x5000, 0x5300, 0x5700}, true, false, false, true, true, false},
            {"directly to far-end", aec::kDirectlyToFarEnd,
             {0x5680, 0x5580, 0x5180, 0x5080, 0x5380, 0x5780, 0x5280}, false, false, true, false, false, true},
            {"through the unit", aec::kThroughUnit, {0x5200}, false, false, false, false, true, true},
        };
        // Steps run in order on one panel, each starting from the previous state: "USB on" expects
        // 3-way still off because "USB off" turned it off and turning USB on does not bring it
        // back.
        for (const Step& s : steps) {
            SCOPED_TRACE(s.name);
            // ASSERT ends the script if the click does not reach the control, since every later
            // step depends on it.
            ASSERT_TRUE(driver.Click(d, s.click));
            EXPECT_EQ(SentWords(), s.words);
            ExpectLayout(d, s.usb, s.threeWay, s.direct);
            EXPECT_EQ(driver.Enabled(d, aec::kUseThreeWay), s.threeWayEnabled);
            EXPECT_EQ(driver.Enabled(d, aec::kUseUsbAudio), s.usbEnabled);
            // The PC's playback and record lines are muted together, exactly while the USB path is
            // off.
            EXPECT_EQ(PcPlaybackMuted(), s.pcMuted);
            EXPECT_EQ(PcRecordMuted(), s.pcMuted);
            // The tips of the USB-to-speaker volume are empty exactly while USB is off; those of
            // the USB-to-Audio-Out volume follow the 3-way switch.
            EXPECT_EQ(driver.ToolTipLines(d, aec::kUsbToSpeakerVolume).empty(), !s.usb);
            EXPECT_EQ(driver.ToolTipLines(d, aec::kUsbToAudioOutVolume).empty(), !s.threeWay);
            // The speaker's noise reducer goes with the local speaker, also after the block tips.
            panel.SetBlockToolTips();
            EXPECT_EQ(driver.Visible(d, aec::kSpeakerNrBlock), !s.direct);
            EXPECT_EQ(driver.Visible(d, aec::kSpeakerNrCheck), !s.direct);
        }
        // The unit holds what the panel shows: the USB paths muted, the speaker unmuted again.
        EXPECT_EQ(UnitVolume(1), 0x80);
        EXPECT_EQ(UnitVolume(7), 0x80);
        EXPECT_EQ(UnitVolume(2), 0x00);
        EXPECT_EQ(UnitVolume(5), 0x80);
    });
}

// The default volumes are all zero, so channels 5 and 6 staying 0x00 shows that neither switch
// wrote them.
TEST_F(AecLayoutTest, TwoChannelUnitsKeepChannelsFiveAndSixOutOfTheUsbSwitch) {
    PlugWith(516, 2);
    Run([&](CAECDlg&, CDialog& d) {
        // Algorithm 516 has no 3-way paths, so its switch is hidden.
        EXPECT_FALSE(driver.Visible(d, aec::kUseThreeWay));
        SentWords();
        ASSERT_TRUE(driver.Click(d, aec::kUseUsbAudio));
        EXPECT_EQ(SentWords(), (Words{0x5180, 0x5380}));
        // Turns USB back on; the words of that click are drained unchecked.
        ASSERT_TRUE(driver.Click(d, aec::kUseUsbAudio));
        SentWords();
        ASSERT_TRUE(driver.Click(d, aec::kDirectlyToFarEnd));
        EXPECT_EQ(SentWords(), (Words{0x5180, 0x5380, 0x5280}));
        EXPECT_EQ(UnitVolume(5), 0x00);
        EXPECT_EQ(UnitVolume(6), 0x00);
    });
}

TEST_F(AecLayoutTest, ChannelChangeOffLineTakesTheRowsFromTheRecordAndKeepsTheOutgoingOnes) {
    // With no unit plugged, a channel change must take its rows from the record and send nothing.
    Unplugged(516);
    SetupRecord& r = TheSetup();
    r.NumChannels = 2;
    // Channel 1: speaker 2, microphone 4, USB 1 and 3 (all unmuted); channel 2: 5, 6, 0, 7.
    r.Volumes = {0x80 | 3, 0x10, 0x11, 0x12, 0x13, 0x80 | 20, 0x05, 0x80 | 7};
    Run([&](CAECDlg& panel, CDialog& d) {
        EXPECT_TRUE(driver.Visible(d, aec::kChannelCombo));
        EXPECT_EQ(driver.Text(d, aec::kFromUsbLabel), "From USB-L");
        // Channel 2 shows record bytes 5, 6, 0 and 7 as speaker, microphone, USB-to-speaker and
        // microphone-to-USB rows.
        ASSERT_TRUE(driver.SelectComboItem(d, aec::kChannelCombo, 1));
        EXPECT_TRUE(rig->device->Transcript().empty());
        ExpectRowsShow(panel, d, {0x80 | 20, 0x05, 0x80 | 3, 0x80 | 7});
        // Both USB paths muted: the box follows, its layout with it.
        EXPECT_EQ(driver.Checked(d, aec::kUseUsbAudio), BST_UNCHECKED);
        EXPECT_FALSE(driver.Visible(d, aec::kUsbToSpeakerVolume));
        EXPECT_EQ(driver.Text(d, aec::kFromUsbLabel), "From USB-R");
        EXPECT_EQ(driver.Text(d, aec::kToUsbLabel), "To USB-R");
        EXPECT_EQ(PictureId(driver.Icon(d, aec::kAudioInAmplifier)), 148);
        EXPECT_EQ(PictureId(driver.Icon(d, aec::kSpeakerAmplifier)), 148);
        EXPECT_EQ(PictureId(driver.Icon(d, aec::kMicrophoneAmplifier)), 147);
        EXPECT_EQ(PictureId(driver.Icon(d, aec::kAudioOutAmplifier)), 147);
        EXPECT_EQ(driver.ToolTipLines(d, aec::kAudioInAmplifier).back(), "    Amplifier input is connected to J1 pin 3");

        // What the user does in one channel survives a visit to the other.
        driver.DragSlider(d, aec::kSpeakerVolume, 10);
        ASSERT_TRUE(driver.SelectComboItem(d, aec::kChannelCombo, 0));
        // Channel 1's speaker row shows record byte 2, 0x11: position 24 - 17 = 7.
        EXPECT_EQ(driver.SliderPos(d, aec::kSpeakerVolume), 24 - 0x11);
        EXPECT_EQ(driver.Checked(d, aec::kUseUsbAudio), BST_CHECKED);
        EXPECT_EQ(PictureId(driver.Icon(d, aec::kAudioInAmplifier)), 139);
        EXPECT_EQ(PictureId(driver.Icon(d, aec::kMicrophoneAmplifier)), 136);
        ASSERT_TRUE(driver.SelectComboItem(d, aec::kChannelCombo, 1));
        EXPECT_EQ(driver.SliderPos(d, aec::kSpeakerVolume), 10);
        panel.StoreControlsToSetup();
        EXPECT_EQ(TheSetup().Volumes[5], 0x80 | 14);
        // Channel 1's speaker byte is untouched by the drag made on channel 2.
        EXPECT_EQ(TheSetup().Volumes[2], 0x11);
    });
}

// On line, the change reads channels 5, 6, 0 and 7, one read word each, with 0x60 plus the channel
// in the high byte.
TEST_F(AecLayoutTest, ChannelChangeOnLineReadsTheFourChannelsAndKeepsTheRecordForAFailedRead) {
    PlugWith(516, 2);
    Run([&](CAECDlg& panel, CDialog& d) {
        rig->device->volumes = {0x04, 0x80 | 1, 0x02, 0x03, 0x05, 0x80 | 6, 0x07, 0x08};
        // Gives the record a byte for channel 6 distinct from the unit's 0x80 | 1, so the row
        // shows which source was used.
        TheSetup().Volumes[6] = 0x80 | 9;
        // Makes the read of channel 6 go unanswered.
        rig->device->FailWord(0x6600);
        SentWords();
        ASSERT_TRUE(driver.SelectComboItem(d, aec::kChannelCombo, 1));
        EXPECT_EQ(SentWords(), (Words{0x6500, 0x6600, 0x6000, 0x6700}));
        // The unanswered read of channel 6: the record's byte, not muted at full level.
        ExpectRowsShow(panel, d, {0x80 | 6, 0x80 | 9, 0x04, 0x08});
        // Both USB rows now hold unmuted bytes, so the box is checked, unlike the off-line test
        // where both were muted.
        EXPECT_EQ(driver.Checked(d, aec::kUseUsbAudio), BST_CHECKED);
    });
}

TEST_F(AecLayoutTest, BlockTipsFollowTheHardwareAndTheChannel) {
    PlugWith(516, 2);
    Run([&](CAECDlg& panel, CDialog& d) {
        // All eight combinations of the connector flag, settable output amplifiers and channel;
        // the fields are set directly and the tips rebuilt by hand.
        for (bool box : {false, true}) {
            for (bool outputs : {false, true}) {
                for (int channel : {1, 2}) {
                    SCOPED_TRACE(std::to_string(box) + std::to_string(outputs) + std::to_string(channel));
                    panel.m_bNoConnectorInfo = box;
                    panel.m_bOutputAmplifiers = outputs;
                    panel.m_nSelectedChannel = channel;
                    panel.SetBlockToolTips();
                    const auto speaker = driver.ToolTipLines(d, aec::kSpeakerAmplifier);
                    // Without settable output amplifiers there is no gain line: two lines.
                    ASSERT_EQ(speaker.size(), outputs ? 3u : 2u);
                    // The connector text depends on the flag and the channel only, not on the
                    // output amplifiers.
                    const std::string where = box ? (channel == 1 ? "Out 1 - Tip " : "Out 1 - Ring")
                                                  : (channel == 1 ? "J1 pin 11" : "J1 pin 13");
                    EXPECT_EQ(speaker.back(), "    Amplifier output is connected to " + where);
                    // With the connector flag set, the microphone mute tip has one line instead of
                    // two.
                    EXPECT_EQ(driver.ToolTipLines(d, aec::kMicrophoneMute).size(), box ? 1u : 2u);
                    // Both amplifier menu items are greyed exactly when the output amplifiers
                    // cannot be set.
                    const UINT greyed = outputs ? 0u : MF_GRAYED;
                    EXPECT_EQ(driver.MenuState(d, aec::ID_SPEAKER_AMPLIFIER) & MF_GRAYED, greyed);
                    EXPECT_EQ(driver.MenuState(d, aec::ID_AUDIO_OUT_AMPLIFIER) & MF_GRAYED, greyed);
                }
            }
        }
    });
}

TEST_F(AecLayoutTest, BlockTipsLeaveTheThreeWayTipsAloneAndTheUnitsFlagsChooseTheTexts) {
    Plug(514);
    // The unit reporting no connector info sets the panel's m_bNoConnectorInfo, which picks the
    // "In 1 - Tip" text.
    rig->device->SetConnectorInfo(false);
    TheSetup().NumChannels = 1;
    Run([&](CAECDlg& panel, CDialog& d) {
        EXPECT_TRUE(panel.m_bNoConnectorInfo);
        EXPECT_EQ(driver.ToolTipLines(d, aec::kAudioInAmplifier).back(), "    Amplifier input is connected to In 1 - Tip");
        // Rebuilding the block tips must leave the 3-way tip as it was.
        const auto threeWay = driver.ToolTipLines(d, aec::kAudioInToUsbMute);
        panel.SetBlockToolTips();
        EXPECT_EQ(driver.ToolTipLines(d, aec::kAudioInToUsbMute), threeWay);
        // Algorithm 514 opens with 3-way on, so this click turns it off and its tip then empties.
        ASSERT_TRUE(driver.Click(d, aec::kUseThreeWay));
        panel.SetBlockToolTips();
        EXPECT_TRUE(driver.ToolTipLines(d, aec::kAudioInToUsbMute).empty());
    });
}

TEST_F(AecLayoutTest, EachAlgorithmOpensWithItsSwitches) {
    struct Case {
        std::uint16_t algorithm;
        int channels;
        bool threeWay;
        bool delay;
    } cases[] = {{514, 1, true, false}, {515, 1, true, false}, {516, 2, false, false},
                 {522, 1, false, false}, {523, 1, false, false}, {524, 2, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.algorithm);
        // Each case plugs its own unit and opens the panel anew.
        PlugWith(c.algorithm, c.channels);
        Run([&](CAECDlg& panel, CDialog& d) {
            EXPECT_STREQ(panel.GetRuntimeClassName(), "CAECDlg");
            EXPECT_EQ(driver.Visible(d, aec::kUseThreeWay), c.threeWay);
            EXPECT_EQ(driver.Visible(d, aec::kChannelCombo), c.channels == 2);
            EXPECT_EQ(driver.Visible(d, aec::kDelayBlock), c.delay);
            // Two-channel units name the USB sides, starting with the left one on channel 1.
            EXPECT_EQ(driver.Text(d, aec::kFromUsbLabel), c.channels == 2 ? "From USB-L" : "From USB");
            // The unit's channels are all unmuted: the USB paths are in use, and the 3-way paths
            // where the algorithm has them.
            ExpectLayout(d, true, c.threeWay, false);
        });
    }
}

}  // namespace
}  // namespace kv::test
