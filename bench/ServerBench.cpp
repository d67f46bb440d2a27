// A long play-and-record run through a real sound server: the private daemon of
// scripts/test-sound-server, whose "Orvl KV210 Out" sink loops back into "Orvl KV210 In".
// Reports the underruns of the playback and the overruns of the recording (goal: none).
//
//   scripts/test-sound-server start /tmp/kv-pa
//   KV_BENCH_SOUND_SERVER=/tmp/kv-pa build/bench/kv_audio_server_bench   # 30 s by default
//   scripts/test-sound-server stop /tmp/kv-pa
//
// KV_BENCH_RUN_SECONDS shortens the run (CTest runs it for 2 s against its own daemon).

#include <benchmark/benchmark.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>
#include <unistd.h>

#include "audio/AudioMessages.h"
#include "audio/CAudioWizard.h"
#include "audio/CWavFileWriter.h"
#include "platform/sound/SoundSystem.h"

namespace {

// This poster receives the wizard's messages on whatever thread posts them. It records the
// underrun count the first time the update condition below holds, and flags the finish message,
// which WaitFinished blocks on.
class RunWatcher final : public kv::MessagePoster {
public:
    bool Post(kv::HWND, kv::UINT message, kv::WPARAM wParam, kv::LPARAM lParam,
              std::unique_ptr<kv::MessagePayload>) override {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // wParam is read as the address of a 32-bit value. The snapshot is taken only on the
            // first update with lParam 2 where that value is 100, so underruns after that point
            // are left out of the count.
            if (message == kv::WM_AUDIO_UPDATE && lParam == 2 &&
                *reinterpret_cast<const std::uint32_t*>(wParam) == 100 && !m_allQueued) {
                m_allQueued = true;
                m_underrunsWhenQueued = kv::Sound().Counters().underruns;
            }
            if (message == kv::WM_AUDIO_FINISHED) m_finished = true;
        }
        // Notifying outside the lock lets the waiter take the mutex at once.
        m_cv.notify_all();
        return true;
    }
    void WaitFinished() {
        std::unique_lock<std::mutex> lock(m_mutex);
        // The predicate covers both a spurious wakeup and a finish that was posted before the wait
        // began.
        m_cv.wait(lock, [&] { return m_finished; });
    }
    std::uint64_t UnderrunsWhenQueued() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_underrunsWhenQueued;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_allQueued = false;
    bool m_finished = false;
    std::uint64_t m_underrunsWhenQueued = 0;
};

void BM_Server_PlayRecord(benchmark::State& state) {
    const char* dir = std::getenv("KV_BENCH_SOUND_SERVER");
    if (dir == nullptr) {
        state.SkipWithError("KV_BENCH_SOUND_SERVER names no test sound server folder");
        // After SkipWithError, this loop runs no iteration.
        for (auto _ : state) {
        }
        return;
    }
    // PULSE_SERVER points the sound client at the daemon's native socket in the folder, and HOME
    // points at the folder's own home.
    setenv("PULSE_SERVER", ("unix:" + std::string(dir) + "/native").c_str(), 1);
    setenv("HOME", (std::string(dir) + "/home").c_str(), 1);
    const char* secondsText = std::getenv("KV_BENCH_RUN_SECONDS");
    // Text that atoi cannot read gives 0 seconds, which means an empty play file.
    const int seconds = secondsText != nullptr ? std::atoi(secondsText) : 30;

    // Putting the process id in the file names keeps simultaneous runs from sharing files.
    const std::string play = "/tmp/kv-bench-" + std::to_string(::getpid()) + "-play.wav";
    const std::string rec = "/tmp/kv-bench-" + std::to_string(::getpid()) + "-rec.wav";
    {
        // The play file holds seconds × 16000 frames × 2 channels, so 30 s gives 960,000 samples.
        std::vector<std::int16_t> s(static_cast<std::size_t>(seconds) * 16000 * 2);
        std::uint32_t x = 5;
        for (auto& v : s) {
            x = x * 1664525u + 1013904223u;
            // A fixed-seed linear congruential sequence makes each run play the same noise. x >>
            // 16 lies in 0..65535, and % 8000 brings it to 0..7999.
            v = static_cast<std::int16_t>(static_cast<std::int32_t>(x >> 16) % 8000);
        }
        kv::CWavFileWriter w;
        w.Create(play, kv::CWaveFormat(2, 16000, 16));
        // Write takes bytes, two per 16-bit sample, so 30 s gives 1,920,000 bytes.
        w.Write(s.data(), static_cast<std::uint32_t>(s.size() * 2));
        w.Close();
    }

    std::uint64_t underruns = 0;
    std::uint64_t overruns = 0;
    for (auto _ : state) {
        RunWatcher watcher;
        kv::SetMessagePoster(&watcher);
        // The counters are read as differences from this snapshot, so only this run is counted.
        const kv::WaveStreamCounters before = kv::Sound().Counters();
        kv::CAudioWizard wizard;
        wizard.m_nMode = kv::AUDIO_MODE_PLAY_RECORD;
        wizard.m_strPlayFile = play;
        wizard.m_strRecordFile = rec;
        wizard.m_strPlayDevice = "Orvl KV210 Out";
        wizard.m_strRecordDevice = "Orvl KV210 In";
        wizard.m_nChannels = 2;
        if (wizard.Start(nullptr) != 1) {
            state.SkipWithError("the run did not start");
            break;
        }
        watcher.WaitFinished();
        // The counters are read before Stop, so stopping's own effects stay out of the overrun
        // count.
        const kv::WaveStreamCounters after = kv::Sound().Counters();
        wizard.Stop();
        // The poster is cleared before the watcher goes out of scope at the end of the iteration.
        kv::SetMessagePoster(nullptr);
        underruns = watcher.UnderrunsWhenQueued() - before.underruns;
        overruns = after.overruns - before.overruns;
    }
    state.counters["underruns"] = static_cast<double>(underruns);
    state.counters["overruns"] = static_cast<double>(overruns);
    state.counters["seconds"] = seconds;
    std::remove(play.c_str());
    std::remove(rec.c_str());
}
// One iteration is timed on the real clock, since the run mostly waits on the sound server rather
// than using the CPU.
BENCHMARK(BM_Server_PlayRecord)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
