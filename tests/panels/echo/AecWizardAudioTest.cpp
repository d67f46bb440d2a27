// The wizard end to end on the simulated unit's audio: the echo-canceller panel plays a file to
// Audio In, which the unit sends to its speaker; the microphone hears the speaker across the room;
// the panel records the speaker and Audio Out (the microphone's path) and saves the copy. And a
// recording through the unit of a simulated run that is unplugged while it goes on, and the
// on-line picture while the engine's boxes about such an unplug are up.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>

#include "app/CKV210ControlDlg.h"
#include "app/PathSettings.h"
#include "app/ProgramLink.h"
#include "app/SimulatedRun.h"
#include "audio/CAudioWizard.h"
#include "audio/COSCView.h"
#include "platform/sound/FakeSoundSystem.h"
#include "platform/system/MessagePump.h"
#include "sim/RoutedUnitAudio.h"
#include "sim/SimulatedRoutes.h"
#include "sim/SimulatedAudioDevice.h"
#include "tests/audio/AudioTestFiles.h"
#include "tests/audio/FastSoundClock.h"
#include "tests/audio/SignalMatch.h"
#include "tests/panels/echo/AecWizardRig.h"

namespace kv::test {
namespace {

constexpr double kRoomDelayMs = 25;  // 400 frames at 16 kHz
constexpr std::size_t kRoomDelayFrames = 400;
constexpr double kRoomGain = 0.5;

class AecWizardAudioTest : public AecWizardTest {
protected:
    // Runs `body` with the unit of a simulated run (the real clock, its own USB audio on a
    // machine without sound devices of its own) in place of the rig's, the record on its 515.
    void OnASimulatedRun(const std::function<void(SimulatedRun&)>& body) {
        FakeSoundSystem machine;
        SetSoundSystem(&machine);
        {
            SimulatedRun run;
            TheSetup().AlgorithmID = 515;
            TheSetup().NumChannels = 1;
            body(run);
        }
        SetSoundSystem(&sound);
        TheProgramLink().CloseDevice();
        TheProgramLink().m_devices.clear();
    }
};

// Whether a scope's trace moved off its middle line.
bool Traced(COSCView& scope) {
    const int middle = COSCView::SampleRow(0, 48);
    for (const POINT& p : scope.Trace()) {
        if (p.y != middle) return true;
    }
    return false;
}

TEST_F(AecWizardAudioTest, TheMicrophoneRecordsWhatTheSpeakerPlayedAcrossTheRoom) {
    Plug(514);
    TheSetup().SampleRate = 16000;
    // Slow enough that the engine's two threads start within a few milliseconds of the unit's
    // clock of each other.
    FastSoundClock clock(200);
    SimulatedAudioDevice unitAudio(std::make_shared<RoutedUnitAudio>(
        [routes = rig->device->SharedRoutes()](int p) { return routes->SourceOf(p); },
        UnitSignalPaths::EchoCanceller(kRoomDelayMs, kRoomGain)));
    unitAudio.SetPatience(60000);
    SetSoundSystem(&unitAudio);
    const std::string room = (root_ / "room.wav").string();
    const auto played = NeverZero(Noise(3 * 16000, 11));
    // The file ends in silence longer than the engine's six record buffers: the unit waits for
    // the engine to take its recording, so once the silence has played, the recording holds the
    // signal's end and its echo, however the machine schedules the threads.
    auto file = played;
    file.resize(played.size() + 12000, 0);
    WriteWav(room, 1, 16000, file);
    const std::string copy = (root_ / "copy.wav").string();
    const std::filesystem::path shots(KV_SCREENSHOT_DIR);
    std::filesystem::create_directories(shots);

    Run([&](CAECDlg& panel, CDialog& d) {
        prompts_.QueuePath(room);
        ASSERT_TRUE(driver.MenuCommand(d, 32632));  // play to inputs and record outputs
        ASSERT_TRUE(driver.Click(d, 1073));         // not to the microphone: Audio In alone
        ASSERT_TRUE(driver.Click(d, 1083));
        UnitRoutes();
        ASSERT_TRUE(driver.Click(d, 1083));
        ASSERT_EQ(panel.m_nRunState, 33);
        EXPECT_EQ(UnitRoutes(), "11>9 12>10");
        ASSERT_TRUE(PumpUntil([&] { return driver.ProgressPos(d, 1087) >= 50; }));
        EXPECT_TRUE(driver.SaveScreenshot(d, (shots / "137-aec-wizard-running-on-the-simulated-unit.png").string()));
        // The file's end stops the run and offers the copy, without a press.
        prompts_.QueuePath(copy);
        ASSERT_TRUE(PumpUntil([&] { return panel.m_nRunState == 0; }));
        EXPECT_EQ(panel.Scope(1142)->Label(), "Playing room");
        EXPECT_EQ(panel.Scope(1144)->Label(), "Recorded Signal - Left");
        EXPECT_EQ(panel.Scope(1143)->Label(), "Recorded Signal - Right");
        for (int id : {1142, 1144, 1143}) EXPECT_TRUE(Traced(*panel.Scope(id))) << id;
    });
    SetSoundSystem(&sound);

    const WavContent rec = ReadWav(copy);
    ASSERT_TRUE(rec.ok);
    EXPECT_EQ(rec.channels, 2);
    EXPECT_EQ(rec.rate, 16000u);
    const auto speaker = Side(rec.samples, 0);
    const auto audioOut = Side(rec.samples, 1);
    Continuation at;
    ASSERT_TRUE(HoldsTheRest(played, speaker, at));
    // Audio Out carries the microphone: the speaker's sound 25 ms later, at half its level.
    const std::size_t end = at.start + played.size() - at.from;
    EXPECT_TRUE(HoldsEcho(speaker, at.start, end, audioOut, kRoomDelayFrames, kRoomGain));
    EXPECT_EQ(unitAudio.Counters().underruns, 0u);
}

std::uintmax_t SizeOf(const std::string& path) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    return ec ? 0 : size;
}

// The unit of a simulated run is unplugged while the wizard records through it: its sound
// devices leave with it, and the recording ends as at Stop, its device gone: the engine's box,
// and once the user has read and answered it, the copy dialog for what was recorded up to then
// (the panel leaves the run, and does not keep the recording only as the last recording). Back
// without restarting, the unit has its points given back, which the panel could not do while it
// was away; a recording works again.
TEST_F(AecWizardAudioTest, AUnitUnpluggedDuringARecordingEndsTheRunWithTheCopyOffered) {
    OnASimulatedRun([&](SimulatedRun& run) {
        const std::string recording = CPanelDlg::LastRecordingPath();
        const std::string copy = (root_ / "unplugged.wav").string();
        Run([&](CAECDlg& panel, CDialog& d) {
            ASSERT_TRUE(panel.m_Protocol.IsConnected());
            ASSERT_TRUE(driver.MenuCommand(d, 32630));  // record inputs
            ASSERT_TRUE(driver.Click(d, 1083));
            ASSERT_EQ(panel.m_nRunState, 2);
            const SimulatedRoutes& routes = run.Session().Device().Routes();
            ASSERT_EQ(routes.SourceOf(9), 3);
            ASSERT_EQ(routes.SourceOf(10), 4);
            ASSERT_TRUE(PumpUntil([&] { return SizeOf(recording) > 44 + 16000; }));

            prompts_.QueueButton(IDOK);
            prompts_.QueuePath(copy);
            ASSERT_FALSE(run.Session().TogglePlug());
            const std::uintmax_t before = SizeOf(recording);
            EXPECT_EQ(CAudioWizard::FindWaveInDevice("Orvl KV210"), -1);
            EXPECT_EQ(CAudioWizard::FindWaveOutDevice("Orvl KV210"), -1);
            ASSERT_TRUE(PumpUntil([&] { return panel.m_nRunState == 0 && !prompts_.Shown().empty(); }));
            ASSERT_EQ(prompts_.Shown().size(), 2u);
            EXPECT_EQ(prompts_.Shown()[0].text, "Unable to open the microphone");
            EXPECT_EQ(prompts_.Shown()[0].title, "Audio Wizard");
            const ShownPrompt& save = prompts_.Shown()[1];
            ASSERT_TRUE(save.isFileDialog);
            EXPECT_EQ(save.boxesUp, 0) << "the copy dialog came up over the engine's box";
            EXPECT_EQ(save.request.initialName.rfind(ThePathSettings().DataDirectory + "/WaveFiles/Record_", 0), 0u)
                << save.request.initialName;
            EXPECT_EQ(driver.Text(d, 1083), "Exit");
            EXPECT_TRUE(driver.Visible(d, kBackButton));
            // What was recorded up to then, as a whole file, and the copy holds it.
            const WavContent kept = ReadWav(recording);
            ASSERT_TRUE(kept.ok);
            EXPECT_GE(SizeOf(recording), before);
            EXPECT_GE(kept.samples.size(), 16000u / 2);
            const std::vector<std::uint8_t> copied = test::ReadFile(copy);
            EXPECT_FALSE(copied.empty());
            EXPECT_TRUE(copied == test::ReadFile(recording));
            d.PostMessage(WM_DEVICE_EVENT, 0, DEVICE_EVENT_DEVICE_CHANGED);  // as the start dialog does
            driver.ProcessEvents();
            EXPECT_EQ(driver.BitmapId(d, 1148), 158);

            ASSERT_TRUE(run.Session().TogglePlug());
            EXPECT_GE(CAudioWizard::FindWaveInDevice("Orvl KV210"), 0);
            EXPECT_GE(CAudioWizard::FindWaveOutDevice("Orvl KV210"), 0);
            d.PostMessage(WM_DEVICE_EVENT, 0, DEVICE_EVENT_DEVICE_CHANGED);
            driver.ProcessEvents();
            EXPECT_EQ(driver.BitmapId(d, 1148), 156);
            EXPECT_EQ(routes.SourceOf(9), 9);
            EXPECT_EQ(routes.SourceOf(10), 10);
            ASSERT_TRUE(driver.MenuCommand(d, 32630));
            ASSERT_TRUE(driver.Click(d, 1083));
            ASSERT_EQ(panel.m_nRunState, 2);
            ASSERT_TRUE(PumpUntil([&] { return SizeOf(recording) > 44 + 16000; }));
            prompts_.QueueCancel();  // the copy dialog
            ASSERT_TRUE(driver.Click(d, 1083));
            EXPECT_EQ(panel.m_nRunState, 0);
            EXPECT_EQ(prompts_.Shown().size(), 3u);
            EXPECT_TRUE(ReadWav(recording).ok);
        });
    });
}

// The unit of a simulated run is unplugged during "Play to inputs and Record outputs", with the
// start dialog behind the panel as in the tool: the engine's boxes come up, and while the user
// still reads them the panel shows what the start dialog heard of the unplug, Off Line.
TEST_F(AecWizardAudioTest, AnUnplugDuringAPlayAndRecordRunShowsOffLineWhileTheEnginesBoxesAreUp) {
    OnASimulatedRun([&](SimulatedRun& run) {
        const std::string voice = WritePlayFile("voice.wav", 30);
        CKV210ControlDlg start;
        driver.OnNextModal([&](CDialog& s) {
            const RECT r = driver.ControlRect(s, 1001);  // "Continue from current setup"
            ASSERT_TRUE(driver.ClickAt(s, POINT{r.left + 6, (r.top + r.bottom) / 2}));
            driver.OnNextModal([&](CDialog& d) {
                auto& panel = static_cast<CAECDlg&>(d);
                ASSERT_EQ(driver.BitmapId(d, 1148), 156);
                prompts_.QueuePath(voice);
                ASSERT_TRUE(driver.MenuCommand(d, 32632));  // play to inputs and record outputs
                ASSERT_TRUE(driver.Click(d, 1083));
                ASSERT_TRUE(driver.Click(d, 1083));
                ASSERT_EQ(panel.m_nRunState, 33);
                ASSERT_TRUE(PumpUntil([&] { return driver.ProgressPos(d, kRunProgress) >= 2; }));

                // The user reads each box for two seconds before pressing OK.
                std::vector<int> pictureWhileUp;
                const auto read = [&] {
                    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
                    while (std::chrono::steady_clock::now() < until) driver.ProcessEvents();
                    pictureWhileUp.push_back(driver.BitmapId(d, 1148));
                };
                prompts_.ClearShown();
                prompts_.QueueButton(IDOK, read);  // the speaker's box
                prompts_.QueueButton(IDOK, read);  // the microphone's
                PostToUiThread([&] { ASSERT_FALSE(run.Session().TogglePlug()); });  // as SIGUSR1 does
                ASSERT_TRUE(PumpUntil([&] { return pictureWhileUp.size() == 2 && panel.m_nRunState == 0; }));
                EXPECT_EQ(pictureWhileUp, (std::vector<int>{158, 158}));
                ASSERT_EQ(prompts_.Shown().size(), 2u);
                EXPECT_EQ(prompts_.Shown()[0].text, "Unable to open audio device for playback.  ");
                EXPECT_EQ(prompts_.Shown()[1].text, "Unable to open the microphone");
                ASSERT_TRUE(driver.Click(d, kBackButton));
            });
            driver.Click(s, 1005);
            s.EndDialog(IDCANCEL);
        });
        start.DoModal();
    });
}

}  // namespace
}  // namespace kv::test
