// The sound-card selector on a scripted mixer: which card it settles on, what each operation
// writes, and how a missing card is searched for again.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/CSoundCardMixer.h"
#include "tests/audio/FakeMixerSystem.h"
#include "tests/support/ScriptedPrompts.h"

namespace kv {
namespace {

using test::FakeMixerSystem;
using test::ScriptedPrompts;
using Values = std::vector<std::uint32_t>;

using CardIds = FakeMixerSystem::CardIds;

TEST(SoundCardMixer, WithoutTheCardTheLastTextsStandAndTheNextCallSearchesAgain) {
    FakeMixerSystem fake;
    ScriptedPrompts prompts;
    CSoundCardMixer mixer;
    // With no card present, the constructor leaves these default texts in place.
    EXPECT_EQ(mixer.m_strRecordDevice, "Echo Cancelling Speakerphone");
    EXPECT_EQ(mixer.m_strPlaybackDevice, "Echo Cancelling Speakerphone (P");

    // The first call that finds no card returns -1 and clears the name it failed for: here the
    // record name, then the playback name.
    EXPECT_EQ(mixer.MuteRecord(), -1);
    EXPECT_EQ(mixer.m_strRecordDevice, "");
    EXPECT_EQ(mixer.SetPlaybackVolume(1000), -1);
    EXPECT_EQ(mixer.m_strPlaybackDevice, "");

    const CardIds ids = fake.AddSoundCard("Echo Cancelling Speakerphone (Orvl 210)");
    // The same mixer searches again on the next call and finds the card added after construction,
    // whose name begins with the default record text.
    EXPECT_EQ(mixer.MuteRecord(), 0);
    EXPECT_EQ(mixer.m_strRecordDevice, "Echo Cancelling Speakerphone (Orvl 210)");
    // Mute writes 1 to the record mute control of mixer 0, and unmute writes 0.
    EXPECT_EQ(fake.ControlById(0, ids.recordMute).values, (Values{1}));
    EXPECT_EQ(mixer.UnmuteRecord(), 0);
    EXPECT_EQ(fake.ControlById(0, ids.recordMute).values, (Values{0}));
    EXPECT_TRUE(prompts.Shown().empty());
}

TEST(SoundCardMixer, TheDevicesOwnNameWinsInEitherOrder) {
    // Both orders of adding the cards run, and SCOPED_TRACE labels any failure with the order.
    for (bool deviceFirst : {true, false}) {
        SCOPED_TRACE(deviceFirst);
        FakeMixerSystem fake;
        if (deviceFirst) fake.AddSoundCard("Orvl USB Audio");
        fake.AddSoundCard("AK4571 codec");
        if (!deviceFirst) fake.AddSoundCard("Orvl USB Audio");
        CSoundCardMixer mixer;
        // The card named after the device is chosen over the other card in both orders.
        EXPECT_EQ(mixer.m_strRecordDevice, "Orvl USB Audio");
        EXPECT_EQ(mixer.m_strPlaybackDevice, "Orvl USB Audio");
    }
}

TEST(SoundCardMixer, FailedOperationClearsTheNameUntilTheCardIsBack) {
    FakeMixerSystem fake;
    ScriptedPrompts prompts;
    const CardIds ids = fake.AddSoundCard("Orvl USB Audio");
    CSoundCardMixer mixer;
    EXPECT_EQ(mixer.m_strRecordDevice, "Orvl USB Audio");

    // The card's recording destination goes away: the search finds no recording line.
    fake.LineAt(0, 0, kNoMixerId).info.componentType = MIXERLINE_COMPONENTTYPE_DST_UNDEFINED;
    // Answers with OK the prompt that the failed line search shows.
    prompts.QueueButton(IDOK);
    EXPECT_EQ(mixer.SetRecordVolume(100), -1);
    EXPECT_EQ(prompts.Shown().at(0).text, "iLine = -1 \n");
    EXPECT_EQ(mixer.m_strRecordDevice, "");

    // Restoring the destination type lets the next call find the line again and bring back the
    // name.
    fake.LineAt(0, 0, kNoMixerId).info.componentType = MIXERLINE_COMPONENTTYPE_DST_WAVEIN;
    EXPECT_EQ(mixer.SetRecordVolume(100), 0);
    EXPECT_EQ(mixer.m_strRecordDevice, "Orvl USB Audio");
    // One volume value is written to both channels of the record volume.
    EXPECT_EQ(fake.ControlById(0, ids.recordVolume).values, (Values{100, 100}));
}

TEST(SoundCardMixer, SliderLevelsBecomeMixerVolumes) {
    FakeMixerSystem fake;
    const CardIds ids = fake.AddSoundCard("Orvl USB Audio");
    CSoundCardMixer mixer;
    const std::pair<int, std::uint32_t> positions[] = {{0, 65535}, {12, 32767}, {24, 0}};
    for (const auto& [position, volume] : positions) {
        SCOPED_TRACE(position);
        // Position p gives level 24 − p, so level 24 maps to 65535, 12 to 32767 and 0 to 0.
        const std::uint32_t value = CSoundCardMixer::VolumeOfLevel(static_cast<std::uint32_t>(24 - position));
        EXPECT_EQ(value, volume);
        EXPECT_EQ(mixer.SetRecordVolume(value), 0);
        EXPECT_EQ(mixer.SetPlaybackVolume(value), 0);
        // The same value lands on both channels of the record, master and wave volume controls.
        EXPECT_EQ(fake.ControlById(0, ids.recordVolume).values, (Values{volume, volume}));
        EXPECT_EQ(fake.ControlById(0, ids.masterVolume).values, (Values{volume, volume}));
        EXPECT_EQ(fake.ControlById(0, ids.waveVolume).values, (Values{volume, volume}));
    }
    // The LR form writes the left and right channels apart.
    EXPECT_EQ(mixer.SetRecordVolumeLR(10, 20), 0);
    EXPECT_EQ(fake.ControlById(0, ids.recordVolume).values, (Values{10, 20}));
}

TEST(SoundCardMixer, PlaybackWritesMasterThenWaveOrTheMasterTwice) {
    // Runs with the card's wave source flag on and off.
    for (bool waveSource : {true, false}) {
        SCOPED_TRACE(waveSource);
        FakeMixerSystem fake;
        const CardIds ids = fake.AddSoundCard("Orvl USB Audio", waveSource);
        CSoundCardMixer mixer;

        // The expected lists below require that construction writes no control. With the flag on,
        // the volume goes to master and then wave; with it off, only to master.
        EXPECT_EQ(mixer.SetPlaybackVolumeLR(300, 400), 0);
        std::vector<std::uint32_t> written;
        for (const auto& w : fake.Writes()) written.push_back(w.controlId);
        const Values expected =
            waveSource ? Values{ids.masterVolume, ids.waveVolume} : Values{ids.masterVolume};
        EXPECT_EQ(written, expected);

        EXPECT_EQ(mixer.MutePlayback(), 0);
        EXPECT_EQ(mixer.UnmutePlayback(), 0);
        written.clear();
        // Skips the volume writes, two or one, to keep only the mute writes.
        for (std::size_t i = waveSource ? 2 : 1; i < fake.Writes().size(); ++i)
            written.push_back(fake.Writes()[i].controlId);
        const std::uint32_t second = waveSource ? ids.waveMute : ids.masterMute;
        // Mute and unmute each write the master mute first, then the wave mute, or the master mute
        // a second time when there is no wave source.
        EXPECT_EQ(written, (Values{ids.masterMute, second, ids.masterMute, second}));
        // After unmute, the master mute reads 0.
        EXPECT_EQ(fake.ControlById(0, ids.masterMute).values, (Values{0}));
    }
}

}  // namespace
}  // namespace kv
