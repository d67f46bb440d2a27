// The stereo echo-canceller panel's layouts: the speakers' connection with its words and end
// states, the car variant, and the block tips over every state they depend on.
#include <gtest/gtest.h>

#include <map>

#include "app/SetupRecord.h"
#include "panels/echo/StereoControls.h"
#include "panels/echo/StereoLayout.h"
#include "tests/panels/echo/StereoPanelRig.h"

namespace kv::test {
namespace {

using namespace stereo;
using Words = std::vector<std::uint16_t>;
using Lines = std::vector<std::string>;

// Adds a layout check and a mute-icon probe over StereoPanelTest's rig.
class StereoLayoutTest : public StereoPanelTest {
protected:
    // Every control the speakers' connection moves, with the drawing that follows it, against the
    // layout's rules.
    void ExpectLayout(CDialog& d, const LayoutState& state) {
        // Maps every id that the two layout tables name to its expected visibility. An id named in
        // both tables takes the car table's answer, because that table is read second.
        std::map<int, bool> expected;
        for (std::span<const LayoutRow> table : {SpeakerConnectionLayout(), CarLayout()}) {
            for (const LayoutRow& row : table) {
                // row.shown decides from the LayoutState passed in, so one table covers every
                // combination of connection, USB paths and car.
                for (int id : row.ids) expected[id] = row.shown(state);
            }
        }
        for (const DrawingFollower& f : DrawingFollowers()) {
            // A follower copies its leader's expected visibility only when the tables name that
            // leader; followers of other leaders are left unchecked.
            if (expected.count(f.leader) != 0) expected[f.id] = expected[f.leader];
        }
        for (const auto& [id, shown] : expected) EXPECT_EQ(driver.Visible(d, id), shown) << "control " << id;
    }
    // A speaker counts as muted only when its icon is the panel's muted icon handle itself.
    bool Muted(CStereoAECDlg& panel, CDialog& d, int icon) { return driver.Icon(d, icon) == panel.m_hMutedIcon; }
};

TEST_F(StereoLayoutTest, TheFarEndMutesBothSpeakersTwiceAndThroughTheUnitUnmutesThemTwice) {
    // The speakers' mutes before; the words of "Directly to far-end", then of "Through KV210".
    // Speaker 1 is channel 2 at level 10, speaker 2 channel 5 at level 6.
    struct Row {
        const char* name;
        bool speaker1Muted, speaker2Muted;
        Words toFarEnd, back;
    };
    // Each word is 0x50 plus the channel, then the channel's byte, e.g. 0x528A is channel 2 with
    // mute bit 0x80 and level 10. Going direct skips the first mute of a speaker that is already
    // muted, so "speaker 1 muted" drops the leading 0x528A. Going back always sends all four
    // unmutes.
    const Row rows[] = {
        {"both unmuted", false, false, {0x528A, 0x5586, 0x528A, 0x5586}, {0x520A, 0x5506, 0x520A, 0x5506}},
        {"speaker 1 muted", true, false, {0x5586, 0x528A, 0x5586}, {0x520A, 0x5506, 0x520A, 0x5506}},
        {"speaker 2 muted", false, true, {0x528A, 0x528A, 0x5586}, {0x520A, 0x5506, 0x520A, 0x5506}},
        {"both muted", true, true, {0x528A, 0x5586}, {0x520A, 0x5506, 0x520A, 0x5506}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Channels 2 and 5 carry the speakers and channel 4 the microphone at level 10. The USB
        // channels 0, 1, 3 and 7 start muted.
        PlugStereo(517, {0x80, 0x80, std::uint8_t((row.speaker1Muted ? 0x80 : 0) | 10), 0x80, 10,
                         std::uint8_t((row.speaker2Muted ? 0x80 : 0) | 6), 0, 0x80});
        Run([&](CStereoAECDlg& panel, CDialog& d) {
            // All three flags are false. The USB channels start muted here, unlike the far-end
            // test below, which starts them unmuted and expects the second flag true.
            ExpectLayout(d, {false, false, false});
            SentWords();
            // Far-end comes first, so the second pass starts from the muted state the first pass
            // left.
            for (const auto& [radio, words] : {std::pair{kDirectlyToFarEnd, row.toFarEnd}, std::pair{kThroughUnit, row.back}}) {
                const bool direct = radio == kDirectlyToFarEnd;
                ASSERT_TRUE(driver.Click(d, radio));
                EXPECT_EQ(SentWords(), words);
                EXPECT_EQ(Muted(panel, d, kSpeaker1Mute), direct);
                EXPECT_EQ(Muted(panel, d, kSpeaker2Mute), direct);
                // The unit keeps each level and flips only bit 0x80: direct gives 0x8A on channel
                // 2 and 0x86 on channel 5, going back gives 0x0A and 0x06.
                EXPECT_EQ(UnitVolume(2), (direct ? 0x80 : 0) | 10);
                EXPECT_EQ(UnitVolume(5), (direct ? 0x80 : 0) | 6);
                // "Use USB Audio" is greyed while the connection is direct, and it stays unchecked
                // in both states.
                EXPECT_EQ(driver.Enabled(d, kUseUsbAudio), !direct);
                EXPECT_EQ(driver.Checked(d, kUseUsbAudio), BST_UNCHECKED);
                ExpectLayout(d, {direct, false, false});
                // The block tips leave the speaker blocks to the far end.
                panel.SetBlockToolTips();
                // Running SetBlockToolTips again must not change what is shown.
                ExpectLayout(d, {direct, false, false});
            }
        });
    }
}

TEST_F(StereoLayoutTest, TheFarEndTakesTheUsbPathsAwayFirst) {
    // Here the USB channels 0, 1, 3 and 7 start unmuted at 0x00, so the USB paths are drawn when
    // the panel opens.
    PlugStereo(517, {0x00, 0x00, 10, 0x00, 10, 6, 0, 0x00});
    Run([&](CStereoAECDlg&, CDialog& d) {
        ExpectLayout(d, {false, true, false});
        SentWords();
        ASSERT_TRUE(driver.Click(d, kDirectlyToFarEnd));
        // The four USB channels are muted first, in the order 1, 0, 3, 7, each as 0x80 with level
        // 0. Then the speakers' mute words follow, as in the test above.
        EXPECT_EQ(SentWords(), (Words{0x5180, 0x5080, 0x5380, 0x5780, 0x528A, 0x5586, 0x528A, 0x5586}));
        EXPECT_EQ(driver.Checked(d, kUseUsbAudio), BST_UNCHECKED);
        for (int id : UsbPathIds()) EXPECT_FALSE(driver.Visible(d, id)) << id;
        ExpectLayout(d, {true, false, false});
    });
}

TEST_F(StereoLayoutTest, TheCarVariantDrawsItsOwnDiagramAndTakesItsOwnTestPoints) {
    struct Row {
        std::uint16_t algorithm;
        const char* block;
        std::vector<int> testPoints;
    };
    // The car variant has seven test points against 517's six, and a shorter echo-canceller title.
    const Row rows[] = {{517, "\nStereo AEC", {3, 5, 4, 11, 13, 12}}, {531, "\nAEC", {5, 6, 4, 13, 14, 11, 3}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.algorithm);
        PlugStereo(row.algorithm);
        Run([&](CStereoAECDlg& panel, CDialog& d) {
            const bool car = row.algorithm == 531;
            EXPECT_EQ(panel.m_bCar, car);
            EXPECT_EQ(driver.Text(d, kEchoCancellerBlock), row.block);
            // The car's connection is direct, without the radios, and its loudspeakers stay.
            EXPECT_EQ(driver.Checked(d, kDirectlyToFarEnd) == BST_CHECKED, car);
            // On 531 the car and direct flags are true, matching the radio that the car starts
            // with checked.
            ExpectLayout(d, {car, true, car});
            if (car) {
                // The car shows both loudspeakers, the second microphone and the reference adder,
                // but hides the connection radios' group.
                for (int id : {kLeftLoudspeaker, kRightLoudspeaker, kSecondMicrophone, kReferenceAdder, kConnectionGroup}) {
                    EXPECT_EQ(driver.Visible(d, id), id != kConnectionGroup) << id;
                }
            }
            // The USB paths' tips: the microphone's always, the speakers' only where they are drawn.
            EXPECT_FALSE(driver.ToolTipLines(d, kMicrophoneToUsbVolume).empty());
            EXPECT_EQ(driver.ToolTipLines(d, kUsbLeftToSpeakerVolume).empty(), car);
            EXPECT_EQ(driver.ToolTipLines(d, kUsbRightToSpeakerMute).empty(), car);
            // Only the first m_nTestPoints entries of m_TestPoints are compared, so the count is
            // checked first.
            ASSERT_EQ(panel.m_nTestPoints, static_cast<int>(row.testPoints.size()));
            EXPECT_EQ(std::vector<int>(panel.m_TestPoints.begin(), panel.m_TestPoints.begin() + panel.m_nTestPoints),
                      row.testPoints);
            // The Audio In amplifiers have no dialog, in any state.
            EXPECT_NE(driver.MenuState(d, ID_AUDIO_IN_1_AMPLIFIER) & MF_GRAYED, 0u);
            EXPECT_NE(driver.MenuState(d, ID_AUDIO_IN_2_AMPLIFIER) & MF_GRAYED, 0u);
        });
    }
}

// The rows cover the combinations of direct, car, extension box and output amplifiers. The
// extension box is simulated by the unit reporting no connector info, which the panel shows in
// m_bNoConnectorInfo. For example, the second row changes Audio In-1's input to "In 1 - Tip" and
// speaker 1's tip to the push buttons, adds the gain line, and trims the microphone mute's tip to
// one line.
TEST_F(StereoLayoutTest, BlockTipsFollowTheFarEndTheCarTheExtensionBoxAndTheOutputAmplifiers) {
    const std::string params = "    Double-click to set amplifier parameters";
    const std::string gain = "    Double-click to set amplifier gain";
    const std::string pins = "    Speaker volume can be controlled by pins 2 and 3 of J2 \u2013 please refer to the user "
                             "manual for details";
    const std::string buttons = "    Speaker volume can be controlled by the push buttons on the KV214 box.";
    const std::string pin2 = "    Amplifier input is connected to J1 pin 2";
    struct Row {
        bool direct, car, box, outputs;
        Lines audioOut, microphone, secondMicrophone, audioInLeft, audioInAmplifier, speaker1Volume;
        // The line count of the microphone mute's tip: 1 in every row with the box, 2 in every row
        // without it.
        std::size_t muteMicrophoneLines;
    };
    const Row rows[] = {
        {false, false, false, false,
         {"Audio Out Amplifier :", "    Amplifier output is connected to J1 pin 12"},
         {"Microphone amplifier :", params, pin2}, {}, {},
         {"Audio In-1 Amplifier :", "    Amplifier input is connected to J1 pin 1"},
         {"Speaker 1 Volume", pins}, 2},
        // The extension box leaves the microphone amplifier's pin as it was.
        {false, false, true, true,
         {"Audio Out Amplifier :", gain, "    Amplifier output is connected to J1 pin 12"},
         {"Microphone amplifier :", params, pin2}, {}, {},
         {"Audio In-1 Amplifier :", "    Amplifier input is connected to In 1 - Tip"},
         {"Speaker 1 Volume", buttons}, 1},
        {true, false, false, true,
         {"Audio Out Amplifier :", gain, "    Amplifier output is connected to J1 pin 12"},
         {"Microphone amplifier :", params, pin2}, {}, {}, {}, {}, 2},
        {true, false, true, false,
         {"Audio Out Amplifier :", "    Amplifier output is connected to J1 pin 12"},
         {"Microphone amplifier :", params, pin2}, {}, {}, {}, {}, 1},
        {true, true, false, false,
         {"Audio Out Amplifier :", "    Amplifier output is connected to Out 1 - Tip"},
         {"Microphone 2 amplifier :", params}, {"Microphone 1 amplifier :", params},
         {"Audio In-Left is connected to In 2 - Tip"}, {}, {}, 2},
        {true, true, true, true,
         {"Audio Out Amplifier :", gain, "    Amplifier output is connected to Out 1 - Tip"},
         {"Microphone 2 amplifier :", params}, {"Microphone 1 amplifier :", params},
         {"Audio In-Left is connected to In 2 - Tip"}, {}, {}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.direct) + std::to_string(row.car) + std::to_string(row.box) +
                     std::to_string(row.outputs));
        // Car rows need no click below, because 531 starts with the connection already direct.
        PlugStereo(row.car ? 531 : 517);
        // The argument is inverted: a row with the box plugs a unit that reports no connector
        // info.
        rig->device->SetConnectorInfo(!row.box);
        rig->device->SetBoard(0, row.outputs ? 1 : 0);
        Run([&](CStereoAECDlg& panel, CDialog& d) {
            ASSERT_EQ(panel.m_bNoConnectorInfo, row.box);
            ASSERT_EQ(panel.m_bOutputAmplifiers, row.outputs);
            if (row.direct && !row.car) {
                ASSERT_TRUE(driver.Click(d, kDirectlyToFarEnd));
            }
            EXPECT_EQ(driver.ToolTipLines(d, kAudioOutAmplifier), row.audioOut);
            EXPECT_EQ(driver.ToolTipLines(d, kMicrophoneAmplifier), row.microphone);
            EXPECT_EQ(driver.ToolTipLines(d, kSecondMicrophoneAmplifier), row.secondMicrophone);
            EXPECT_EQ(driver.ToolTipLines(d, kAudioInLeftLabel), row.audioInLeft);
            // Direct rows do not compare the Audio In amplifier's tip, so their empty expectation
            // there goes unused.
            if (!row.direct) {
                EXPECT_EQ(driver.ToolTipLines(d, kAudioInLeftAmplifier), row.audioInAmplifier);
            }
            EXPECT_EQ(driver.ToolTipLines(d, kSpeaker1Volume), row.speaker1Volume);
            EXPECT_EQ(driver.ToolTipLines(d, kMicrophoneMute).size(), row.muteMicrophoneLines);
            // The echo canceller's tip stays the same in every row, even on 531, whose block text
            // reads "\nAEC".
            EXPECT_EQ(driver.ToolTipLines(d, kEchoCancellerBlock),
                      (Lines{"Stereo Acoustic Echo Canceller", "    Double click to set parameters"}));
            // The Audio Out Amplifier item is greyed exactly when the board has no output
            // amplifiers. This matches the double-click test, where such a board opens no
            // amplifier dialog.
            EXPECT_EQ(driver.MenuState(d, ID_AUDIO_OUT_AMPLIFIER) & MF_GRAYED, row.outputs ? 0u : MF_GRAYED);
        });
    }
}

}  // namespace
}  // namespace kv::test
