// Host cost of firmware programming per record: a whole programming run of a 128 KiB image into a
// simulated unit that answers at once, next to the bare exchange loop (the same reports written
// one by one to a fresh unit's boot loader, each answer awaited, on the same backend, without the
// tool). Both sides include the simulated unit's own work alike.
//
// The run's own waits (mode switch, erase, the unit's leaving and coming back) are time the tool
// spends asleep, not host work: the clock here runs with the machine's steady clock but jumps over
// every wait at once, so what is measured is what the host does. "per_record" is the time of the
// whole run (connects, file check, broadcasts, reset polls included) divided by its records; the
// goal is at most 1.2 times the bare loop's time per exchange.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CDeviceSetup.h"
#include "app/FirmwareDataFile.h"
#include "app/PathSettings.h"
#include "app/ProgramLink.h"
#include "app/SetupRecord.h"
#include "link/ViewerChannel.h"
#include "platform/hid/HidBackend.h"
#include "platform/system/PromptService.h"
#include "sim/SimulatedHidBackend.h"
#include "sim/SimulatedImageSignature.h"
#include "sim/SimulatedSetupDevice.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kImageBytes = 128 * 1024;
constexpr std::size_t kPerRecord = 32;
constexpr int kAlgorithm = 516;

// The steady clock with every sleep skipped: time moves on by the sleep, at once.
class SkippingClock final : public Clock {
public:
    Duration Now() const override { return std::chrono::steady_clock::now().time_since_epoch() + m_skipped; }
    void SleepUntil(Duration when) override {
        const Duration now = Now();
        if (when > now) m_skipped += when - now;
    }

private:
    Duration m_skipped{0};
};

class AbsentViewer final : public ViewerChannel {
public:
    bool Find() override { return false; }
};

// A successful run shows no box; any box is counted and answered at once.
class CountingPrompts final : public PromptService {
public:
    int MessageBox(HWND, const std::string&, const std::string&, unsigned) override {
        ++shown;
        return IDOK;
    }
    bool FileDialog(HWND, const FileDialogRequest&, std::string&) override { return false; }
    int shown = 0;
};

std::vector<std::uint8_t> Image(std::size_t bytes) {
    std::vector<std::uint8_t> body(bytes - SimulatedImageSignature::kSize);
    for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<std::uint8_t>(i * 31 + 7);
    SimulatedImageSignature signature;
    signature.algorithmId = kAlgorithm;
    signature.firmwareMajor = 3;
    signature.firmwareMinor = 4;
    signature.protocolLevel = 13;
    return signature.Image(body);
}

// One record as a data file holds it: length, address low byte first, type, data, checksum.
void PutRecord(std::vector<std::uint8_t>& out, std::uint8_t type, std::uint16_t address,
               const std::uint8_t* data, std::size_t length) {
    const std::size_t start = out.size();
    out.push_back(static_cast<std::uint8_t>(length));
    out.push_back(static_cast<std::uint8_t>(address));
    out.push_back(static_cast<std::uint8_t>(address >> 8));
    out.push_back(type);
    out.insert(out.end(), data, data + length);
    unsigned sum = 0;
    for (std::size_t i = start; i < out.size(); ++i) sum += out[i];
    out.push_back(static_cast<std::uint8_t>(-sum));
}

// The data file of an image of this size and how many records it sends.
std::vector<std::uint8_t> DataFile(std::size_t imageBytes, int& records) {
    std::vector<std::uint8_t> out{1, 0, 0, 0, 0xBC, 0x0B, 0, 0};  // version 3004
    const std::vector<std::uint8_t> image = Image(imageBytes);
    records = 0;
    for (std::size_t at = 0; at < image.size(); at += kPerRecord) {
        if (at % 0x10000 == 0) {
            const std::uint8_t segment[2] = {0, static_cast<std::uint8_t>(at >> 16)};
            PutRecord(out, 4, 0, segment, 2);
            ++records;
        }
        PutRecord(out, 0, static_cast<std::uint16_t>(at), image.data() + at, std::min(kPerRecord, image.size() - at));
        ++records;
    }
    out.push_back(0);
    return out;
}

// Private folders for settings, instance sockets and the data file; the link on a simulated
// unit on the skipping clock.
class Bench {
public:
    explicit Bench(std::size_t imageBytes = kImageBytes) {
        char root[] = "/tmp/kv-fwbench-XXXXXX";
        if (::mkdtemp(root) != nullptr) m_root = root;
        ::setenv("XDG_CONFIG_HOME", (m_root + "/config").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", m_root.c_str(), 1);
        ThePathSettings().InstallDirectory = m_root + "/install";
        fs::create_directories(m_root + "/install/DATA1");
        const std::vector<std::uint8_t> file = DataFile(imageBytes, records);
        std::ofstream(m_root + "/install/DATA1/516_1.dat", std::ios::binary)
            .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
        m_previousViewer = SetViewerChannel(std::make_shared<AbsentViewer>());
        SetPromptService(&prompts);
        SetCurrentClock(&m_clock);
    }
    ~Bench() {
        TheProgramLink().CloseDevice();
        TheProgramLink().m_devices.clear();
        SetHidBackend(m_previousBackend);
        SetCurrentClock(nullptr);
        SetPromptService(nullptr);
        SetViewerChannel(m_previousViewer);
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }

    // A fresh unit running 514 on a 192 MHz parallel-flash board, answering at once.
    std::shared_ptr<SimulatedSetupDevice> NewUnit() {
        TheProgramLink().CloseDevice();
        auto backend = std::make_shared<SimulatedHidBackend>();
        auto unit = std::make_shared<SimulatedSetupDevice>(m_clock);
        unit->SetBoard(1, 0);
        unit->SetLatency(Clock::Duration{0});
        unit->SetKeepTranscript(false);
        unit->BootLoader().Settings().eraseTime = Clock::Duration{0};
        backend->AddDevice(unit);
        const auto previous = SetHidBackend(backend);
        if (!m_previousBackend) m_previousBackend = previous;
        m_backend = backend;
        return unit;
    }
    SimulatedHidBackend& Backend() { return *m_backend; }
    Clock& GetClock() { return m_clock; }

    int records = 0;
    CountingPrompts prompts;

private:
    std::string m_root;
    SkippingClock m_clock;
    std::shared_ptr<SimulatedHidBackend> m_backend;
    std::shared_ptr<HidBackend> m_previousBackend;
    std::shared_ptr<ViewerChannel> m_previousViewer;
};

void ProgramFirmware(benchmark::State& state, std::size_t imageBytes) {
    Bench bench(imageBytes);
    CDeviceSetup setup;
    for (auto _ : state) {
        state.PauseTiming();
        bench.NewUnit();
        TheSetup().AlgorithmID = kAlgorithm;
        state.ResumeTiming();
        if (!setup.ProgramFirmware("") || bench.prompts.shown != 0) {
            state.SkipWithError("the run failed");
            break;
        }
    }
    state.counters["records"] = bench.records;
    state.counters["per_record"] = benchmark::Counter(
        bench.records, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ProgramFirmware128KiB(benchmark::State& state) { ProgramFirmware(state, kImageBytes); }

// The same run with one 32-byte record: what a run costs besides its records (connects, file
// check, broadcasts, the unit's reset), to tell the cost each record adds from the whole.
void BM_ProgramFirmwareOneRecord(benchmark::State& state) { ProgramFirmware(state, kPerRecord); }

// The programming reports of the image, as they go over the wire, each 39 bytes after a report id.
std::vector<std::vector<std::uint8_t>> Reports(std::size_t imageBytes) {
    std::vector<std::vector<std::uint8_t>> reports;
    const auto add = [&reports](std::uint8_t type, std::uint16_t address, const std::uint8_t* data, std::size_t n) {
        std::vector<std::uint8_t> r(65, 0);
        r[1] = 0xB5;
        r[3] = static_cast<std::uint8_t>(n);
        r[4] = static_cast<std::uint8_t>(address >> 8);
        r[5] = static_cast<std::uint8_t>(address);
        r[6] = type;
        unsigned sum = r[3] + r[4] + r[5] + r[6];
        for (std::size_t i = 0; i < n; ++i) {
            r[7 + i] = data[i];
            sum += data[i];
        }
        r[7 + n] = static_cast<std::uint8_t>(-sum);
        reports.push_back(std::move(r));
    };
    const std::vector<std::uint8_t> image = Image(imageBytes);
    for (std::size_t at = 0; at < image.size(); at += kPerRecord) {
        if (at % 0x10000 == 0) {
            const std::uint8_t segment[2] = {0, static_cast<std::uint8_t>(at >> 16)};
            add(4, 0, segment, 2);
        }
        add(0, static_cast<std::uint16_t>(at), image.data() + at, std::min(kPerRecord, image.size() - at));
    }
    return reports;
}

// The reference: the same reports to a fresh unit's boot loader, each written and its echo
// awaited bare, on the same backend, without the tool. Returns the time of the loop alone, or
// nothing when the unit did not answer as it should.
std::optional<double> BareRecordLoop(Bench& bench, const std::vector<std::vector<std::uint8_t>>& reports) {
    auto unit = bench.NewUnit();
    {
        auto writer = bench.Backend().Open(bench.Backend().Enumerate().front().path, false, true).handle;
        std::vector<std::uint8_t> burn(33, 0);
        burn[1] = 0xB5;
        burn[2] = 0xFE;
        writer->WriteReport(burn);
    }
    bench.GetClock().SleepFor(std::chrono::seconds(5));
    const std::string path = bench.Backend().Enumerate().front().path;
    auto reader = bench.Backend().Open(path, true, false).handle;
    auto writer = bench.Backend().Open(path, false, true).handle;
    if (!unit->InBootLoader() || !reader || !writer) return std::nullopt;

    std::vector<std::uint8_t> input(65, 0);
    const auto start = std::chrono::steady_clock::now();
    for (const auto& report : reports) {
        writer->WriteReport(report);
        if (reader->WaitInputReport(input, 1000) != HidWaitResult::Report ||
            !std::equal(report.begin() + 1, report.begin() + 40, input.begin() + 1)) {
            return std::nullopt;
        }
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The same reports through the tool's link alone (SendReceive, no programming run around it).
std::optional<double> EngineRecordLoop(Bench& bench, const std::vector<std::vector<std::uint8_t>>& reports) {
    bench.NewUnit();
    CHIDProtocol& link = TheProgramLink();
    link.Connect(kFamilyKV210);
    link.SendCommand(0xB5FE);
    bench.GetClock().SleepFor(std::chrono::seconds(5));
    if (!link.Connect(kFamilyKV210)) return std::nullopt;
    std::array<std::uint8_t, 128> answer{};
    const auto start = std::chrono::steady_clock::now();
    for (const auto& report : reports) {
        if (link.SendReceive(std::span(report).subspan(1, 39), answer) == -1) return std::nullopt;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A whole programming run; its time, or nothing when it failed.
std::optional<double> ProgrammingRun(Bench& bench, CDeviceSetup& setup) {
    bench.NewUnit();
    TheSetup().AlgorithmID = kAlgorithm;
    const auto start = std::chrono::steady_clock::now();
    if (!setup.ProgramFirmware("") || bench.prompts.shown != 0) return std::nullopt;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Reading and checking the data file alone, part of every run.
void BM_CheckDataFile128KiB(benchmark::State& state) {
    Bench bench;
    const std::string path = ThePathSettings().InstallDirectory + "/DATA1/516_1.dat";
    for (auto _ : state) {
        const FirmwareDataFile file = FirmwareDataFile::Load(path, 0);
        if (!file.Valid()) {
            state.SkipWithError(file.Problem().c_str());
            break;
        }
        benchmark::DoNotOptimize(file.Records().data());
    }
    state.counters["per_record"] = benchmark::Counter(
        bench.records, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_BareRecordLoop128KiB(benchmark::State& state) {
    Bench bench;
    const auto reports = Reports(kImageBytes);
    for (auto _ : state) {
        const auto seconds = BareRecordLoop(bench, reports);
        if (!seconds) {
            state.SkipWithError("no echo");
            break;
        }
        state.SetIterationTime(*seconds);
    }
    state.counters["records"] = static_cast<double>(reports.size());
    state.counters["per_record"] = benchmark::Counter(
        static_cast<double>(reports.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Bare loops, the same reports through the link alone, and whole runs taken in turn, so that the
// machine's load weighs on all alike: "ratio" is the run's time per record over the bare loop's.
void BM_ProgrammingOverRecordLoop(benchmark::State& state) {
    Bench bench;
    CDeviceSetup setup;
    const auto reports = Reports(kImageBytes);
    double bare = 0;
    double engine = 0;
    double run = 0;
    for (auto _ : state) {
        const auto b = BareRecordLoop(bench, reports);
        const auto e = EngineRecordLoop(bench, reports);
        const auto r = ProgrammingRun(bench, setup);
        if (!b || !e || !r) {
            state.SkipWithError("a run failed");
            break;
        }
        bare += *b;
        engine += *e;
        run += *r;
        state.SetIterationTime(*b + *e + *r);
    }
    const double records = static_cast<double>(reports.size());
    const double n = static_cast<double>(state.iterations());
    state.counters["bare_ns_per_record"] = bare / n / records * 1e9;
    state.counters["link_ns_per_record"] = engine / n / records * 1e9;
    state.counters["run_ns_per_record"] = run / n / records * 1e9;
    state.counters["ratio"] = bare > 0 ? run / bare : 0;
}

BENCHMARK(BM_CheckDataFile128KiB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareRecordLoop128KiB)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgrammingOverRecordLoop)->UseManualTime()->Unit(benchmark::kMillisecond);


BENCHMARK(BM_ProgramFirmware128KiB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgramFirmwareOneRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kv

BENCHMARK_MAIN();
