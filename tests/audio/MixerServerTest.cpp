// The mixer lines and the sound-card selector against a real sound server: the private PulseAudio
// daemon of the test fixture, whose "Orvl KV210 In" source is a remap of the monitor of the
// "Orvl KV210 Out" sink. What the tool writes is read back with pactl, the server's own client.

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>
#include <stdlib.h>

#include "audio/CSoundCardMixer.h"
#include "platform/sound/MixerSystem.h"
#include "platform/sound/PulseMixerSystem.h"
#include "tests/audio/SoundServerClient.h"
#include "tests/support/ScriptedPrompts.h"

namespace kv::test {
namespace {

// The raw volume of every channel of a sink or source ("sink kv_out").
std::vector<long> Volumes(const std::string& kind, const std::string& name) {
    // Asks pactl for the volume and keeps each channel's raw value. The pattern takes the digits
    // after a colon and before a slash, so "front-left: 65536 / 100%" yields 65536, one entry per
    // channel.
    const std::string text = Pactl("get-" + kind + "-volume " + name);
    std::vector<long> v;
    const std::regex channel(R"(:\s+(\d+)\s+/)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), channel); it != std::sregex_iterator(); ++it) {
        v.push_back(std::stol((*it)[1]));
    }
    return v;
}

bool Muted(const std::string& kind, const std::string& name) {
    // Mute is read from pactl's "Mute: yes" text; any other output, failures included, counts as
    // not muted.
    return Pactl("get-" + kind + "-mute " + name).find("Mute: yes") != std::string::npos;
}

// This is a namespace-scope initializer, so the server is set up during static initialization,
// before any test runs.
const bool g_serverEnvironment = UseFixtureSoundServer();

class MixerServerTest : public ::testing::Test {
protected:
    // m_mixers is constructed before this body runs, so the installed object exists. The
    // destructor replaces it with nullptr before the member itself is destroyed.
    MixerServerTest() { SetMixerSystem(&m_mixers); }
    ~MixerServerTest() override {
        SetMixerSystem(nullptr);
        // The other server tests expect the devices as the server made them.
        for (const char* device : {"sink kv_out", "source kv_in", "source kv_out.monitor"}) {
            const std::string d(device);
            // "sink kv_out" splits at the space into the pactl object kind and its name.
            const std::string kind = d.substr(0, d.find(' '));
            const std::string name = d.substr(d.find(' ') + 1);
            // 65536 is the raw volume these tests read back for full scale, as after writing
            // 65535.
            Pactl("set-" + kind + "-volume " + name + " 65536");
            Pactl("set-" + kind + "-mute " + name + " 0");
        }
    }

    PulseMixerSystem m_mixers;
    ScriptedPrompts m_prompts;  // no box may appear
};

TEST_F(MixerServerTest, EveryWaveDeviceIsAMixerWithOneDestinationAndItsTwoControls) {
    // Three sinks give three wave-out devices and three non-monitor sources give three wave-in
    // devices; each is its own mixer, six in all.
    ASSERT_EQ(m_mixers.waveOutGetNumDevs(), 3u);
    ASSERT_EQ(m_mixers.waveInGetNumDevs(), 3u);  // the sinks' monitors are no wave-in devices
    ASSERT_EQ(m_mixers.mixerGetNumDevs(), 6u);

    struct Case {
        std::uint32_t device;
        bool waveOut;
        std::uint32_t mixer;
        const char* name;
        std::uint32_t destinationType;
    };
    // Wave-out devices map to mixers 0 to 2 and wave-in devices follow from 3, so wave-in 1 is
    // mixer 4. Each mixer has one two-channel destination with no sources, carrying only a volume
    // and a mute.
    for (const Case& c : {Case{0, true, 0, "Orvl KV210 Out", MIXERLINE_COMPONENTTYPE_DST_SPEAKERS},
                          Case{2, true, 2, "Orvl KV210 48k Out", MIXERLINE_COMPONENTTYPE_DST_SPEAKERS},
                          Case{0, false, 3, "Orvl KV210 In", MIXERLINE_COMPONENTTYPE_DST_WAVEIN},
                          Case{1, false, 4, "PC Capture", MIXERLINE_COMPONENTTYPE_DST_WAVEIN}}) {
        SCOPED_TRACE(c.name);
        std::string product;
        ASSERT_EQ(c.waveOut ? m_mixers.waveOutGetProductName(c.device, product)
                            : m_mixers.waveInGetProductName(c.device, product),
                  MMSYSERR_NOERROR);
        EXPECT_EQ(product, c.name);
        std::uint32_t mixer = 99;
        ASSERT_EQ(m_mixers.mixerGetID(c.device, c.waveOut, mixer), MMSYSERR_NOERROR);
        EXPECT_EQ(mixer, c.mixer);
        MixerCaps caps;
        ASSERT_EQ(m_mixers.mixerGetDevCaps(mixer, caps), MMSYSERR_NOERROR);
        EXPECT_EQ(caps.name, c.name);
        EXPECT_EQ(caps.destinations, 1u);
        MixerLine line;
        ASSERT_EQ(m_mixers.mixerGetDestinationLine(mixer, 0, line), MMSYSERR_NOERROR);
        EXPECT_EQ(line.componentType, c.destinationType);
        EXPECT_EQ(line.channels, 2u);
        EXPECT_EQ(line.connections, 0u);
        EXPECT_EQ(m_mixers.mixerGetDestinationLine(mixer, 1, line), MIXERR_INVALLINE);
        EXPECT_EQ(m_mixers.mixerGetSourceLine(mixer, 0, 0, line), MIXERR_INVALLINE);
        MixerControl control;
        ASSERT_EQ(m_mixers.mixerGetLineControl(mixer, PulseMixerSystem::kDestinationLineId,
                                               MIXERCONTROL_CONTROLTYPE_VOLUME, control),
                  MMSYSERR_NOERROR);
        EXPECT_EQ(control.flags, 0u);
        EXPECT_EQ(m_mixers.mixerGetLineControl(mixer, PulseMixerSystem::kDestinationLineId,
                                               MIXERCONTROL_CONTROLTYPE_MUTE, control),
                  MMSYSERR_NOERROR);
        for (std::uint32_t type : {MIXERCONTROL_CONTROLTYPE_MUX, MIXERCONTROL_CONTROLTYPE_MIXER,
                                   MIXERCONTROL_CONTROLTYPE_SINGLESELECT}) {
            EXPECT_NE(m_mixers.mixerGetLineControl(mixer, PulseMixerSystem::kDestinationLineId, type, control),
                      MMSYSERR_NOERROR);
        }
    }
    std::uint32_t mixer = 0;
    // Index 3 is one past the three wave-in devices and mixer 6 is one past the six mixers, so
    // both are bad ids, as is wave-out 3.
    EXPECT_EQ(m_mixers.mixerGetID(3, false, mixer), MMSYSERR_BADDEVICEID);
    MixerCaps caps;
    EXPECT_EQ(m_mixers.mixerGetDevCaps(6, caps), MMSYSERR_BADDEVICEID);
    std::string name;
    EXPECT_EQ(m_mixers.waveOutGetProductName(3, name), MMSYSERR_BADDEVICEID);
}

TEST_F(MixerServerTest, VolumeUnitsScaleOntoTheServerVolumeAndReadBackExactly) {
    struct Case {
        std::uint32_t value;
        long server;
    };
    // Constructing the selector is expected to pick the Out sink for playback and the In source
    // for recording.
    CSoundCardMixer card;
    EXPECT_EQ(card.m_strPlaybackDevice, "Orvl KV210 Out");
    EXPECT_EQ(card.m_strRecordDevice, "Orvl KV210 In");
    // 65535 lands on the server as 65536 and 32767 as 32768, 0 stays 0, and VolumeOfLevel(12) is
    // expected at 32768. Each value reads back through the mixer exactly as written.
    for (const Case& c : {Case{65535, 65536}, Case{0, 0}, Case{32767, 32768}, Case{CSoundCardMixer::VolumeOfLevel(12), 32768}}) {
        SCOPED_TRACE(c.value);
        ASSERT_EQ(card.SetPlaybackVolume(c.value), 0);
        EXPECT_EQ(Volumes("sink", "kv_out"), (std::vector<long>{c.server, c.server}));
        std::vector<std::uint32_t> values;
        // Mixer 0 is the Out sink, as the first test shows, read here for two channels.
        ASSERT_EQ(m_mixers.mixerGetControlValues(0, PulseMixerSystem::kVolumeControlId, 2, 0, values),
                  MMSYSERR_NOERROR);
        EXPECT_EQ(values, (std::vector<std::uint32_t>{c.value, c.value}));
    }
    // Left and right apart.
    ASSERT_EQ(card.SetPlaybackVolumeLR(65535, 0), 0);
    EXPECT_EQ(Volumes("sink", "kv_out"), (std::vector<long>{65536, 0}));
    // Steps of 257 visit 0, 257 and so on up to 65535 itself, 256 values, each of which must
    // survive the trip to the server scale and back.
    for (std::uint32_t v = 0; v <= 65535; v += 257) {
        ASSERT_EQ(PulseMixerSystem::FromServerVolume(PulseMixerSystem::ToServerVolume(v)), v);
    }
}

TEST_F(MixerServerTest, MuteAndUnmuteReachTheSink) {
    CSoundCardMixer card;
    ASSERT_EQ(card.MutePlayback(), 0);
    EXPECT_TRUE(Muted("sink", "kv_out"));
    std::vector<std::uint32_t> values;
    // The mute control is read as a single value, 1 while muted.
    ASSERT_EQ(m_mixers.mixerGetControlValues(0, PulseMixerSystem::kMuteControlId, 1, 0, values), MMSYSERR_NOERROR);
    EXPECT_EQ(values, std::vector<std::uint32_t>{1});
    ASSERT_EQ(card.UnmutePlayback(), 0);
    EXPECT_FALSE(Muted("sink", "kv_out"));
    // The other sink, pc_out, must stay unmuted throughout.
    EXPECT_FALSE(Muted("sink", "pc_out"));
}

TEST_F(MixerServerTest, RecordSideOperationsLandOnTheSourceNeverOnAMonitor) {
    // kv_in remaps the monitor of kv_out, so the monitor's volume is saved first to show that the
    // record calls leave it, and the sink, untouched.
    const auto monitorBefore = Volumes("source", "kv_out.monitor");
    ASSERT_FALSE(monitorBefore.empty());
    CSoundCardMixer card;
    // Left 32767 and right 65535 are expected on kv_in as 32768 and 65536.
    ASSERT_EQ(card.SetRecordVolumeLR(32767, 65535), 0);
    EXPECT_EQ(Volumes("source", "kv_in"), (std::vector<long>{32768, 65536}));
    ASSERT_EQ(card.MuteRecord(), 0);
    EXPECT_TRUE(Muted("source", "kv_in"));
    EXPECT_EQ(Volumes("source", "kv_out.monitor"), monitorBefore);
    EXPECT_FALSE(Muted("source", "kv_out.monitor"));
    EXPECT_EQ(Volumes("sink", "kv_out"), (std::vector<long>{65536, 65536}));
    EXPECT_FALSE(Muted("sink", "kv_out"));
    ASSERT_EQ(card.UnmuteRecord(), 0);
    EXPECT_FALSE(Muted("source", "kv_in"));
}

TEST_F(MixerServerTest, WithoutAServerThereAreNoDevicesAndEveryCallReturns) {
    const std::string saved = getenv("PULSE_SERVER");
    // Overwrites the variable so the PulseMixerSystem made next is pointed at a socket that does
    // not exist; the saved value is put back after the block.
    setenv("PULSE_SERVER", (std::string("unix:") + KV_SOUND_SERVER_DIR + "/no-such-socket").c_str(), 1);
    {
        PulseMixerSystem nowhere;
        EXPECT_EQ(nowhere.waveInGetNumDevs(), 0u);
        EXPECT_EQ(nowhere.mixerGetNumDevs(), 0u);
        MixerCaps caps;
        EXPECT_EQ(nowhere.mixerGetDevCaps(0, caps), MMSYSERR_NODRIVER);
        EXPECT_EQ(nowhere.mixerSetControlValues(0, PulseMixerSystem::kVolumeControlId, 2, 0, {1, 1}),
                  MMSYSERR_NODRIVER);
        // Installed only for the selector below, and replaced by m_mixers before nowhere is
        // destroyed at the end of the block.
        SetMixerSystem(&nowhere);
        CSoundCardMixer card;
        EXPECT_EQ(card.SetPlaybackVolume(100), -1);
        // With no devices, the selector finds no playback device and its volume call returns -1.
        EXPECT_EQ(card.m_strPlaybackDevice, "");
        SetMixerSystem(&m_mixers);
    }
    setenv("PULSE_SERVER", saved.c_str(), 1);
}

}  // namespace
}  // namespace kv::test
