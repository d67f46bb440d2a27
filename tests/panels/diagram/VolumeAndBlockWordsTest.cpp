// The volume and block words as tables: volume rows in every channel selection, the PC volume, the
// block sequences of the echo canceller, the AGC stage and the microphone noise reducer.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "panels/echo/AecControls.h"
#include "panels/echo/AecRows.h"
#include "panels/diagram/BlockWords.h"
#include "panels/diagram/ChannelRow.h"
#include "panels/diagram/VolumeWords.h"

namespace kv::test {
namespace {

using Words = std::vector<std::uint16_t>;

// In the cases for one selected channel of two, the low byte is 24 minus the position, and 0x80 is
// added for mute. Position 0 gives 0x18, 24 gives 0x00, and 6 muted gives 0x80 | 18 = 0x92. The
// high byte changes with the selected channel, and a one-channel selection can send two words.
TEST(VolumeWords, RowsSendTheirChannelsInEachSelection) {
    struct Case {
        int slider;
        ChannelChoice choice;
        int position;
        bool muted;
        Words words;
    } cases[] = {
        {aec::kSpeakerVolume, {1, 2}, 0, false, {0x5218}},
        {aec::kSpeakerVolume, {1, 2}, 24, false, {0x5200}},
        {aec::kSpeakerVolume, {1, 2}, 6, true, {0x5292}},
        {aec::kSpeakerVolume, {2, 2}, 0, false, {0x5518}},
        {aec::kMicrophoneVolume, {2, 2}, 4, false, {0x5614}},
        {aec::kUsbToSpeakerVolume, {1, 1}, 12, false, {0x510C, 0x500C}},
        {aec::kUsbToSpeakerVolume, {2, 2}, 12, true, {0x508C}},
        {aec::kMicrophoneToUsbVolume, {2, 2}, 0, true, {0x5798}},
        {aec::kMicrophoneToUsbVolume, {1, 1}, 0, true, {0x5398, 0x5798}},
        {aec::kMicrophoneToUsbVolume, {1, 2}, 24, false, {0x5300}},
        // The 3-way rows keep their channels whatever is selected.
        {aec::kUsbToAudioOutVolume, {2, 2}, 3, false, {0x5515}},
        {aec::kAudioInToUsbVolume, {1, 1}, 3, true, {0x5695}},
    };
    for (const Case& c : cases) {
        const ChannelRow* row = aec::RowOfSlider(c.slider);
        ASSERT_NE(row, nullptr) << c.slider;
        EXPECT_EQ(RowVolumeWords(*row, c.choice, c.position, c.muted), c.words)
            << "slider " << c.slider << " channel " << c.choice.selectedChannel << " of " << c.choice.numChannels;
    }
}

// Every row must be found again by its own mute icon. Only the two USB rows may carry a PC line,
// and they need both a PC volume and a PC mute. A slider id outside the table gives no row.
TEST(VolumeWords, RowsOfTheUsbPathsTouchTheirPcLinesOnly) {
    for (const ChannelRow& row : aec::kChannelRows) {
        EXPECT_EQ(RowWithMuteIcon(aec::kChannelRows, row.muteIcon), &row);
        const bool usb = row.slider == aec::kUsbToSpeakerVolume || row.slider == aec::kMicrophoneToUsbVolume;
        EXPECT_EQ(row.pcLine != PcLine::None, usb) << row.slider;
        EXPECT_EQ(row.pcVolume && row.pcMute, usb) << row.slider;
    }
    EXPECT_EQ(aec::RowOfSlider(aec::kUsbToSpeakerVolume)->pcLine, PcLine::Playback);
    EXPECT_EQ(aec::RowOfSlider(aec::kMicrophoneToUsbVolume)->pcLine, PcLine::Record);
    EXPECT_EQ(aec::RowOfSlider(1040), nullptr);
}

TEST(VolumeWords, PcVolumeIsTruncatedInUnsignedArithmeticAndReadWordsAndBytes) {
    // These values match level·65535/24 with the fraction dropped: 12 gives 32767.5, kept as
    // 32767, and 1 gives 2730.6, kept as 2730.
    EXPECT_EQ(PcVolumeOfLevel(24), 65535u);
    EXPECT_EQ(PcVolumeOfLevel(12), 32767u);
    EXPECT_EQ(PcVolumeOfLevel(1), 2730u);
    EXPECT_EQ(PcVolumeOfLevel(0), 0u);
    // Here the read word is 0x6000 with the level in the high byte: 7 gives 0x6700.
    EXPECT_EQ(VolumeReadWord(7), 0x6700);
    // The top bit of the byte is mute and the low seven bits are the level: 0x92 reads as 18,
    // muted.
    EXPECT_EQ(VolumeByte::FromByte(0x92), (VolumeByte{18, true}));
    // An unanswered read (−1) reads as muted at the top of the range.
    EXPECT_EQ(VolumeByte::FromByte(0xFFFFFFFFu), (VolumeByte{127, true}));
    // The record keeps six bits of the level.
    EXPECT_EQ((VolumeByte{0x7F, false}).ToByte(), 0x3F);
    EXPECT_EQ((VolumeByte{12, true}).ToByte(), 0x8C);
}

// In these cases a word switching a block on has high byte 0x84 and one switching it off has 0x86.
// Aggressive and non-linear each add one word between the fixed first and last words, and
// aggressive's always comes first.
TEST(BlockWords, EchoCancellerSequences) {
    struct Case {
        bool on, aggressive, nonLinear;
        Words words;
    } cases[] = {
        {true, false, false, {0x8401, 0x8402}},
        {true, true, false, {0x8401, 0x8408, 0x8402}},
        {true, true, true, {0x8401, 0x8408, 0x8407, 0x8402}},
        {true, false, true, {0x8401, 0x8407, 0x8402}},
        // Off: a hot restart first, and block 1 is never switched off.
        {false, true, true, {0x0636, 0x8602, 0x8608, 0x8607}},
        {false, false, false, {0x0636, 0x8602, 0x8608, 0x8607}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EchoCancellerWords(c.on, c.aggressive, c.nonLinear), c.words) << c.on << c.aggressive << c.nonLinear;
    }
    EXPECT_EQ(BlockWord(kBlockSpeakerNr, true), 0x8411);
    EXPECT_EQ(BlockWord(kBlockMicrophoneColorFilter, false), 0x8619);
}

// Checking the stage sends the 0x86 word of the partner block and unchecking sends the 0x84 one.
// agcFlag picks which partner is meant, and the DRC flag is set only when agcFlag is false.
TEST(BlockWords, AgcStageSwitchesThePartnerOfItsType) {
    struct Case {
        bool checked, agcFlag;
        Words words;
        bool drcFlagSet;
    } cases[] = {
        {true, true, {0x8615}, false},
        {false, true, {0x8415}, false},
        {true, false, {0x860E}, true},
        {false, false, {0x840E}, true},
    };
    for (const Case& c : cases) {
        const AgcStageStep step = AgcStageWords(c.checked, c.agcFlag);
        EXPECT_EQ(step.words, c.words) << c.checked << c.agcFlag;
        EXPECT_EQ(step.drcFlagSet, c.drcFlagSet) << c.checked << c.agcFlag;
    }
}

// Under the echo-canceller rule, unchecking with de-reverberation adds 0x8612 after 0x8610. When
// agcFlag is also set, 0x8415 follows and the AGC box is unchecked and disabled. Checking enables
// the AGC box in every case except the mixer with agcFlag false, where the box is left as it is.
TEST(BlockWords, MicrophoneNoiseReducerTakesTheAgcStageOfTheAgcTypeWithIt) {
    struct Case {
        NrRule rule;
        bool checked, dereverb, agcFlag;
        Words words;
        bool uncheckAgc;
        std::optional<bool> enableAgc;
    } cases[] = {
        {NrRule::EchoCanceller, false, true, true, {0x8610, 0x8612, 0x8415}, true, false},
        {NrRule::EchoCanceller, false, false, false, {0x8610}, false, std::nullopt},
        {NrRule::EchoCanceller, false, true, false, {0x8610, 0x8612}, false, std::nullopt},
        {NrRule::EchoCanceller, true, true, false, {0x8410, 0x8412}, false, true},
        {NrRule::EchoCanceller, true, false, true, {0x8410}, false, true},
        // The mixer sends no de-reverberation word, and leaves a DRC-type stage alone.
        {NrRule::Mixer, false, true, true, {0x8610, 0x8415}, true, false},
        {NrRule::Mixer, true, true, true, {0x8410}, false, true},
        {NrRule::Mixer, true, true, false, {0x8410}, false, std::nullopt},
        {NrRule::Mixer, false, false, false, {0x8610}, false, std::nullopt},
    };
    for (const Case& c : cases) {
        const MicrophoneNrStep step = MicrophoneNrWords(c.checked, c.dereverb, c.agcFlag, c.rule);
        EXPECT_EQ(step.words, c.words) << c.checked << c.dereverb << c.agcFlag;
        EXPECT_EQ(step.uncheckAgcBox, c.uncheckAgc) << c.checked << c.dereverb << c.agcFlag;
        EXPECT_EQ(step.enableAgcBox, c.enableAgc) << c.checked << c.dereverb << c.agcFlag;
    }
}

}  // namespace
}  // namespace kv::test
