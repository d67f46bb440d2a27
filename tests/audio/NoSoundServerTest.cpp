// PulseAudio streams when no sound server answers: every call comes back, promptly and with the
// failure the wave devices would report, and the engine ends its threads with their codes.

#include <gtest/gtest.h>

#include <stdlib.h>

#include "audio/CAudioWizard.h"
#include "audio/CWavePlayer.h"
#include "audio/CWaveRecorder.h"
#include "platform/sound/SoundSystem.h"
#include "tests/audio/AudioTestFiles.h"
#include "tests/audio/CapturedMessages.h"
#include "tests/support/ScriptedPrompts.h"

namespace kv::test {
namespace {

// Before the first connection: a socket where nothing listens.
const bool g_noServer = [] {
    setenv("PULSE_SERVER", "unix:/nonexistent/kv210control/native", 1);
    return true;
}();

TEST(NoSoundServer, DevicesAreMissingAndOpensFailWithNoDriver) {
    SetSoundSystem(nullptr);
    ScriptedPrompts prompts;
    EXPECT_TRUE(Sound().WaveOutDevices().empty());
    EXPECT_EQ(CAudioWizard::FindWaveOutDevice(""), -1);
    EXPECT_EQ(CAudioWizard::FindWaveInDevice(""), -1);

    CWavePlayer player;
    EXPECT_EQ(player.Open(CWaveFormat(1, 16000, 16)), 0);

    prompts.QueueButton(IDOK);
    CWaveRecorder recorder;
    EXPECT_EQ(recorder.Open(CWaveFormat(1, 16000, 16)), 0);
    ASSERT_EQ(prompts.Shown().size(), 1u);
    EXPECT_EQ(prompts.Shown()[0].text, "No device driver is present.");
}

TEST(NoSoundServer, PlayAndRecordRunEndsWithBothFailureCodes) {
    SetSoundSystem(nullptr);
    ScriptedPrompts prompts;
    CapturedMessages messages;
    TempDir dir;
    WriteWav(dir.File("p.wav"), 1, 16000, std::vector<std::int16_t>(100));
    CAudioWizard wizard;
    wizard.m_nMode = AUDIO_MODE_PLAY_RECORD;
    wizard.m_strPlayFile = dir.File("p.wav");
    wizard.m_strRecordFile = dir.File("r.wav");
    ASSERT_EQ(wizard.Start(nullptr), 1);
    ASSERT_TRUE(messages.WaitFor(WM_AUDIO_FINISHED, 2));
    wizard.Stop();
    EXPECT_EQ(wizard.SpeakerExitCode(), 102);
    EXPECT_EQ(wizard.MicExitCode(), 202);
    prompts.QueueButton(IDOK);
    prompts.QueueButton(IDOK);
    messages.RunUiTasks();
    EXPECT_EQ(prompts.Shown().size(), 2u);
}

}  // namespace
}  // namespace kv::test
