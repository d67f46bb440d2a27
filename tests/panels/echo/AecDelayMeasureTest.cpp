// The far-end delay measurement of the echo-canceller panel, end to end on the simulated unit's
// audio with a known room between its speaker and its microphone: the routes, the run, the
// evaluation and the offer to set the delay; declining; a start that fails; Stop during the run
// with a late end message; a wave device that fails; no unit.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/ProgramLink.h"
#include "app/SetupRecord.h"
#include "app/SimulatedRun.h"
#include "audio/BandNoise.h"
#include "panels/echo/AecControls.h"
#include "panels/wizard/RunStates.h"
#include "platform/sound/FakeSoundSystem.h"
#include "platform/sound/SoundSystem.h"
#include "sim/RoutedUnitAudio.h"
#include "sim/SimulatedAudioDevice.h"
#include "tests/audio/FastSoundClock.h"
#include "tests/panels/DiagramChecks.h"
#include "tests/panels/echo/AecWizardRig.h"

namespace kv::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr const char* kResetRoutes = "9>9 10>10 3>3 4>4 5>5 6>6 11>11 12>12 13>13 14>14";
const Bytes kDelay45 = {0xF0, 0x0C, 0x00, 0x00, 0x0D, 0x00, 0x00, 0x2D};
const Bytes kStore = {0xB1, 0x02};

class AecDelayMeasureTest : public AecWizardTest {
protected:
    // A unit of algorithm 515 with the far-end delay on and the USB-to-speaker path muted, whose
    // microphone hears its speaker `roomMs` later at half the level; its USB audio is the
    // panel's sound system.
    void PlugMeasuringUnit(double roomMs) {
        Plug(515);
        rig->device->SetParameterValues(0, 13, {1});
        rig->device->volumes[1] = 0x80 | 20;
        // At this pace the engine's three seconds without a recorded buffer (while the unit waits
        // for a late playback) are 0.6 s of real time, which a loaded machine does not keep a
        // thread waiting.
        if (!unitClock) unitClock = std::make_unique<FastSoundClock>(200);
        unitAudio = std::make_unique<SimulatedAudioDevice>(std::make_shared<RoutedUnitAudio>(
            [routes = rig->device->SharedRoutes()](int p) { return routes->SourceOf(p); },
            UnitSignalPaths::EchoCanceller(roomMs, 0.5)));
        // A loaded machine must not make the unit play silence mid-file.
        unitAudio->SetPatience(60000);
        SetSoundSystem(unitAudio.get());
    }
    void TearDown() override {
        AecWizardTest::TearDown();
        unitAudio.reset();
    }

    // OK in the first box, then the item: the run is going on afterwards.
    void StartMeasurement(CAECDlg& panel, CDialog& d) {
        prompts_.QueueButton(IDOK);
        UnitRoutes();
        ASSERT_TRUE(driver.MenuCommand(d, aec::ID_MEASURE_FE_DELAY));
        ASSERT_EQ(panel.m_nRunState, 82);
        EXPECT_EQ(UnitRoutes(), "1>9 1>11 4>10");
        EXPECT_EQ(driver.Text(d, kRunButton), "Stop");
        EXPECT_EQ(driver.Text(d, aec::kDspLoadLabel), "Measure delay ...");
        EXPECT_EQ(driver.Icon(d, aec::kUsbToSpeakerMute), panel.m_hUnmutedIcon);
        EXPECT_FALSE(PcPlaybackMuted());
        for (int id : {kBackButton, kSaveButton, aec::kUseUsbAudio, aec::kConnectionGroup, aec::kThroughUnit}) {
            EXPECT_FALSE(driver.Visible(d, id)) << id;
        }
        EXPECT_TRUE(driver.Visible(d, aec::kSpeakerScope));
        EXPECT_TRUE(driver.Visible(d, aec::kMicrophoneScope));
    }
    // Idle again with the USB-to-speaker path muted as before the run.
    void ExpectIdleAsBefore(CAECDlg& panel, CDialog& d) {
        EXPECT_EQ(panel.m_nRunState, 0);
        EXPECT_EQ(driver.Text(d, kRunButton), "Exit");
        EXPECT_TRUE(driver.Enabled(d, kRunButton));
        EXPECT_TRUE(driver.Visible(d, kBackButton));
        EXPECT_TRUE(driver.Visible(d, aec::kUseUsbAudio));
        EXPECT_FALSE(driver.Visible(d, aec::kSpeakerScope));
        EXPECT_EQ(driver.Text(d, aec::kDspLoadLabel), "");
        EXPECT_EQ(driver.Icon(d, aec::kUsbToSpeakerMute), panel.m_hMutedIcon);
        EXPECT_TRUE(PcPlaybackMuted());
        EXPECT_EQ(rig->device->volumes[1], 0x80 | 20);
        EXPECT_EQ(driver.ExitCode(), std::nullopt);
    }
    // The boxes shown with this title.
    std::vector<ShownPrompt> Boxes(const std::string& title) const {
        std::vector<ShownPrompt> boxes;
        for (const ShownPrompt& p : prompts_.Shown()) {
            if (p.title == title) boxes.push_back(p);
        }
        return boxes;
    }
    // Where a request or word first appears among what the unit got (-1: never).
    static std::ptrdiff_t IndexOf(const std::vector<Bytes>& sent, const Bytes& b) {
        const auto at = std::find(sent.begin(), sent.end(), b);
        return at == sent.end() ? -1 : at - sent.begin();
    }

    static std::string Screenshot(const std::string& name) {
        const std::filesystem::path dir(KV_SCREENSHOT_DIR);
        std::filesystem::create_directories(dir);
        return (dir / ("137-aec-" + name + ".png")).string();
    }

    std::unique_ptr<FastSoundClock> unitClock;  // outlives the unit's clock thread
    std::unique_ptr<SimulatedAudioDevice> unitAudio;
};

TEST_F(AecDelayMeasureTest, AMeasurementFindsTheRoomsDelayAndSetsItInTheUnit) {
    PlugMeasuringUnit(50.0);  // 800 frames at 16 kHz: 45 ms
    Run([&](CAECDlg& panel, CDialog& d) {
        StartMeasurement(panel, d);
        const DiagramChecks checks(driver, d, CAECDlg::IDD);
        // The recorded signals on their scopes: the reference left, the microphone right.
        ASSERT_TRUE(PumpUntil([&] {
            return panel.Scope(aec::kSpeakerScope)->Label() == "Recorded Signal - Left" &&
                   panel.Scope(aec::kMicrophoneScope)->Label() == "Recorded Signal - Right";
        }));
        for (int id : {aec::kSpeakerScope, aec::kMicrophoneScope}) {
            for (const std::string& fault : checks.DrawnScope(*panel.Scope(id))) ADD_FAILURE() << fault;
        }
        EXPECT_TRUE(driver.SaveScreenshot(d, Screenshot("delay-measure-running")));
        rig->Sent();
        prompts_.QueueButton(IDYES, [&] {
            EXPECT_TRUE(driver.SaveScreenshot(d, Screenshot("delay-measure-result")));
            EXPECT_EQ(panel.Scope(aec::kSpeakerScope)->Label(), "Cross Correlation");
            EXPECT_EQ(panel.Scope(aec::kMicrophoneScope)->Label(), "Coherence");
            for (int id : {aec::kSpeakerScope, aec::kMicrophoneScope}) {
                for (const std::string& fault : checks.DrawnScope(*panel.Scope(id))) ADD_FAILURE() << fault;
            }
            // The run has stopped; the button takes nothing while the result is shown.
            EXPECT_EQ(panel.m_nRunState, kRunStateEnding);
            EXPECT_FALSE(driver.Enabled(d, kRunButton));
            EXPECT_EQ(driver.Text(d, aec::kDspLoadLabel), "The measured delay is 45 msec");
            EXPECT_EQ(UnitRoutes(), kResetRoutes);
        });
        ASSERT_TRUE(PumpUntil([&] { return panel.m_nRunState == 0; }));
        const std::vector<ShownPrompt> result = Boxes("Measure Delay");
        ASSERT_EQ(result.size(), 1u);
        EXPECT_EQ(result[0].text.rfind("The measured delay is 45 msec,\r\n  Correlation coefficient 1.00\r\n  Coherence is ", 0),
                  0u)
            << result[0].text;
        EXPECT_NE(result[0].text.find("\r\n\r\n\r\nDo you want to set this delay in the device ?"), std::string::npos);
        EXPECT_EQ(result[0].style, static_cast<unsigned>(MB_YESNO | MB_ICONINFORMATION));
        // The delay, then the store word; both after the run's routes were reset.
        const std::vector<Bytes> sent = rig->Sent();
        const auto write = IndexOf(sent, kDelay45);
        ASSERT_GE(write, 0);
        EXPECT_LT(write, IndexOf(sent, kStore));
        std::ptrdiff_t lastRoute = -1;
        for (std::size_t i = 0; i < sent.size(); ++i) {
            if (sent[i].size() == 8 && sent[i][1] == 0x06) lastRoute = static_cast<std::ptrdiff_t>(i);
        }
        EXPECT_LT(lastRoute, write);
        EXPECT_EQ(TheSetup().FarEndDelay, 45);
        EXPECT_EQ(rig->device->ParameterValues(0, 13).at(0), 45);
        EXPECT_GE(rig->device->stores, 1);
        ExpectIdleAsBefore(panel, d);
    });
}

TEST_F(AecDelayMeasureTest, ADelayTheUnitCannotTakeIsShownAsMeasuredAndSetWithinItsRange) {
    // 2 ms of room: 32 frames, 2 ms less 5 ms is -3 ms, which would switch the delay off.
    PlugMeasuringUnit(2.0);
    Run([&](CAECDlg& panel, CDialog& d) {
        StartMeasurement(panel, d);
        prompts_.QueueButton(IDYES);
        ASSERT_TRUE(PumpUntil([&] { return panel.m_nRunState == 0; }));
        const std::vector<ShownPrompt> result = Boxes("Measure Delay");
        ASSERT_EQ(result.size(), 1u);
        EXPECT_EQ(result[0].text.rfind("The measured delay is -3 msec,", 0), 0u) << result[0].text;
        EXPECT_NE(result[0].text.find("The device takes delays from 1 to 300 msec only: 1 msec will be set.\r\n"
                                      "Do you want to set this delay in the device ?"),
                  std::string::npos)
            << result[0].text;
        EXPECT_EQ(rig->device->ParameterValues(0, 13).at(0), 1);
        EXPECT_EQ(TheSetup().FarEndDelay, 1);
    });
}

TEST_F(AecDelayMeasureTest, DecliningLeavesTheUnitAndTheRecord) {
    PlugMeasuringUnit(50.0);
    Run([&](CAECDlg& panel, CDialog& d) {
        StartMeasurement(panel, d);
        rig->Sent();
        prompts_.QueueButton(IDNO);
        ASSERT_TRUE(PumpUntil([&] { return panel.m_nRunState == 0; }));
        ASSERT_EQ(Boxes("Measure Delay").size(), 1u);
        const std::vector<Bytes> sent = rig->Sent();
        EXPECT_EQ(IndexOf(sent, kDelay45), -1);
        EXPECT_EQ(IndexOf(sent, kStore), -1);
        EXPECT_EQ(TheSetup().FarEndDelay, 1);
        EXPECT_EQ(rig->device->ParameterValues(0, 13).at(0), 1);
        EXPECT_EQ(UnitRoutes(), kResetRoutes);
        ExpectIdleAsBefore(panel, d);
    });
}

TEST_F(AecDelayMeasureTest, APathTheUserMutesDuringTheRunStaysMutedAndTheSwitchWaitsForTheResult) {
    PlugMeasuringUnit(50.0);
    Run([&](CAECDlg& panel, CDialog& d) {
        StartMeasurement(panel, d);
        // The switch would leave the delay the run is about to set disagreeing with it.
        EXPECT_NE(driver.MenuState(d, aec::ID_ENABLE_FE_DELAY) & MF_GRAYED, 0u);
        EXPECT_FALSE(driver.MenuCommand(d, aec::ID_ENABLE_FE_DELAY));
        ASSERT_TRUE(driver.Click(d, aec::kUsbToSpeakerMute));
        EXPECT_EQ(driver.Icon(d, aec::kUsbToSpeakerMute), panel.m_hMutedIcon);
        EXPECT_TRUE(PcPlaybackMuted());
        UINT switchDuringResult = 0;
        prompts_.QueueButton(IDYES, [&] { switchDuringResult = driver.MenuState(d, aec::ID_ENABLE_FE_DELAY); });
        ASSERT_TRUE(PumpUntil([&] { return panel.m_nRunState == 0; }));
        ASSERT_EQ(Boxes("Measure Delay").size(), 1u);
        EXPECT_NE(switchDuringResult & MF_GRAYED, 0u);
        // The user's mute holds: the unit's channel 1 and the PC line stay muted.
        ExpectIdleAsBefore(panel, d);
        EXPECT_EQ(driver.MenuState(d, aec::ID_ENABLE_FE_DELAY) & (MF_GRAYED | MF_CHECKED), UINT{MF_CHECKED});
        EXPECT_EQ(TheSetup().FarEndDelay, 45);
    });
}

TEST_F(AecDelayMeasureTest, AStartThatFailsResetsTheRoutesAndGivesTheMuteBack) {
    PlugMeasuringUnit(50.0);
    const auto signal = InstallFolder() / "WaveFiles" / "DelayMeasure.wav";
    std::filesystem::remove(signal);
    Run([&](CAECDlg& panel, CDialog& d) {
        prompts_.QueueButton(IDOK);
        prompts_.QueueButton(IDOK);  // the engine's own box
        UnitRoutes();
        ASSERT_TRUE(driver.MenuCommand(d, aec::ID_MEASURE_FE_DELAY));
        ASSERT_EQ(Boxes("Audio Wizard").size(), 1u);
        EXPECT_EQ(Boxes("Audio Wizard")[0].text, "Unable to open file for playback:  \n" + signal.string());
        EXPECT_EQ(panel.m_nRunState, 0);
        EXPECT_EQ(driver.MenuState(d, aec::ID_MEASURE_FE_DELAY) & MF_GRAYED, 0u);
        EXPECT_EQ(UnitRoutes(), std::string("1>9 1>11 4>10 ") + kResetRoutes);
        ExpectIdleAsBefore(panel, d);
        EXPECT_TRUE(Boxes("Measure Delay").empty());
    });
}

TEST_F(AecDelayMeasureTest, StopEvaluatesWhatWasRecordedOnceAndALateEndMessageDoesNothing) {
    PlugMeasuringUnit(50.0);
    // A long signal, so that Stop comes before its end.
    const auto signal = InstallFolder() / "WaveFiles" / "DelayMeasure.wav";
    ASSERT_TRUE(WriteTestSignal(signal.string(), BandNoise({5, 16000, 20 * 16000, 100.0, 7500.0, 12000.0}), 1, 16000));
    Run([&](CAECDlg& panel, CDialog& d) {
        StartMeasurement(panel, d);
        // 2.5 s recorded: more than the 2.1 s the evaluation reads.
        const std::uintmax_t enough = 44 + 2 * 2 * 16000 * 5 / 2;
        ASSERT_TRUE(PumpUntil([&] {
            std::error_code error;
            return std::filesystem::file_size(CPanelDlg::LastRecordingPath(), error) > enough && !error;
        }));
        const int run = panel.m_AudioWizard.RunId();
        prompts_.QueueButton(IDNO, [&] {
            EXPECT_EQ(panel.m_nRunState, kRunStateEnding);
            // The run's own end message, as the engine would have posted it before it stopped.
            PostEnd(panel, 0, run);
        });
        ASSERT_TRUE(driver.Click(d, kRunButton));
        driver.ProcessEvents();
        const std::vector<ShownPrompt> result = Boxes("Measure Delay");
        ASSERT_EQ(result.size(), 1u);
        EXPECT_EQ(result[0].text.rfind("The measured delay is 45 msec,", 0), 0u) << result[0].text;
        EXPECT_EQ(UnitRoutes(), kResetRoutes);
        ExpectIdleAsBefore(panel, d);
    });
}

// The user picks a command while the evaluation runs (it handles the window's events while it
// draws its traces): the pick is not taken, neither then nor when the evaluation ends, and the
// panel is idle afterwards with nothing running; its menus work again.
TEST_F(AecDelayMeasureTest, ACommandPickedWhileTheEvaluationRunsIsNotTaken) {
    const UINT picked[] = {aec::ID_MEASURE_FE_DELAY, ID_LOAD_SETUP};
    for (UINT command : picked) {
        SCOPED_TRACE(command);
        PlugMeasuringUnit(50.0);
        const auto signal = InstallFolder() / "WaveFiles" / "DelayMeasure.wav";
        ASSERT_TRUE(WriteTestSignal(signal.string(), BandNoise({5, 16000, 20 * 16000, 100.0, 7500.0, 12000.0}), 1, 16000));
        prompts_.ClearShown();
        Run([&](CAECDlg& panel, CDialog& d) {
            StartMeasurement(panel, d);
            const std::size_t starts = Boxes("AEC Delay Measurment").size();
            const std::uintmax_t enough = 44 + 2 * 2 * 16000 * 5 / 2;
            ASSERT_TRUE(PumpUntil([&] {
                std::error_code error;
                return std::filesystem::file_size(CPanelDlg::LastRecordingPath(), error) > enough && !error;
            }));
            // Stop, and the pick right after it: it waits in the queue while the recording is
            // evaluated.
            ASSERT_TRUE(driver.PostMenuCommand(d, command));
            prompts_.QueueButton(IDNO);
            ASSERT_TRUE(driver.Click(d, kRunButton));
            driver.ProcessEvents();
            EXPECT_EQ(Boxes("AEC Delay Measurment").size(), starts);
            EXPECT_EQ(Boxes("Measure Delay").size(), 1u);
            EXPECT_EQ(panel.m_AudioWizard.m_bMicRunning.load(), 0);
            EXPECT_EQ(panel.m_AudioWizard.m_bSpeakerRunning.load(), 0);
            ExpectIdleAsBefore(panel, d);
            // The menus take a pick again.
            prompts_.QueueButton(IDCANCEL);
            EXPECT_TRUE(driver.PostMenuCommand(d, aec::ID_MEASURE_FE_DELAY));
            driver.ProcessEvents();
            driver.ProcessEvents();
            EXPECT_EQ(Boxes("AEC Delay Measurment").size(), starts + 1);
        });
    }
}

// The user is dragging a volume slider when the run ends by itself: the rest of the drag, in the
// middle of the evaluation or after it, moves the slider nowhere and writes no volume to the unit,
// and the slider is not left pressed.
TEST_F(AecDelayMeasureTest, ADragUnderWayWhenTheRunEndsWritesNoVolume) {
    PlugMeasuringUnit(50.0);
    Run([&](CAECDlg& panel, CDialog& d) {
        StartMeasurement(panel, d);
        const int volume = aec::kSpeakerVolume;
        const int position = driver.SliderPos(d, volume);
        const RECT slider = driver.ControlRect(d, volume);
        const POINT sliderEnd{(slider.left + slider.right) / 2, slider.bottom - 2};
        ASSERT_TRUE(driver.PostPress(d, volume));
        driver.ProcessEvents();
        ASSERT_TRUE(driver.Pressed(d, volume));
        rig->Sent();
        prompts_.QueueButton(IDNO, [&] {
            driver.PostDragTo(d, sliderEnd);
            driver.ProcessEvents();
        });
        ASSERT_TRUE(PumpUntil([&] { return panel.m_nRunState == 0; }));
        ASSERT_EQ(Boxes("Measure Delay").size(), 1u);
        driver.PostDragTo(d, sliderEnd);
        driver.PostRelease(d, sliderEnd);
        driver.ProcessEvents();
        // The run's end mutes the USB path again (channel 1); the speaker volume is channel 2.
        for (const Bytes& sent : rig->Sent()) {
            EXPECT_FALSE(sent.size() == 2 && sent[0] == 0x52) << "a speaker volume word went to the unit";
        }
        EXPECT_EQ(driver.SliderPos(d, volume), position);
        EXPECT_FALSE(driver.Pressed(d, volume));
        ExpectIdleAsBefore(panel, d);
    });
}

TEST_F(AecDelayMeasureTest, AWaveDeviceThatFailsEndsTheRunWithoutAnEvaluation) {
    PlugMeasuringUnit(50.0);
    const auto signal = InstallFolder() / "WaveFiles" / "DelayMeasure.wav";
    ASSERT_TRUE(WriteTestSignal(signal.string(), BandNoise({5, 16000, 20 * 16000, 100.0, 7500.0, 12000.0}), 1, 16000));
    Run([&](CAECDlg& panel, CDialog& d) {
        StartMeasurement(panel, d);
        PostEnd(panel, 202, panel.m_AudioWizard.RunId());
        ASSERT_TRUE(PumpUntil([&] { return panel.m_nRunState == 0; }));
        EXPECT_TRUE(Boxes("Measure Delay").empty());
        EXPECT_TRUE(Boxes("MeasureDelay").empty());
        EXPECT_EQ(UnitRoutes(), kResetRoutes);
        ExpectIdleAsBefore(panel, d);
    });
}

TEST_F(AecDelayMeasureTest, CancelInTheFirstBoxAndNoUnitStartNothing) {
    PlugMeasuringUnit(50.0);
    Run([&](CAECDlg& panel, CDialog& d) {
        prompts_.QueueButton(IDCANCEL);
        UnitRoutes();
        ASSERT_TRUE(driver.MenuCommand(d, aec::ID_MEASURE_FE_DELAY));
        const std::vector<ShownPrompt> first = Boxes("AEC Delay Measurment");
        ASSERT_EQ(first.size(), 1u);
        EXPECT_EQ(first[0].text, "Locate the microphone close to the speaker and click OK to start the delay measurment    ");
        EXPECT_EQ(first[0].style, static_cast<unsigned>(MB_OKCANCEL | MB_ICONINFORMATION));
        EXPECT_EQ(panel.m_nRunState, 0);
        EXPECT_EQ(UnitRoutes(), "");
        EXPECT_EQ(driver.Icon(d, aec::kUsbToSpeakerMute), panel.m_hMutedIcon);
    });

    Unplugged(515);
    TheSetup().FarEndDelay = 1;
    prompts_.ClearShown();
    Run([&](CAECDlg& panel, CDialog& d) {
        prompts_.QueueButton(IDOK);
        ASSERT_TRUE(driver.MenuCommand(d, aec::ID_MEASURE_FE_DELAY));
        const std::vector<ShownPrompt> refused = Boxes("AEC Delay Measurment");
        ASSERT_EQ(refused.size(), 1u);
        EXPECT_EQ(refused[0].style, static_cast<unsigned>(MB_OK | MB_ICONINFORMATION));
        EXPECT_EQ(panel.m_nRunState, 0);
    });
}

TEST_F(AecDelayMeasureTest, TheToolsSimulatedUnitMeasuresItsOwnRoom) {
    // As --simulated-device runs: the run's own unit on the real clock, its USB audio following
    // its routes (on a machine without sound devices here), its folder holding the test signal.
    FakeSoundSystem machine;
    SetSoundSystem(&machine);
    {
        SimulatedRun run;
        run.Session().Device().SetParameterValues(0, 13, {1});
        TheSetup().AlgorithmID = 515;
        TheSetup().NumChannels = 1;
        Run([&](CAECDlg& panel, CDialog& d) {
            ASSERT_TRUE(panel.m_Protocol.IsConnected());
            prompts_.QueueButton(IDOK);
            prompts_.QueueButton(IDYES);
            ASSERT_TRUE(driver.MenuCommand(d, aec::ID_MEASURE_FE_DELAY));
            ASSERT_EQ(panel.m_nRunState, 82);
            ASSERT_TRUE(PumpUntil([&] { return panel.m_nRunState == 0; }));
        });
        // Its room: 12.5 ms between speaker and microphone.
        const std::vector<ShownPrompt> result = Boxes("Measure Delay");
        ASSERT_EQ(result.size(), 1u);
        EXPECT_EQ(result[0].text.rfind("The measured delay is 7 msec,", 0), 0u) << result[0].text;
        EXPECT_EQ(run.Session().Device().ParameterValues(0, 13).at(0), 7);
        EXPECT_EQ(TheSetup().FarEndDelay, 7);
    }
    TheProgramLink().CloseDevice();
    TheProgramLink().m_devices.clear();
}

}  // namespace
}  // namespace kv::test
