// The simulated unit's USB audio device on its own streams: what it takes and refuses, rates
// converted to the unit's, a clock that waits for a slow PC instead of playing silence, and the
// buffers it hands back when a stream stops, resets or drains. Also the unit's devices installed
// beside the machine's.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <deque>
#include <thread>

#include "platform/sound/FakeSoundSystem.h"
#include "platform/sound/SoundClock.h"
#include "platform/sound/WaveHeaderFlags.h"
#include "sim/SimulatedAudioDevice.h"
#include "sim/SimulatedUnitSound.h"
#include "tests/audio/FastSoundClock.h"
#include "tests/audio/SignalMatch.h"

namespace kv {
namespace {

using namespace std::chrono_literals;

WAVEFORMATEX Pcm(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits = 16) {
    const auto align = static_cast<std::uint16_t>(channels * bits / 8);
    return {WAVE_FORMAT_PCM, channels, rate, rate * align, align, bits, 0};
}

// A buffer with its header, for streams driven by hand.
struct Buffer {
    explicit Buffer(std::size_t bytes) : data(bytes) {
        header.lpData = data.data();
        header.dwBufferLength = static_cast<std::uint32_t>(bytes);
    }
    bool Done() const { return (LoadFlags(header) & WHDR_DONE) != 0; }
    std::vector<std::int16_t> Samples() const {
        std::vector<std::int16_t> s(LoadBytesRecorded(header) / 2);
        if (!s.empty()) std::memcpy(s.data(), data.data(), s.size() * 2);
        return s;
    }
    std::vector<char> data;
    WAVEHDR header{};
};

// What the capture buffers that are done hold, one after the other, up to the first that is not.
std::vector<std::int16_t> RecordedSoFar(const std::deque<Buffer>& buffers) {
    std::vector<std::int16_t> all;
    for (const Buffer& b : buffers) {
        if (!b.Done()) break;
        const auto s = b.Samples();
        all.insert(all.end(), s.begin(), s.end());
    }
    return all;
}

// What the capture buffers hold, one after the other.
std::vector<std::int16_t> Recorded(const std::deque<Buffer>& buffers) {
    std::vector<std::int16_t> all;
    for (const Buffer& b : buffers) {
        const auto s = b.Samples();
        all.insert(all.end(), s.begin(), s.end());
    }
    return all;
}

bool Eventually(const std::function<bool()>& pred) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(200us);
    }
    return true;
}

// USB playback left looped back to the left record channel, as the route 1→9 makes it.
class Loopback final : public UnitAudioModel {
public:
    void Process(const std::int16_t* played, std::int16_t* recorded, std::size_t frames, unsigned) override {
        for (std::size_t f = 0; f < frames; ++f) {
            recorded[2 * f] = played[2 * f];
            recorded[2 * f + 1] = played[2 * f + 1];
        }
    }
};

class SimulatedAudioDeviceTest : public ::testing::Test {
protected:
    test::FastSoundClock m_clock;
    SimulatedAudioDevice m_device{std::make_shared<Loopback>()};
    WaveEvent m_outEvent;
    WaveEvent m_inEvent;
};

TEST_F(SimulatedAudioDeviceTest, OneStereoDeviceEachWayTakingSixteenBitPcm) {
    ASSERT_EQ(m_device.WaveOutDevices().size(), 1u);
    EXPECT_EQ(m_device.WaveOutDevices()[0].productName, "Orvl KV210");
    EXPECT_EQ(m_device.WaveInDevices()[0].productName, "Orvl KV210");
    std::unique_ptr<WaveOutStream> out;
    std::unique_ptr<WaveInStream> in;
    EXPECT_EQ(m_device.OpenWaveOut(out, 0, Pcm(2, 44100), m_outEvent), MMSYSERR_NOERROR);
    EXPECT_EQ(m_device.OpenWaveIn(in, WAVE_MAPPER, Pcm(1, 16000), m_inEvent), MMSYSERR_NOERROR);
    EXPECT_EQ(m_device.Rate(), 44100u);  // the first stream's
    in.reset();
    out.reset();
    EXPECT_EQ(m_device.OpenWaveOut(out, 1, Pcm(2, 16000), m_outEvent), MMSYSERR_BADDEVICEID);
    EXPECT_EQ(m_device.OpenWaveOut(out, 0, Pcm(2, 16000, 8), m_outEvent), WAVERR_BADFORMAT);
    EXPECT_EQ(m_device.OpenWaveIn(in, 0, Pcm(6, 48000), m_inEvent), WAVERR_BADFORMAT);
    EXPECT_FALSE(out);
    EXPECT_FALSE(in);
}

TEST_F(SimulatedAudioDeviceTest, AStreamAtAnotherRateHoldsEachSampleForItsTime) {
    // The unit runs at 16 kHz; an 8 kHz mono playback is heard twice per sample on both sides.
    // Declared before the streams, which hold them until they are closed.
    std::deque<Buffer> captured;
    Buffer played(2 * 800);
    std::unique_ptr<WaveInStream> in;
    std::unique_ptr<WaveOutStream> out;
    ASSERT_EQ(m_device.OpenWaveIn(in, 0, Pcm(2, 16000), m_inEvent), MMSYSERR_NOERROR);
    ASSERT_EQ(m_device.OpenWaveOut(out, 0, Pcm(1, 8000), m_outEvent), MMSYSERR_NOERROR);
    for (int i = 0; i < 16; ++i) {
        captured.emplace_back(4 * 400);
        in->Prepare(captured.back().header);
        in->AddBuffer(captured.back().header);
    }
    ASSERT_EQ(in->Start(), MMSYSERR_NOERROR);
    for (int i = 0; i < 800; ++i) {
        const std::int16_t v = static_cast<std::int16_t>(i + 1);
        std::memcpy(played.data.data() + 2 * i, &v, 2);
    }
    out->Prepare(played.header);
    out->Write(played.header);
    ASSERT_TRUE(Eventually([&] { return played.Done(); }));
    EXPECT_EQ(out->Drain(1000), MMSYSERR_NOERROR);
    // The last sample's second frame comes a period later.
    ASSERT_TRUE(Eventually([&] {
        const auto sofar = RecordedSoFar(captured);
        return test::FirstNonZero(sofar) + 4 * 800 <= sofar.size();
    }));
    in->Stop();
    const auto all = Recorded(captured);
    // Silence until the write, then 1, 1, 2, 2, … on both sides.
    const std::size_t first = test::FirstNonZero(all);
    ASSERT_LE(first + 4 * 800, all.size());
    for (std::size_t k = 0; k < 1600; ++k) {
        const auto expect = static_cast<std::int16_t>(k / 2 + 1);
        ASSERT_EQ(all[first + 2 * k], expect) << "frame " << k;
        ASSERT_EQ(all[first + 2 * k + 1], expect) << "frame " << k;
    }
}

TEST_F(SimulatedAudioDeviceTest, TheClockWaitsForASlowComputerInsteadOfPlayingSilence) {
    m_device.SetPatience(60000);
    std::deque<Buffer> captured;
    std::deque<Buffer> written;
    std::unique_ptr<WaveInStream> in;
    std::unique_ptr<WaveOutStream> out;
    ASSERT_EQ(m_device.OpenWaveOut(out, 0, Pcm(1, 16000), m_outEvent), MMSYSERR_NOERROR);
    ASSERT_EQ(m_device.OpenWaveIn(in, 0, Pcm(1, 16000), m_inEvent), MMSYSERR_NOERROR);
    for (int i = 0; i < 24; ++i) {
        captured.emplace_back(2 * 320);
        in->Prepare(captured.back().header);
        in->AddBuffer(captured.back().header);
    }
    in->Start();
    // Twenty buffers of 160 frames, each written only once the unit has played the one before
    // and waits for more.
    int next = 1;
    for (int i = 0; i < 20; ++i) {
        written.emplace_back(2 * 160);
        for (int k = 0; k < 160; ++k, ++next) {
            const auto v = static_cast<std::int16_t>(next);
            std::memcpy(written.back().data.data() + 2 * k, &v, 2);
        }
        out->Prepare(written.back().header);
        out->Write(written.back().header);
        ASSERT_TRUE(Eventually([&] { return written.back().Done() && m_clock.Waiting() == 1; })) << "buffer " << i;
    }
    ASSERT_TRUE(Eventually([&] { return written.back().Done(); }));
    out->Drain(1000);
    // What the unit played last reaches the recording when the clock's period ends.
    ASSERT_TRUE(Eventually([&] {
        const auto sofar = RecordedSoFar(captured);
        return test::FirstNonZero(sofar) + 3200 <= sofar.size();
    }));
    in->Stop();
    const auto all = Recorded(captured);
    const std::size_t first = test::FirstNonZero(all);
    ASSERT_LE(first + 3200, all.size());
    for (int k = 0; k < 3200; ++k) ASSERT_EQ(all[first + static_cast<std::size_t>(k)], k + 1) << k;
    EXPECT_EQ(m_device.Counters().underruns, 0u);
}

TEST_F(SimulatedAudioDeviceTest, StoppedResetAndClosedStreamsHandTheirBuffersBack) {
    Buffer big(4 * 160000);  // ten seconds: far from full when stopped
    Buffer spare(4 * 160);
    Buffer tiny(2);         // not one frame: back at once, empty
    Buffer held(4 * 16000 * 30);  // half a minute: still queued when reset
    std::unique_ptr<WaveInStream> in;
    std::unique_ptr<WaveOutStream> out;
    ASSERT_EQ(m_device.OpenWaveIn(in, 0, Pcm(2, 16000), m_inEvent), MMSYSERR_NOERROR);
    for (Buffer* b : {&big, &spare, &tiny}) {
        in->Prepare(b->header);
        in->AddBuffer(b->header);
    }
    EXPECT_TRUE(tiny.Done());
    EXPECT_EQ(LoadBytesRecorded(tiny.header), 0u);
    // The device's clock at the real pace: stopped after some periods, it is far from the ten
    // seconds that would fill the buffer, however late this thread stops it.
    test::FastSoundClock realPace(1000);
    in->Start();
    const auto started = realPace.SleptMs();
    ASSERT_TRUE(Eventually([&] { return realPace.SleptMs() >= started + 30; }));  // two periods at least
    in->Stop();
    EXPECT_TRUE(big.Done());
    EXPECT_GT(LoadBytesRecorded(big.header), 0u);
    EXPECT_LT(LoadBytesRecorded(big.header), big.header.dwBufferLength);
    EXPECT_FALSE(spare.Done());  // empty buffers stay queued
    in->Reset();
    EXPECT_TRUE(spare.Done());

    ASSERT_EQ(m_device.OpenWaveOut(out, 0, Pcm(2, 16000), m_outEvent), MMSYSERR_NOERROR);
    out->Prepare(held.header);
    out->Write(held.header);
    EXPECT_EQ(out->Unprepare(held.header), WAVERR_STILLPLAYING);
    out->Reset();
    EXPECT_TRUE(held.Done());
    EXPECT_EQ(out->Unprepare(held.header), MMSYSERR_NOERROR);
    out->Prepare(held.header);
    out->Write(held.header);
    EXPECT_EQ(out->Drain(5), MMSYSERR_ERROR);  // cannot play half a minute in 5 ms
    out->Close();
    EXPECT_TRUE(held.Done());
    EXPECT_EQ(out->Write(held.header), MMSYSERR_INVALHANDLE);
}

// Unplugged, the unit's devices leave the lists and its open streams fail as those of a removed
// sound card do: queued playback comes back and nothing more is taken; capture delivers nothing
// more and gives its buffers back only when stopped or reset. Plugged in again, the devices are
// back for new streams; the old ones stay failed.
TEST_F(SimulatedAudioDeviceTest, UnpluggedItsDevicesLeaveAndItsStreamsFail) {
    m_device.SetPatience(60000);
    Buffer playing(4 * 16000 * 30);  // half a minute: still queued when the unit leaves
    Buffer filling(4 * 16000 * 30);
    Buffer waiting(4 * 160);
    std::unique_ptr<WaveOutStream> out;
    std::unique_ptr<WaveInStream> in;
    ASSERT_EQ(m_device.OpenWaveOut(out, 0, Pcm(2, 16000), m_outEvent), MMSYSERR_NOERROR);
    ASSERT_EQ(m_device.OpenWaveIn(in, 0, Pcm(2, 16000), m_inEvent), MMSYSERR_NOERROR);
    out->Prepare(playing.header);
    out->Write(playing.header);
    for (Buffer* b : {&filling, &waiting}) {
        in->Prepare(b->header);
        in->AddBuffer(b->header);
    }
    ASSERT_EQ(in->Start(), MMSYSERR_NOERROR);

    m_device.SetPlugged(false);
    EXPECT_TRUE(m_device.WaveOutDevices().empty());
    EXPECT_TRUE(m_device.WaveInDevices().empty());
    EXPECT_TRUE(playing.Done());
    EXPECT_EQ(out->Write(playing.header), MMSYSERR_NODRIVER);
    EXPECT_EQ(out->Drain(1000), MMSYSERR_NODRIVER);
    EXPECT_EQ(in->Start(), MMSYSERR_NODRIVER);
    const std::size_t before = LoadBytesRecorded(filling.header);
    std::this_thread::sleep_for(5ms);  // many periods of the fast clock
    EXPECT_FALSE(filling.Done());
    EXPECT_EQ(LoadBytesRecorded(filling.header), before);
    in->Reset();
    EXPECT_TRUE(filling.Done() && waiting.Done());
    std::unique_ptr<WaveOutStream> refused;
    EXPECT_EQ(m_device.OpenWaveOut(refused, 0, Pcm(2, 16000), m_outEvent), MMSYSERR_BADDEVICEID);
    EXPECT_EQ(m_device.OpenWaveOut(refused, WAVE_MAPPER, Pcm(2, 16000), m_outEvent), MMSYSERR_NODRIVER);
    EXPECT_FALSE(refused);

    m_device.SetPlugged(true);
    ASSERT_EQ(m_device.WaveOutDevices().size(), 1u);
    ASSERT_EQ(m_device.WaveInDevices().size(), 1u);
    EXPECT_EQ(out->Write(playing.header), MMSYSERR_NODRIVER);
    Buffer shortOne(4 * 160);
    std::unique_ptr<WaveOutStream> again;
    ASSERT_EQ(m_device.OpenWaveOut(again, 0, Pcm(2, 16000), m_outEvent), MMSYSERR_NOERROR);
    again->Prepare(shortOne.header);
    ASSERT_EQ(again->Write(shortOne.header), MMSYSERR_NOERROR);
    EXPECT_TRUE(Eventually([&] { return shortOne.Done(); }));
}

// The unit's frames numbered from 0 on both sides, so a recording shows which frames it holds.
class FrameCounter final : public UnitAudioModel {
public:
    void Process(const std::int16_t*, std::int16_t* recorded, std::size_t frames, unsigned) override {
        for (std::size_t f = 0; f < frames; ++f, ++m_next) {
            recorded[2 * f] = recorded[2 * f + 1] = static_cast<std::int16_t>(m_next);
        }
    }

private:
    int m_next = 0;
};

// A capture that had no free buffer for a while loses whole buffers only: several channels that
// ride in the stream in turn (the sound-card algorithms) keep their places in every buffer after
// it. The unit's clock is driven by hand here, a period of 160 frames at a time.
TEST(SimulatedAudioCore, ACaptureWithoutFreeBuffersLosesWholeBuffersOnly) {
    SimulatedAudioCore core(std::make_shared<FrameCounter>());
    core.SetPatience(0);
    WaveEvent event;
    const auto stream = core.Open(false, Pcm(2, 16000), event);
    Buffer first(4 * 300);
    Buffer second(4 * 300);
    for (Buffer* b : {&first, &second}) SetFlags(b->header, WHDR_PREPARED, 0);
    ASSERT_EQ(core.AddBuffer(*stream, first.header), MMSYSERR_NOERROR);
    core.Start(*stream);
    for (int period = 0; period < 3; ++period) core.Tick(10ms);  // frames 0 to 479: 300 kept, 180 lost
    ASSERT_TRUE(first.Done());
    EXPECT_EQ(first.Samples().front(), 0);
    EXPECT_GT(core.Overruns(), 0u);
    ASSERT_EQ(core.AddBuffer(*stream, second.header), MMSYSERR_NOERROR);
    for (int period = 0; period < 3; ++period) core.Tick(10ms);  // frames 480 to 959
    ASSERT_TRUE(second.Done());
    const auto samples = second.Samples();
    ASSERT_EQ(samples.size(), 600u);
    EXPECT_EQ(samples.front(), 600) << "the loss was not made up to a whole buffer";
    EXPECT_EQ(samples.back(), 899);
    core.Close(*stream);
}

// A drain that is waiting for the last buffer when the unit leaves fails, as a removed card's
// stream does: the buffer came back unplayed, and the playback did not reach its end. The unit's
// clock does not run here, so the buffer is still queued when the unit leaves.
TEST(SimulatedAudioCore, ADrainUnderWayWhenTheUnitLeavesFails) {
    test::FastSoundClock clock(1000);  // the drain's time-out lasts as long as it says
    SimulatedAudioCore core(std::make_shared<FrameCounter>());
    WaveEvent event;
    const auto stream = core.Open(true, Pcm(2, 16000), event);
    Buffer last(4 * 1600);
    SetFlags(last.header, WHDR_PREPARED, 0);
    ASSERT_EQ(core.Write(*stream, last.header), MMSYSERR_NOERROR);
    MMRESULT drained = MMSYSERR_NOERROR;
    std::thread drain([&] { drained = core.Drain(*stream, 60000); });
    ASSERT_TRUE(Eventually([&] { return clock.Waiting() == 1; }));
    core.SetPresent(false);
    drain.join();
    EXPECT_EQ(drained, MMSYSERR_NODRIVER);
    EXPECT_TRUE(last.Done());
    core.Close(*stream);
}

// A sound clock whose every sleep comes back a set time late, as a loaded machine's do. Its time
// moves only with the sleeps, so the test reads exactly how much time the unit's clock has lived.
class OversleepingClock final : public SoundClock {
public:
    explicit OversleepingClock(unsigned lateMs) : m_lateMs(lateMs), m_previous(&GetSoundClock()) { SetSoundClock(this); }
    ~OversleepingClock() override { SetSoundClock(m_previous); }
    OversleepingClock(const OversleepingClock&) = delete;
    OversleepingClock& operator=(const OversleepingClock&) = delete;

    void Sleep(unsigned milliseconds) override {
        std::this_thread::sleep_for(20us);
        m_now.store(m_now.load() + std::chrono::milliseconds(milliseconds + m_lateMs));
    }
    std::chrono::microseconds Now() override { return m_now.load(); }
    bool WaitFor(std::condition_variable& cv, std::unique_lock<std::mutex>& lock, unsigned milliseconds,
                 const std::function<bool()>& pred) override {
        return cv.wait_for(lock, std::chrono::microseconds(20 * milliseconds), pred);
    }

private:
    unsigned m_lateMs;
    SoundClock* m_previous;
    std::atomic<std::chrono::microseconds> m_now{std::chrono::microseconds(0)};
};

// Counts the frames the unit's clock makes.
class FrameTally final : public UnitAudioModel {
public:
    void Process(const std::int16_t*, std::int16_t*, std::size_t frames, unsigned) override { m_frames += frames; }
    std::uint64_t Frames() const { return m_frames.load(); }

private:
    std::atomic<std::uint64_t> m_frames{0};
};

// Every wake-up of the unit's clock comes 3 ms late, and still the unit makes as many frames as
// the time that passed holds: a recording of a minute is a minute long.
TEST(SimulatedAudioDevice, TheUnitKeepsTimeWhenItsClockWakesUpLate) {
    OversleepingClock clock(3);
    const auto tally = std::make_shared<FrameTally>();
    SimulatedAudioDevice device(tally);
    WaveEvent event;
    std::unique_ptr<WaveInStream> in;  // open: the unit's clock runs
    ASSERT_EQ(device.OpenWaveIn(in, 0, Pcm(1, 16000), event), MMSYSERR_NOERROR);
    ASSERT_TRUE(Eventually([&] { return tally->Frames() > 0; }));
    const std::uint64_t framesBefore = tally->Frames();
    const auto before = clock.Now();
    ASSERT_TRUE(Eventually([&] { return clock.Now() - before >= 20s; }));
    in.reset();  // the clock stops with the last stream
    const double seconds = std::chrono::duration<double>(clock.Now() - before).count();
    const double made = static_cast<double>(tally->Frames() - framesBefore) / 16000;
    // Within a period or two of the clock, wherever the reads fell between its ticks.
    EXPECT_NEAR(made, seconds, 0.03) << "made " << made << " s of audio in " << seconds << " s";
}

TEST(SimulatedUnitSound, FollowsTheMachinesDevicesWhileItLives) {
    FakeSoundSystem machine;
    const int speakers = machine.AddWaveOut("PC Speakers");
    const int headset = machine.AddWaveOut("Headset");
    machine.AddWaveIn("PC Microphone");
    SetSoundSystem(&machine);
    {
        auto routes = std::make_shared<SimulatedRoutes>();
        SimulatedUnitSound unit(routes);
        const auto outs = Sound().WaveOutDevices();
        ASSERT_EQ(outs.size(), 3u);
        EXPECT_EQ(outs[0].productName, "PC Speakers");
        EXPECT_EQ(outs[2].productName, "Orvl KV210");
        EXPECT_EQ(Sound().WaveInDevices().size(), 2u);
        EXPECT_EQ(Sound().WaveInDevices()[1].productName, "Orvl KV210");
        // The machine's default stays the default; the ids reach the parts in turn.
        WaveEvent event;
        std::unique_ptr<WaveOutStream> out;
        ASSERT_EQ(Sound().OpenWaveOut(out, WAVE_MAPPER, Pcm(2, 16000), event), MMSYSERR_NOERROR);
        EXPECT_EQ(machine.WaveOutOpens(speakers), 1);
        out.reset();
        ASSERT_EQ(Sound().OpenWaveOut(out, 1, Pcm(2, 16000), event), MMSYSERR_NOERROR);
        EXPECT_EQ(machine.WaveOutOpens(headset), 1);
        out.reset();
        ASSERT_EQ(Sound().OpenWaveOut(out, 2, Pcm(2, 16000), event), MMSYSERR_NOERROR);
        EXPECT_EQ(unit.Device().Rate(), 16000u);
        out.reset();
        EXPECT_EQ(Sound().OpenWaveOut(out, 3, Pcm(2, 16000), event), MMSYSERR_BADDEVICEID);
    }
    EXPECT_EQ(&Sound(), &machine);
    SetSoundSystem(nullptr);
}

TEST(SimulatedUnitSound, RecordsTheChannelsOfTheSoundCardAlgorithmTheUnitRuns) {
    test::FastSoundClock clock;
    FakeSoundSystem machine;
    SetSoundSystem(&machine);
    {
        std::atomic<int> algorithm{528};
        SimulatedUnitSound unit(std::make_shared<SimulatedRoutes>(), [&algorithm] { return algorithm.load(); });
        WaveEvent event;
        std::unique_ptr<WaveInStream> in;
        ASSERT_EQ(Sound().OpenWaveIn(in, 0, Pcm(2, 48000), event), MMSYSERR_NOERROR);
        std::deque<Buffer> buffers;
        for (int i = 0; i < 4; ++i) {
            buffers.emplace_back(6 * 2048);
            in->Prepare(buffers.back().header);
            in->AddBuffer(buffers.back().header);
        }
        in->Start();
        ASSERT_TRUE(Eventually([&] { return buffers.back().Done(); }));
        in->Reset();
        in->Close();
        // Sample k of the stream is input k mod 6's; each input has its own tone.
        const std::vector<std::int16_t> stream = Recorded(buffers);
        for (int c = 0; c < 6; ++c) {
            std::vector<std::int16_t> input;
            for (std::size_t k = static_cast<std::size_t>(c); k < stream.size(); k += 6) input.push_back(stream[k]);
            EXPECT_NEAR(test::ToneAmplitude(input, SoundCardUnitAudio::ToneOf(c + 1), 16000),
                        SoundCardUnitAudio::kToneAmplitude, 20)
                << "input " << c + 1;
        }
    }
    SetSoundSystem(nullptr);
}

TEST(SimulatedUnitSound, AMachineWithoutSoundDevicesDefaultsToTheUnit) {
    FakeSoundSystem machine;  // no server, or a server with nothing
    SetSoundSystem(&machine);
    {
        SimulatedUnitSound unit(std::make_shared<SimulatedRoutes>());
        WaveEvent event;
        std::unique_ptr<WaveInStream> in;
        ASSERT_EQ(Sound().OpenWaveIn(in, WAVE_MAPPER, Pcm(1, 8000), event), MMSYSERR_NOERROR);
        EXPECT_EQ(unit.Device().Rate(), 8000u);
    }
    SetSoundSystem(nullptr);
}

}  // namespace
}  // namespace kv
