// Host cost of firmware programming per record: a whole programming run of a 128 KiB image into a
// simulated unit that answers at once, next to the bare exchange loop: a fresh unit's boot loader
// erased, the same reports written one by one with each echo awaited and checked whole, and the
// reset word that makes the unit check its new image, on the same backend, without the tool. The
// unit does the same work for both sides.
//
// The run is the tool's as it runs at a desk: inside a dialog on the real (offscreen) window
// system, its progress bar a real control, window messages pumped between records, and the viewer
// looked up on its socket before every exchange (nobody listening).
//
// The run's own waits (mode switch, erase, the unit's leaving and coming back) are time the tool
// spends asleep, not host work: the clock here runs with the machine's steady clock but jumps over
// every wait at once, so what is measured is what the host does. "run_ns_per_record" is the time
// of the whole run (connects, file check, broadcasts, reset polls included) divided by its
// records. Against a real unit, whose round trip takes about a millisecond a record, these are
// what the host adds. Figures are medians (bench/Medians.h).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CDeviceSetup.h"
#include "app/DialogProgressBar.h"
#include "app/FirmwareDataFile.h"
#include "app/PathSettings.h"
#include "app/ProgramLink.h"
#include "app/SetupRecord.h"
#include "link/ViewerChannel.h"
#include "bench/Medians.h"
#include "platform/hid/HidBackend.h"
#include "platform/system/PromptService.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CProgressCtrl.h"
#include "platform/ui/ModalRuntime.h"
#include "platform/ui/UiSession.h"
#include "res/ResourceStore.h"
#include "sim/SimulatedHidBackend.h"
#include "sim/SimulatedImageSignature.h"
#include "sim/SimulatedSetupDevice.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kImageBytes = 128 * 1024;
constexpr std::size_t kPerRecord = 32;
constexpr int kAlgorithm = 516;
constexpr int kProgressDialog = 993;
constexpr int kProgressBar = 1087;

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
        // The tool's own viewer channel: a lookup on the socket before every exchange.
        m_previousViewer = SetViewerChannel(std::make_shared<ViewerChannel>());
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

// Runs `body` inside a shown dialog whose progress bar the setup object drives, as the start
// dialog's and the algorithm page's are.
void InProgressDialog(const std::function<void(CDeviceSetup&)>& body) {
    CDialog dialog(kProgressDialog);
    ModalRuntime::Instance().SetHook([&](CDialog& d) {
        CProgressCtrl bar;
        bar.Attach(d.GetDlgItem(kProgressBar)->GetSafeHwnd());
        DialogProgressBar adapter(bar);
        CDeviceSetup setup;
        setup.m_pProgress = &adapter;
        body(setup);
        setup.m_pProgress = nullptr;
        bar.Detach();
        d.EndDialog(0);
    });
    dialog.DoModal();
    ModalRuntime::Instance().SetHook(nullptr);
}

// A whole programming run; its time, or nothing when it failed.
std::optional<double> ProgrammingRun(Bench& bench, CDeviceSetup& setup) {
    bench.NewUnit();
    TheSetup().AlgorithmID = kAlgorithm;
    const auto start = std::chrono::steady_clock::now();
    if (!setup.ProgramFirmware("") || bench.prompts.shown != 0) return std::nullopt;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A run with one 32-byte record: what a run costs besides its records (connects, file check,
// broadcasts, the unit's reset), to tell the cost each record adds from the whole.
void BM_ProgramFirmwareOneRecord(benchmark::State& state) {
    Bench bench(kPerRecord);
    InProgressDialog([&](CDeviceSetup& setup) {
        for (auto _ : state) {
            const auto seconds = ProgrammingRun(bench, setup);
            if (!seconds) {
                state.SkipWithError("the run failed");
                break;
            }
            state.SetIterationTime(*seconds);
        }
    });
}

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
    // A command word and its whole answer word (the unit's answer to both is 0 under the mask).
    const auto command = [&](std::uint16_t word) {
        std::vector<std::uint8_t> out(65, 0);
        out[1] = static_cast<std::uint8_t>(word >> 8);
        out[2] = static_cast<std::uint8_t>(word);
        const std::uint16_t answer = word & CHIDProtocol::GetAnswerMask(word);
        return writer->WriteReport(out) && reader->WaitInputReport(input, 1000) == HidWaitResult::Report &&
               input[1] == (answer >> 8) && input[2] == (answer & 0xFF);
    };
    const auto start = std::chrono::steady_clock::now();
    if (!command(0xB143)) return std::nullopt;
    for (const auto& report : reports) {
        writer->WriteReport(report);
        if (reader->WaitInputReport(input, 1000) != HidWaitResult::Report ||
            !std::equal(report.begin() + 1, report.begin() + 40, input.begin() + 1)) {
            return std::nullopt;
        }
    }
    if (!command(CMD_RESET_DEVICE)) return std::nullopt;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The unit checked the image on the reset and runs it once it has come back.
    bench.GetClock().SleepFor(std::chrono::seconds(60));
    const auto running = unit->InBootLoader() ? std::nullopt : unit->Answer({0x90, 0x00, 0, 0, 0, 0, 0, 0});
    constexpr int kRunningAnswer = 0x9000 | 0x400 | kAlgorithm;  // ids above 31 come with bit 10 set
    if (!running || running->size() < 2 || ((*running)[0] << 8 | (*running)[1]) != kRunningAnswer) {
        return std::nullopt;
    }
    return seconds;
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

// Bare loops, the same reports through the link alone, and whole runs taken in turn, so that the
// machine's load weighs on all alike: "ratio" is the median over the iterations of the run's
// time per record over the bare loop's.
void BM_ProgrammingOverRecordLoop(benchmark::State& state) {
    Bench bench;
    const auto reports = Reports(kImageBytes);
    std::vector<double> bare, engine, run;
    InProgressDialog([&](CDeviceSetup& setup) {
        for (auto _ : state) {
            const auto b = BareRecordLoop(bench, reports);
            const auto e = EngineRecordLoop(bench, reports);
            const auto r = ProgrammingRun(bench, setup);
            if (!b || !e || !r) {
                state.SkipWithError(!b ? "the bare loop failed" : !e ? "the link's loop failed" : "the run failed");
                break;
            }
            bare.push_back(*b);
            engine.push_back(*e);
            run.push_back(*r);
            state.SetIterationTime(*b + *e + *r);
        }
    });
    const double records = static_cast<double>(reports.size());
    state.counters["records"] = records;
    state.counters["bare_ns_per_record"] = bench::Median(bare) / records * 1e9;
    state.counters["link_ns_per_record"] = bench::Median(engine) / records * 1e9;
    state.counters["run_ns_per_record"] = bench::Median(run) / records * 1e9;
    state.counters["ratio"] = bench::MedianRatio(run, bare);
}

BENCHMARK(BM_CheckDataFile128KiB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProgrammingOverRecordLoop)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgramFirmwareOneRecord)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kv

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int uiArgc = 1;
    char name[] = "kv-firmware-programming-bench";
    char* uiArgv[] = {name, nullptr};
    kv::UiSession session(uiArgc, uiArgv, kv::UiSession::Options{false});
    kv::res::ResourceStore::Instance().Add(
        kv::res::ResourceKind::Dialog, kv::kProgressDialog,
        "dialog " + std::to_string(kv::kProgressDialog) + "\nsize 320 60\ncontrol " + std::to_string(kv::kProgressBar) +
            " hprogress \"\" 10 20 300 16\n");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
