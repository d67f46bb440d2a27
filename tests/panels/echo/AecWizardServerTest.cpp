// One wizard run of the echo-canceller panel through a real sound server: the private PulseAudio
// daemon of the test fixture, whose "Orvl KV210 Out" sink loops back into "Orvl KV210 In". The
// file played to the inputs comes back on the recorded outputs.
#include <gtest/gtest.h>

#include "platform/sound/SoundClock.h"
#include "platform/sound/SoundSystem.h"
#include "tests/audio/AudioTestFiles.h"
#include "tests/audio/SignalMatch.h"
#include "tests/audio/SoundServerClient.h"
#include "tests/panels/echo/AecWizardRig.h"

namespace kv::test {
namespace {

const bool g_serverEnvironment = UseFixtureSoundServer();

class AecWizardServerTest : public AecWizardTest {
protected:
    void SetUp() override {
        AecWizardTest::SetUp();
        SetSoundSystem(nullptr);  // the server's devices
        SetSoundClock(nullptr);   // and its time
    }
};

TEST_F(AecWizardServerTest, PlayToTheInputsAndRecordTheOutputs) {
    Plug(514);
    TheSetup().SampleRate = 16000;
    const std::string file = WritePlayFile("server.wav", 2.0);
    const auto played = Noise(2 * 16000, 7);
    const std::string copy = (root_ / "copy.wav").string();
    Run([&](CAECDlg& panel, CDialog& d) {
        prompts_.QueuePath(file);
        ASSERT_TRUE(driver.MenuCommand(d, 32632));
        ASSERT_TRUE(driver.Click(d, 1083));
        ASSERT_TRUE(driver.Click(d, 1083));
        ASSERT_EQ(panel.m_nRunState, 33);
        // The end of the file ends the run and offers the copy.
        prompts_.QueuePath(copy);
        ASSERT_TRUE(PumpUntil([&] { return panel.m_nRunState == 0; }));
        EXPECT_EQ(driver.Text(d, 1083), "Exit");
    });
    const WavContent rec = ReadWav(copy);
    ASSERT_TRUE(rec.ok);
    EXPECT_EQ(rec.channels, 2);
    EXPECT_EQ(rec.rate, 16000u);
    // The loop drops its first tens of milliseconds and may lose a block now and then: one intact
    // quarter second among several is enough.
    const auto [offset, match] = BestLagOfWindows(played, {8000, 14000, 20000}, Side(rec.samples, 0), 4000, 16000);
    EXPECT_GT(match, 0.95) << "offset " << offset;
}

}  // namespace
}  // namespace kv::test
