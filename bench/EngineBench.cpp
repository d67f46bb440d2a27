// The engine's work per buffer on the in-memory sound system, which completes buffers as fast as
// they are handed over: a 6-channel split recording at 48 kHz and a 4-channel per-channel
// playback at 48 kHz. The counter "of_buffer" is the time spent per buffer as a fraction of the
// buffer's duration (1.0 would just keep up), the median over the iterations.

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>
#include <unistd.h>

#include "audio/CAudioWizard.h"
#include "bench/Medians.h"
#include "audio/CWavFileWriter.h"
#include "platform/sound/FakeSoundSystem.h"

namespace {

// Counts the engine's messages and drops their payloads, as a window that draws nothing.
class CountingPoster final : public kv::MessagePoster {
public:
    // Called from the engine's threads. It counts only WM_AUDIO_UPDATE and WM_AUDIO_FINISHED,
    // drops every payload, and returns true for every message.
    bool Post(kv::HWND, kv::UINT message, kv::WPARAM, kv::LPARAM,
              std::unique_ptr<kv::MessagePayload>) override {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (message == kv::WM_AUDIO_UPDATE) ++m_updates;
            if (message == kv::WM_AUDIO_FINISHED) ++m_finished;
        }
        // Notifies after the lock is released, so a woken waiter can take the mutex at once and
        // recheck its condition.
        m_cv.notify_all();
        return true;
    }
    // Must run before each Start, because the waits compare the totals since the last Reset.
    // Counts left over from a previous run would end WaitUpdates or WaitFinished before the new
    // run had done its work.
    void Reset() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_updates = m_finished = 0;
    }
    // The predicate makes the wait hold through spurious wakeups. It also returns at once if n
    // updates came in before the wait began.
    void WaitUpdates(int n) {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_cv.wait(lock, [&] { return m_updates >= n; });
    }
    void WaitFinished() {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_cv.wait(lock, [&] { return m_finished > 0; });
    }
    // Read after WaitFinished, this is how many updates the whole run posted, which the play
    // benchmark divides its time by.
    int Updates() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_updates;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    int m_updates = 0;
    int m_finished = 0;
};

// The process id keeps the files of two benchmark processes on one machine apart.
std::string Path(const std::string& what) {
    return "/tmp/kv-bench-" + std::to_string(::getpid()) + "-" + what;
}

void WriteMono(const std::string& path, std::uint32_t rate, std::size_t samples) {
    std::vector<std::int16_t> s(samples);
    // A ramp of step 31 whose 16-bit cast wraps: i = 1058 gives 32798, stored as -32738.
    for (std::size_t i = 0; i < samples; ++i) s[i] = static_cast<std::int16_t>(i * 31);
    kv::CWavFileWriter w;
    w.Create(path, kv::CWaveFormat(1, rate, 16));
    // Write takes a byte count: 320000 samples of 2 bytes each are 640000 bytes.
    w.Write(s.data(), static_cast<std::uint32_t>(samples * 2));
    w.Close();
}

void BM_Engine_SplitRecord6ch48k(benchmark::State& state) {
    kv::FakeSoundSystem sound;
    sound.AddWaveIn("Orvl KV210 In");
    sound.SetCapturePeriodUs(0);
    kv::SetSoundSystem(&sound);
    CountingPoster poster;
    kv::SetMessagePoster(&poster);
    constexpr int kBuffers = 200;
    const std::uint32_t bufferBytes = kv::CAudioWizard::RecordBufferSize(6, 48000);
    const double bufferSeconds = bufferBytes / 4.0 / 48000.0;  // stereo 16-bit frames
    std::vector<double> perBuffer;
    for (auto _ : state) {
        kv::CAudioWizard wizard;
        wizard.m_nMode = kv::AUDIO_MODE_RECORD;
        wizard.m_bSplitChannels = true;
        wizard.m_nChannels = 6;
        wizard.m_nSampleRate = 48000;
        for (bool& b : wizard.m_bRecordChannel) b = true;
        wizard.m_strRecordFile = Path("split.wav");
        poster.Reset();
        // The clock starts before Start, so opening the device and the record file falls within
        // the 200 buffers' time.
        const auto start = std::chrono::steady_clock::now();
        wizard.Start(nullptr);
        poster.WaitUpdates(kBuffers);
        const auto took = std::chrono::steady_clock::now() - start;
        // Stop comes after the clock is read, so shutting the run down is left out of the time.
        wizard.Stop();
        perBuffer.push_back(std::chrono::duration<double>(took).count() / kBuffers);
        state.SetIterationTime(perBuffer.back());
    }
    // A median of 1 ms per buffer against a 20 ms buffer gives 0.05.
    state.counters["of_buffer"] = kv::bench::Median(perBuffer) / bufferSeconds;
    for (int c = 1; c <= 6; ++c) std::remove(Path("split_" + std::to_string(c) + ".wav").c_str());
    // The poster and the sound system are locals here, so both are uninstalled before they go out
    // of scope; each wizard was already destroyed at the end of its iteration.
    kv::SetMessagePoster(nullptr);
    kv::SetSoundSystem(nullptr);
}
// Each iteration is a whole run, so three iterations give three samples for the median. Manual
// time reports the time per buffer, not the loop's time.
BENCHMARK(BM_Engine_SplitRecord6ch48k)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);

void BM_Engine_PerChannelPlay4ch48k(benchmark::State& state) {
    kv::FakeSoundSystem sound;
    sound.AddWaveOut("Orvl KV210 Out");
    kv::SetSoundSystem(&sound);
    CountingPoster poster;
    kv::SetMessagePoster(&poster);
    // 6 slots at 48 kHz: 16 kHz channel files; 20 s each.
    const std::size_t samples = 20 * 16000;
    for (int c = 0; c < 4; ++c) WriteMono(Path("ch" + std::to_string(c) + ".wav"), 16000, samples);
    // 12288 bytes read as stereo 16-bit frames at 48 kHz last 12288 / 4 / 48000 = 0.064 s.
    const std::uint32_t bufferBytes = 6 * 2048;
    const double bufferSeconds = bufferBytes / 4.0 / 48000.0;
    std::vector<double> perBuffer;
    for (auto _ : state) {
        kv::CAudioWizard wizard;
        wizard.m_nMode = kv::AUDIO_MODE_PLAY;
        wizard.m_bFilePerPlayChannel = true;
        wizard.m_nPlayChannels = 4;
        wizard.m_nChannels = 6;
        wizard.m_nSampleRate = 48000;
        for (int c = 0; c < 4; ++c) {
            wizard.m_bPlayChannel[c] = true;
            wizard.m_strPlayChannelFile[c] = Path("ch" + std::to_string(c) + ".wav");
        }
        poster.Reset();
        const auto start = std::chrono::steady_clock::now();
        wizard.Start(nullptr);
        // The run ends when the files run out, not after a fixed count, so the buffer count is
        // read from the poster afterwards.
        poster.WaitFinished();
        const auto took = std::chrono::steady_clock::now() - start;
        const int buffers = poster.Updates();
        wizard.Stop();
        // The end of the run adds its fixed 100 ms pause: leave it out.
        perBuffer.push_back((std::chrono::duration<double>(took).count() - 0.1) / buffers);
        state.SetIterationTime(perBuffer.back());
    }
    state.counters["of_buffer"] = kv::bench::Median(perBuffer) / bufferSeconds;
    // The channel files are written once before the loop, shared by all iterations, and removed
    // only here.
    for (int c = 0; c < 4; ++c) std::remove(Path("ch" + std::to_string(c) + ".wav").c_str());
    kv::SetMessagePoster(nullptr);
    kv::SetSoundSystem(nullptr);
}
BENCHMARK(BM_Engine_PerChannelPlay4ch48k)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
