// The simulated unit's audio beside the devices of a real sound server (the private PulseAudio
// daemon of the test fixture), as --simulated-device sets it up: a user records the unit while
// playing a file to it, and monitors the unit on the computer's own speakers.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "audio/CAudioWizard.h"
#include "sim/SimulatedUnitSound.h"
#include "tests/audio/AudioTestFiles.h"
#include "tests/audio/CapturedMessages.h"
#include "tests/audio/SignalMatch.h"
#include "tests/audio/SoundServerClient.h"
#include "tests/support/ScriptedPrompts.h"

namespace kv::test {
namespace {

const bool g_serverEnvironment = UseFixtureSoundServer();

// The server as a machine without a unit of its own: the server's devices that stand for a
// unit's audio ("Orvl KV210 …") are left out, the others keep their order.
class MachineWithoutUnit final : public SoundSystem {
public:
    explicit MachineWithoutUnit(SoundSystem& server) : m_server(server) {}

    std::vector<WaveDeviceCaps> WaveOutDevices() override { return Kept(m_server.WaveOutDevices(), nullptr); }
    std::vector<WaveDeviceCaps> WaveInDevices() override { return Kept(m_server.WaveInDevices(), nullptr); }
    MMRESULT OpenWaveOut(std::unique_ptr<WaveOutStream>& stream, std::uint32_t deviceId,
                         const WAVEFORMATEX& format, WaveEvent& event) override {
        if (!ServerId(m_server.WaveOutDevices(), deviceId)) return MMSYSERR_BADDEVICEID;
        return m_server.OpenWaveOut(stream, deviceId, format, event);
    }
    MMRESULT OpenWaveIn(std::unique_ptr<WaveInStream>& stream, std::uint32_t deviceId,
                        const WAVEFORMATEX& format, WaveEvent& event) override {
        if (!ServerId(m_server.WaveInDevices(), deviceId)) return MMSYSERR_BADDEVICEID;
        return m_server.OpenWaveIn(stream, deviceId, format, event);
    }
    WaveStreamCounters Counters() override { return m_server.Counters(); }

private:
    static std::vector<WaveDeviceCaps> Kept(const std::vector<WaveDeviceCaps>& all, std::vector<std::uint32_t>* ids) {
        std::vector<WaveDeviceCaps> kept;
        for (std::uint32_t i = 0; i < all.size(); ++i) {
            if (all[i].productName.find("Orvl KV210") != std::string::npos) continue;
            kept.push_back(all[i]);
            if (ids != nullptr) ids->push_back(i);
        }
        return kept;
    }
    // The server's id of one of ours (WAVE_MAPPER stays).
    static bool ServerId(const std::vector<WaveDeviceCaps>& all, std::uint32_t& id) {
        if (id == WAVE_MAPPER) return true;
        std::vector<std::uint32_t> ids;
        Kept(all, &ids);
        if (id >= ids.size()) return false;
        id = ids[id];
        return true;
    }

    SoundSystem& m_server;
};

class SimulatedUnitServerTest : public ::testing::Test {
protected:
    SimulatedUnitServerTest() {
        SetSoundSystem(nullptr);  // the server's devices, as the tool sees them
        m_machine = std::make_unique<MachineWithoutUnit>(Sound());
        SetSoundSystem(m_machine.get());
        m_unit = std::make_unique<SimulatedUnitSound>(m_routes);
        m_unit->Device().SetPatience(2000);
    }
    ~SimulatedUnitServerTest() override {
        m_unit.reset();
        SetSoundSystem(nullptr);
    }

    static HWND Window(std::uintptr_t n = 1) { return reinterpret_cast<HWND>(n); }

    ScriptedPrompts m_prompts;
    CapturedMessages m_messages;
    TempDir m_dir;
    std::shared_ptr<SimulatedRoutes> m_routes = std::make_shared<SimulatedRoutes>();
    std::unique_ptr<MachineWithoutUnit> m_machine;
    std::unique_ptr<SimulatedUnitSound> m_unit;
};

TEST_F(SimulatedUnitServerTest, TheServersDevicesComeFirstAndTheUnitFollows) {
    const auto outs = Sound().WaveOutDevices();
    const auto ins = Sound().WaveInDevices();
    ASSERT_EQ(outs.size(), 2u);
    ASSERT_EQ(ins.size(), 2u);
    EXPECT_EQ(outs[0].productName, "PC Speakers");
    EXPECT_EQ(outs[1].productName, "Orvl KV210");
    EXPECT_EQ(ins[0].productName, "PC Capture");
    // A playback with no PC device chosen goes to the computer's speakers.
    EXPECT_EQ(CAudioWizard::FindWaveOutDevice(""), 0);
    EXPECT_EQ(CAudioWizard::FindWaveOutDevice("Orvl KV210"), 1);
    EXPECT_EQ(CAudioWizard::FindWaveOutDevice("Orvl KV21"), 1);
    EXPECT_EQ(CAudioWizard::FindWaveInDevice("Orvl KV210"), 1);
    m_unit.reset();
    EXPECT_EQ(Sound().WaveOutDevices().size(), 1u);
}

TEST_F(SimulatedUnitServerTest, RecordTheInputsWhilePlayingAFile) {
    // The file plays to Audio In; Audio In is recorded left, the microphone (which hears the
    // speaker that Audio In reaches, 12.5 ms later at half the level) right.
    m_routes->Connect(1, 3);
    m_routes->Connect(3, 9);
    m_routes->Connect(4, 10);
    const auto played = NeverZero(Noise(2 * 16000, 21));
    WriteWav(m_dir.File("voice.wav"), 1, 16000, played);
    CAudioWizard wizard;
    wizard.m_nMode = AUDIO_MODE_PLAY_RECORD;
    wizard.m_strPlayFile = m_dir.File("voice.wav");
    wizard.m_strRecordFile = m_dir.File("LastRecorded.wav");
    wizard.m_strPlayDevice = "Orvl KV210";
    wizard.m_strRecordDevice = "Orvl KV210";
    wizard.m_nChannels = 2;
    ASSERT_EQ(wizard.Start(Window()), 1);
    ASSERT_TRUE(m_messages.WaitFor(WM_AUDIO_FINISHED));
    // The end of the file, and its echo 200 frames later, reach the recording a little later.
    ASSERT_TRUE(m_messages.WaitUntil([&](const std::vector<CapturedMessage>& all) {
        return HoldsTailThen(RecordedSamples(all, 0), EndOf(played), 256);
    }));
    wizard.Stop();
    EXPECT_EQ(m_messages.Of(WM_AUDIO_FINISHED)[0].wParam, 0u);
    EXPECT_EQ(wizard.m_nWaveOutId, 1);
    EXPECT_EQ(wizard.m_nWaveInId, 1);

    const auto rec = ReadWav(m_dir.File("LastRecorded.wav"));
    ASSERT_TRUE(rec.ok);
    EXPECT_EQ(rec.channels, 2);
    EXPECT_EQ(rec.rate, 16000u);
    const auto left = Side(rec.samples, 0);
    const auto right = Side(rec.samples, 1);
    Continuation at;
    ASSERT_TRUE(HoldsTheRest(played, left, at));
    EXPECT_TRUE(HoldsEcho(left, at.start, at.start + played.size() - at.from - 200, right, 200, 0.5));
}

TEST_F(SimulatedUnitServerTest, MonitorTheUnitOnTheComputersSpeakers) {
    // The file plays to the speaker; the speaker point is monitored on the server's "PC Speakers",
    // and a second engine listens to them.
    m_routes->Connect(1, 11);
    m_routes->Connect(11, 9);
    const auto played = Noise(2 * 16000, 13);
    WriteWav(m_dir.File("voice.wav"), 1, 16000, played);
    CAudioWizard listener;
    listener.m_nMode = AUDIO_MODE_RECORD;
    listener.m_strRecordDevice = "PC Capture";
    listener.m_strRecordFile = m_dir.File("heard.wav");
    ASSERT_EQ(listener.Start(Window(2)), 1);

    CAudioWizard wizard;
    wizard.m_nMode = AUDIO_MODE_PLAY_MONITOR;
    wizard.m_strPlayFile = m_dir.File("voice.wav");
    wizard.m_strPlayDevice = "Orvl KV210";
    wizard.m_strRecordDevice = "Orvl KV210";
    wizard.m_strMonitorDevice = "PC Speakers";
    ASSERT_EQ(wizard.Start(Window(1)), 1);
    std::size_t heardAtTheEnd = 0;
    ASSERT_TRUE(m_messages.WaitUntil([&](const std::vector<CapturedMessage>& all) {
        for (const auto& m : all) {
            if (m.window == Window(1) && m.message == WM_AUDIO_FINISHED) {
                heardAtTheEnd = RecordedSamples(all, 0, Window(2)).size();
                return true;
            }
        }
        return false;
    }));
    // The monitored sound reaches the listener through the server a little later: it listens
    // another second of the server's time.
    ASSERT_TRUE(m_messages.WaitUntil([&](const std::vector<CapturedMessage>& all) {
        return RecordedSamples(all, 0, Window(2)).size() >= heardAtTheEnd + 16000;
    }));
    wizard.Stop();
    listener.Stop();
    const auto heard = ReadWav(m_dir.File("heard.wav"));
    ASSERT_TRUE(heard.ok);
    // The monitored sound crosses the server in real time, which may drop a block now and then:
    // one intact quarter second among several is enough.
    EXPECT_GT(BestLagOfWindows(played, {4000, 10000, 16000, 22000}, heard.samples, 4000, 48000).second, 0.95);
}

}  // namespace
}  // namespace kv::test
