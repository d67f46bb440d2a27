#include "tests/panels/soundcard/SoundCardPanelRig.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/AlgorithmTable.h"
#include "app/PathSettings.h"
#include "app/SetupRecord.h"
#include "audio/SplitFileName.h"
#include "platform/sound/SoundSystem.h"
#include "platform/system/PathJoin.h"

namespace kv::test {

namespace {

// The unit's sound card, with a count of the frames it has sent since the PC started recording.
class CountedUnitAudio final : public UnitAudioModel {
public:
    CountedUnitAudio(std::shared_ptr<SoundCardUnitAudio> unit, std::shared_ptr<std::atomic<std::uint64_t>> frames)
        : m_unit(std::move(unit)), m_frames(std::move(frames)) {}
    void Process(const std::int16_t* played, std::int16_t* recorded, std::size_t frames, unsigned rate) override {
        m_unit->Process(played, recorded, frames, rate);
        *m_frames += frames;
    }
    void CaptureStarted() override {
        m_unit->CaptureStarted();
        *m_frames = 0;
    }

private:
    std::shared_ptr<SoundCardUnitAudio> m_unit;
    std::shared_ptr<std::atomic<std::uint64_t>> m_frames;
};

}  // namespace

void SoundCardPanelTest::TearDown() {
    if (unitAudio) SetSoundSystem(&sound);
    unitAudio.reset();
    PanelTest::TearDown();
}

void SoundCardPanelTest::Open(std::uint16_t algorithm, bool onLine) {
    if (onLine) {
        Plug(algorithm);
    } else {
        Unplugged(algorithm);
    }
    if (const AlgorithmInfo* info = FindAlgorithm(algorithm)) TheSetup().SampleRate = info->sampleRate;
}

void SoundCardPanelTest::Run(const std::function<void(CSoundCardDlg&, CDialog&)>& script) {
    RunPanel<CSoundCardDlg>(script);
}

SoundCardUnitAudio& SoundCardPanelTest::UseUnitAudio() {
    unitModel = std::make_shared<SoundCardUnitAudio>(TheSetup().NumChannels);
    // While the unit waits for a late playback it records nothing either; the engine takes three
    // seconds without a recorded buffer for a silent microphone. At this pace those are 0.6 s of
    // real time, which a loaded machine does not keep a thread waiting.
    if (!unitClock) unitClock = std::make_unique<FastSoundClock>(200);
    unitAudio = std::make_unique<SimulatedAudioDevice>(std::make_shared<CountedUnitAudio>(unitModel, capturedFrames));
    // A slow machine (or a sanitizer build) must not make the unit drop what it records.
    unitAudio->SetPatience(60000);
    SetSoundSystem(unitAudio.get());
    return *unitModel;
}

void SoundCardPanelTest::AtRealPace() { unitClock = std::make_unique<FastSoundClock>(1000); }

std::uint64_t SoundCardPanelTest::CapturedFrames() const { return capturedFrames->load(); }

bool SoundCardPanelTest::PumpUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        driver.ProcessEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    driver.ProcessEvents();
    return true;
}

std::string SoundCardPanelTest::LastRecording(int channel) {
    const std::string recording = JoinPath(ThePathSettings().DataDirectory, "WaveFiles/LastRecorded.wav");
    return channel == 0 ? recording : SplitChannelFileName(recording, channel);
}

}  // namespace kv::test
