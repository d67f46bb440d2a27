// The sound-card transport's rules as tables: the rate of a channel file, pause and resume of
// every run, the side and label of an output's file, and the copies a saved recording is made of.
#include <gtest/gtest.h>

#include "audio/CAudioWizard.h"
#include "panels/soundcard/SoundCardTransport.h"

namespace kv::soundcard {
namespace {

TEST(SoundCardRules, AChannelFileRunsAtTwiceTheStreamsRateOverTheChannels) {
    EXPECT_EQ(ChannelFileRate(16000, 2), 16000);  // 526
    EXPECT_EQ(ChannelFileRate(32000, 2), 32000);  // 527
    EXPECT_EQ(ChannelFileRate(48000, 6), 16000);  // 528
    EXPECT_EQ(ChannelFileRate(96000, 6), 32000);  // 529
    EXPECT_EQ(ChannelFileRate(48000, 0), 0);
    EXPECT_EQ(OutputChannelsFor(2), 2);
    EXPECT_EQ(OutputChannelsFor(6), 4);
}

TEST(SoundCardRules, PauseSwitchesEachRunAndItsPausedFormBothWays) {
    const std::pair<int, int> pairs[] = {{AUDIO_MODE_RECORD, AUDIO_MODE_RECORD_PAUSED},
                                         {AUDIO_MODE_PLAY, AUDIO_MODE_PLAY_PAUSED},
                                         {AUDIO_MODE_PLAY_RECORD, AUDIO_MODE_PLAY_RECORD_PAUSED}};
    for (const auto& [running, paused] : pairs) {
        EXPECT_EQ(PauseToggled(running), paused);
        EXPECT_EQ(PauseToggled(paused), running);
    }
    EXPECT_EQ(PauseToggled(AUDIO_MODE_MONITOR), AUDIO_MODE_MONITOR);
    EXPECT_EQ(PauseToggled(AUDIO_MODE_PLAY_MONITOR), AUDIO_MODE_PLAY_MONITOR);
}

TEST(SoundCardRules, AnOutputsFileGivesItsSideAndItsScopesLabel) {
    EXPECT_EQ(PlayChannelSide(false, true), 0);
    EXPECT_EQ(PlayChannelSide(true, false), 1);
    EXPECT_EQ(PlayChannelSide(true, true), 2);
    EXPECT_EQ(PlayChannelLabel("/home/me/take.2/voice.test.wav", 2), "voice.test - Right");
    EXPECT_EQ(PlayChannelLabel("/home/me/voice.wav", 1), "voice - Left");
    EXPECT_EQ(PlayChannelLabel("/home/me/voice.wav", 0), "voice");
    EXPECT_EQ(PlayChannelLabel("voice", 0), "voice");
}

TEST(SoundCardRules, ASavedRecordingIsCopiedPerMarkedInputOrAsItsOneStereoFile) {
    using Copies = std::vector<RecordingCopy>;
    const std::array<bool, 6> odd{true, false, true, false, true, false};
    EXPECT_EQ(RecordingCopies("/data/WaveFiles/LastRecorded.wav", "/home/me/X.wav", 6, odd),
              (Copies{{"/data/WaveFiles/LastRecorded_1.wav", "/home/me/X_1.wav"},
                      {"/data/WaveFiles/LastRecorded_3.wav", "/home/me/X_3.wav"},
                      {"/data/WaveFiles/LastRecorded_5.wav", "/home/me/X_5.wav"}}));
    // A name without an extension in a folder with a dot keeps its folder.
    EXPECT_EQ(RecordingCopies("/d/r.wav", "/home/take.2/X", 6, std::array<bool, 6>{false, true}),
              (Copies{{"/d/r_2.wav", "/home/take.2/X_2.wav"}}));
    // Only the channels the unit has.
    EXPECT_EQ(RecordingCopies("/d/r.wav", "/x.wav", 4, std::array<bool, 6>{false, false, false, false, true, true}),
              Copies{});
    // Two inputs: the stereo recording itself, whatever is marked.
    EXPECT_EQ(RecordingCopies("/d/r.wav", "/x.wav", 2, std::array<bool, 6>{}), (Copies{{"/d/r.wav", "/x.wav"}}));
}

}  // namespace
}  // namespace kv::soundcard
