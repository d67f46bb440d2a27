// Reading and writing a 60 s, 48 kHz stereo WAV file with the tool's reader and writer, side by
// side with libsndfile doing the same in the same run. Goal: at most libsndfile's time. Every side
// checks its work: the file opened, and all of its samples read or written.

#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>
#include <unistd.h>

#include "audio/CWavFileReader.h"
#include "audio/CWavFileWriter.h"

namespace {

constexpr std::uint32_t kRate = 48000;
constexpr std::uint32_t kChannels = 2;
constexpr std::size_t kFrames = 60 * kRate;
// What the engine reads and writes per buffer at 48 kHz stereo.
constexpr std::size_t kChunkBytes = 2 * 8192;
constexpr std::uint64_t kSampleBytes = std::uint64_t{kFrames} * kChannels * 2;

const std::vector<std::int16_t>& Samples() {
    static const std::vector<std::int16_t> s = [] {
        std::vector<std::int16_t> v(kFrames * kChannels);
        std::uint32_t x = 1;
        for (auto& e : v) {
            x = x * 1664525u + 1013904223u;
            e = static_cast<std::int16_t>(x >> 16);
        }
        return v;
    }();
    return s;
}

std::string Path(const char* what) {
    return "/tmp/kv-bench-" + std::to_string(::getpid()) + "-" + what + ".wav";
}

// The file every reader reads, written once.
const std::string& InputFile() {
    static const std::string path = [] {
        const std::string p = Path("in");
        kv::CWavFileWriter w;
        w.Create(p, kv::CWaveFormat(kChannels, kRate, 16));
        const auto& s = Samples();
        w.Write(s.data(), static_cast<std::uint32_t>(s.size() * 2));
        w.Close();
        return p;
    }();
    return path;
}

void BM_ReadWav_Tool(benchmark::State& state) {
    const std::string& path = InputFile();
    std::vector<char> buf(kChunkBytes);
    for (auto _ : state) {
        kv::CWavFileReader r;
        if (r.Open(path) != 1) {
            state.SkipWithError("the tool's reader could not open the file");
            break;
        }
        std::uint64_t total = 0;
        for (std::uint32_t n; (n = r.Read(buf.data(), kChunkBytes)) > 0;) total += n;
        r.Close();
        if (total != kSampleBytes) {
            state.SkipWithError("the tool's reader missed samples");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kFrames * 4);
}
BENCHMARK(BM_ReadWav_Tool)->Unit(benchmark::kMillisecond);

void BM_ReadWav_Libsndfile(benchmark::State& state) {
    const std::string& path = InputFile();
    std::vector<short> buf(kChunkBytes / 2);
    for (auto _ : state) {
        SF_INFO info{};
        SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
        if (f == nullptr) {
            state.SkipWithError("libsndfile could not open the file");
            break;
        }
        std::uint64_t total = 0;
        for (sf_count_t n; (n = sf_read_short(f, buf.data(), static_cast<sf_count_t>(buf.size()))) > 0;) {
            total += static_cast<std::uint64_t>(n);
        }
        sf_close(f);
        if (total * 2 != kSampleBytes) {
            state.SkipWithError("libsndfile missed samples");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kFrames * 4);
}
BENCHMARK(BM_ReadWav_Libsndfile)->Unit(benchmark::kMillisecond);

void BM_WriteWav_Tool(benchmark::State& state) {
    const std::string path = Path("tool-out");
    const auto& s = Samples();
    const char* bytes = reinterpret_cast<const char*>(s.data());
    const std::size_t size = s.size() * 2;
    for (auto _ : state) {
        kv::CWavFileWriter w;
        if (w.Create(path, kv::CWaveFormat(kChannels, kRate, 16)) != 1) {
            state.SkipWithError("the tool's writer could not create the file");
            break;
        }
        std::uint64_t total = 0;
        for (std::size_t at = 0; at < size; at += kChunkBytes) {
            const int n = w.Write(bytes + at, static_cast<std::uint32_t>(std::min(kChunkBytes, size - at)));
            if (n > 0) total += static_cast<std::uint64_t>(n);
        }
        w.Close();
        if (total != kSampleBytes) {
            state.SkipWithError("the tool's writer missed samples");
            break;
        }
    }
    std::remove(path.c_str());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kFrames * 4);
}
BENCHMARK(BM_WriteWav_Tool)->Unit(benchmark::kMillisecond);

void BM_WriteWav_Libsndfile(benchmark::State& state) {
    const std::string path = Path("sndfile-out");
    const auto& s = Samples();
    const std::size_t chunk = kChunkBytes / 2;
    for (auto _ : state) {
        SF_INFO info{};
        info.samplerate = kRate;
        info.channels = kChannels;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
        if (f == nullptr) {
            state.SkipWithError("libsndfile could not create the file");
            break;
        }
        std::uint64_t total = 0;
        for (std::size_t at = 0; at < s.size(); at += chunk) {
            total += static_cast<std::uint64_t>(
                sf_write_short(f, s.data() + at, static_cast<sf_count_t>(std::min(chunk, s.size() - at))));
        }
        sf_close(f);
        if (total * 2 != kSampleBytes) {
            state.SkipWithError("libsndfile missed samples");
            break;
        }
    }
    std::remove(path.c_str());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kFrames * 4);
}
BENCHMARK(BM_WriteWav_Libsndfile)->Unit(benchmark::kMillisecond);

struct RemoveInput {
    ~RemoveInput() { std::remove(Path("in").c_str()); }
} g_removeInput;

}  // namespace

BENCHMARK_MAIN();
