// The stereo echo-canceller panel's diagram against the simulated unit: the words and PC-line
// calls of its volumes and mutes, its block boxes (the speaker AGC its own), and "Use USB Audio"
// over the three USB paths.
#include <gtest/gtest.h>

#include "app/SetupRecord.h"
#include "panels/echo/StereoControls.h"
#include "panels/echo/StereoLayout.h"
#include "tests/panels/echo/StereoPanelRig.h"

namespace kv::test {
namespace {

using namespace stereo;
using Words = std::vector<std::uint16_t>;

// Unit volumes: every path at level 10, the USB paths muted ("Use USB Audio" unchecked).
constexpr std::array<std::uint8_t, 8> kQuietUsb{0x80 | 10, 0x80 | 10, 10, 0x80 | 10, 10, 10, 10, 0x80 | 10};

Words Last(const Words& words, std::size_t n) {
    return words.size() < n ? words : Words(words.end() - static_cast<std::ptrdiff_t>(n), words.end());
}

TEST_F(StereoPanelTest, SlidersAndMutesDriveTheirChannelsAndOnlyTheUsbSlidersSetThePcVolumes) {
    // A slider moved to `position`, then its mute icon clicked: the words of each, the unit's
    // channels afterwards, and the PC volumes the slider leaves (-1: as they were).
    struct Row {
        int slider, mute, position;
        Words slid, muted;
        std::vector<int> channels;
        std::int64_t pcPlayback, pcRecord;
    };
    const Row rows[] = {
        {kSpeaker2Volume, kSpeaker2Mute, 0, {0x5518}, {0x5598}, {5}, -1, -1},
        {kMicrophoneVolume, kMicrophoneMute, 0, {0x5418}, {0x5498}, {4}, -1, -1},
        {kSpeaker1Volume, kSpeaker1Mute, 12, {0x520C}, {0x528C}, {2}, -1, -1},
        {kUsbLeftToSpeakerVolume, kUsbLeftToSpeakerMute, 6, {0x5112}, {0x5192}, {1}, -1, -1},
        {kUsbRightToSpeakerVolume, kUsbRightToSpeakerMute, 12, {0x500C}, {0x508C}, {0}, 32767, -1},
        {kMicrophoneToUsbVolume, kMicrophoneToUsbMute, 0, {0x5318, 0x5718}, {0x5398, 0x5798}, {3, 7}, -1, 65535},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.slider);
        PlugStereo(517);  // every path unmuted: the USB paths are shown
        Run([&](CStereoAECDlg&, CDialog& d) {
            const std::uint32_t playback = PcPlaybackVolume();
            const std::uint32_t record = PcRecordVolume();
            const auto expected = [](std::int64_t set, std::uint32_t before) {
                return set < 0 ? before : static_cast<std::uint32_t>(set);
            };
            SentWords();
            driver.DragSlider(d, row.slider, row.position);
            EXPECT_EQ(Last(SentWords(), row.slid.size()), row.slid);
            EXPECT_EQ(PcPlaybackVolume(), expected(row.pcPlayback, playback));
            EXPECT_EQ(PcRecordVolume(), expected(row.pcRecord, record));
            ASSERT_TRUE(driver.Click(d, row.mute));
            EXPECT_EQ(SentWords(), row.muted);
            for (int channel : row.channels) EXPECT_EQ(UnitVolume(channel), row.muted.front() & 0xFF);
            // No mute icon of this panel touches a PC line, nor its volume.
            EXPECT_FALSE(PcPlaybackMuted());
            EXPECT_FALSE(PcRecordMuted());
            EXPECT_EQ(PcPlaybackVolume(), expected(row.pcPlayback, playback));
        });
    }
}

TEST_F(StereoPanelTest, EachBlockBoxSwitchesItsBlockAndGreysItsName) {
    // Box, its block's name, the first word when checked and when unchecked.
    struct Row {
        int box, block;
        std::uint16_t on, off;
    };
    const Row rows[] = {
        {kSpeakerAgcCheck, kSpeakerAgcBlock, 0x840F, 0x860F},
        {kSpeakerNrCheck, kSpeakerNrBlock, 0x8411, 0x8611},
        {kSpeakerColorFilterCheck, kSpeakerColorFilterBlock, 0x8417, 0x8617},
        {kMicrophoneColorFilterCheck, kMicrophoneColorFilterBlock, 0x8419, 0x8619},
        {kEchoCancellerCheck, kEchoCancellerBlock, 0x8401, 0x0636},
        {kMicrophoneNrCheck, kMicrophoneNrBlock, 0x8410, 0x8610},
    };
    PlugStereo(517);
    Run([&](CStereoAECDlg& panel, CDialog& d) {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.box);
            for (bool on : {false, true}) {
                panel.CheckDlgButton(row.box, on ? BST_UNCHECKED : BST_CHECKED);
                SentWords();
                ASSERT_TRUE(driver.Click(d, row.box));
                const Words words = SentWords();
                ASSERT_FALSE(words.empty());
                EXPECT_EQ(words.front(), on ? row.on : row.off);
                // A block that is off shows its name in grey (or greyed out), still there.
                const auto* name = dynamic_cast<CStatic*>(panel.GetDlgItem(row.block));
                EXPECT_EQ(name->IsGreyText() || !driver.Enabled(d, row.block), !on);
                EXPECT_TRUE(driver.Visible(d, row.block));
            }
        }
        // The speaker AGC leaves its switch to the stored setup, like the speaker NR.
        panel.StoreControlsToSetup();
        EXPECT_EQ(TheSetup().Switches[15], 1);
        EXPECT_TRUE(rig->device->SwitchOn(0x0F));
    });
}

TEST_F(StereoPanelTest, UseUsbAudioMutesAndUnmutesTheThreeUsbPathsWithoutThePcLines) {
    PlugStereo(517, kQuietUsb);
    Run([&](CStereoAECDlg&, CDialog& d) {
        ASSERT_EQ(driver.Checked(d, kUseUsbAudio), BST_UNCHECKED);
        for (int id : UsbPathIds()) EXPECT_FALSE(driver.Visible(d, id)) << id;
        SentWords();
        ASSERT_TRUE(driver.Click(d, kUseUsbAudio));
        EXPECT_EQ(SentWords(), (Words{0x510A, 0x500A, 0x530A, 0x570A}));
        for (int id : UsbPathIds()) EXPECT_TRUE(driver.Visible(d, id)) << id;
        for (int id : kUsbPathMutes) EXPECT_EQ(driver.Icon(d, id), driver.Icon(d, kMicrophoneMute)) << id;
        ASSERT_TRUE(driver.Click(d, kUseUsbAudio));
        EXPECT_EQ(SentWords(), (Words{0x518A, 0x508A, 0x538A, 0x578A}));
        EXPECT_FALSE(PcPlaybackMuted());
        EXPECT_FALSE(PcRecordMuted());
        EXPECT_EQ(UnitVolume(1), 0x8A);
        EXPECT_EQ(UnitVolume(7), 0x8A);
    });
}

TEST_F(StereoPanelTest, TheCarsUseUsbAudioShowsTheMicrophonePathOnlyAndStillUnmutesTheSpeakerChannels) {
    PlugStereo(531, kQuietUsb);
    Run([&](CStereoAECDlg&, CDialog& d) {
        SentWords();
        ASSERT_TRUE(driver.Click(d, kUseUsbAudio));
        // Kept as the unit has always done it: the hidden USB-to-speaker channels 1 and 0 sound.
        EXPECT_EQ(SentWords(), (Words{0x510A, 0x500A, 0x530A, 0x570A}));
        for (int id : {kMicrophoneToUsbVolume, kMicrophoneToUsbMute, kToUsbWire, kToUsbLabel}) {
            EXPECT_TRUE(driver.Visible(d, id)) << id;
        }
        for (int id : {kUsbLeftToSpeakerVolume, kUsbRightToSpeakerMute, kFromUsbLeftLabel, kUsbLeftAdder, 1314}) {
            EXPECT_FALSE(driver.Visible(d, id)) << id;
        }
    });
}

}  // namespace
}  // namespace kv::test
