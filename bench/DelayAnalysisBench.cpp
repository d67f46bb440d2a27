// The far-end delay measurement's whole analysis as the user waits for it after the run: a 2.1 s
// stereo recording at 16 and 48 kHz read from its WAV file, the lag searched over ±400 ms, the
// coherence, the two traces. The reference in the same run is reading the recording's two sides
// alone (what any evaluation of the file costs); "ratio" is the analysis over that read. The lag
// the analysis finds is checked against the delay the recording was made with.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/BandNoise.h"
#include "audio/CWavFileReader.h"
#include "audio/DelayAnalysis.h"
#include "bench/Medians.h"

namespace {

using kv::bench::Median;
using kv::bench::MedianRatio;
using kv::bench::SecondsOf;

// 2.6 s of wide-band noise on the left, on the right half of it 50 ms later.
std::string WriteRecording(std::uint32_t rate, std::size_t delay) {
    const auto frames = static_cast<std::uint32_t>(2.6 * rate);
    const std::vector<std::int16_t> left = kv::BandNoise({11, rate, frames, 100.0, 0.47 * rate, 12000.0});
    std::vector<std::int16_t> stereo;
    for (std::size_t i = 0; i < left.size(); ++i) {
        stereo.push_back(left[i]);
        stereo.push_back(i >= delay ? static_cast<std::int16_t>(left[i - delay] / 2) : std::int16_t{0});
    }
    const auto path = std::filesystem::temp_directory_path() /
                      ("kv-delay-bench-" + std::to_string(rate) + "-" + std::to_string(::getpid()) + ".wav");
    kv::WriteTestSignal(path.string(), stereo, 2, rate);
    return path.string();
}

// Both sides of the 2 s the analysis reads, and nothing else.
void ReadSides(const std::string& path, std::uint32_t rate) {
    kv::CWavFileReader reader;
    reader.Open(path);
    std::vector<std::int16_t> side(4 * rate);
    for (std::uint32_t channel : {1u, 2u}) {
        reader.SeekData(static_cast<std::uint32_t>(0.4 * rate));
        reader.ReadChannel(side.data(), 4 * rate, channel);
        benchmark::DoNotOptimize(side.data());
    }
}

void BM_DelayAnalysisOfATwoSecondRecording(benchmark::State& state) {
    const auto rate = static_cast<std::uint32_t>(state.range(0));
    const std::size_t delay = rate / 20;  // 50 ms
    const std::string path = WriteRecording(rate, delay);
    std::vector<double> analysis, reads;
    kv::DelayAnalysis result;
    for (auto _ : state) {
        const double a = SecondsOf([&] { result = kv::AnalyseDelayRecording(path); });
        const double r = SecondsOf([&] { ReadSides(path, rate); });
        analysis.push_back(a);
        reads.push_back(r);
        state.SetIterationTime(a + r);
    }
    std::filesystem::remove(path);
    if (!result.errorText.empty()) {
        state.SkipWithError(result.errorText.c_str());
    } else if (result.lag != static_cast<int>(delay) || result.delay != 45 || !result.Reliable()) {
        state.SkipWithError("the analysis did not find the recording's 50 ms");
    }
    state.counters["rate"] = rate;
    state.counters["analysis_ms"] = Median(analysis) * 1e3;
    state.counters["read_ms"] = Median(reads) * 1e3;
    state.counters["ratio"] = MedianRatio(analysis, reads);
}
BENCHMARK(BM_DelayAnalysisOfATwoSecondRecording)->Arg(16000)->Arg(48000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
