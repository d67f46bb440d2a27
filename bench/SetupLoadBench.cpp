// What the user waits for on the simulated unit of --simulated-device (real clock, about a
// millisecond per exchange), on the tool's own road: the start page, "Continue from current
// setup", the echo-canceller panel, and there "Load Setup ..." of the setup the user saved from
// it with "Save Setup as ..." (the panel's own handlers: the file, UpdateDevice,
// StoreSetupInDevice and the status refresh at its end, with the instantaneous DSP load on); and
// the identification box's text ("Orvanel device information ...").
//
// Each run's time is split by what the unit saw: its exchanges (how many, and of which words,
// from the unit's transcript; the counters n_<word>, F0cc for a parameter request of code cc),
// the resets it went through (from the reset word to the unit's identification after it) and the
// tool's own other waits (every sleep of the tool's clock outside a reset). The budget is what the
// operation cannot do without: the exchanges its sequence requires (RequiredLoadExchanges,
// RequiredInfoExchanges) at the unit's round trip, measured in the same run, plus the resets the
// sequence requires, each as long as the link's polls make it for this unit. "ratio" is the run's
// time over that budget, the median over the iterations.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/CKV210ControlApp.h"
#include "app/CKV210ControlDlg.h"
#include "app/PanelTable.h"
#include "app/PathSettings.h"
#include "app/ProgramLink.h"
#include "app/SetupRecord.h"
#include "app/ShowDeviceIdentification.h"
#include "app/SimulatedRun.h"
#include "bench/Medians.h"
#include "link/WireFormat.h"
#include "panels/frame/CPanelDlg.h"
#include "panels/RegisterPanels.h"
#include "platform/sound/FakeSoundSystem.h"
#include "platform/sound/SoundSystem.h"
#include "platform/system/PromptService.h"
#include "platform/system/SteadyClock.h"
#include "platform/ui/ModalRuntime.h"
#include "platform/ui/UiSession.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using Seconds = std::chrono::duration<double>;

constexpr int kRoundTrips = 200;
constexpr int kNewSetup = 1000;
constexpr int kContinue = 1001;
constexpr int kNext = 1005;

// The unit's reset: it leaves 300 ms after the reset word and is back 200 ms later, as the
// simulated unit does; the link polls every 200 ms until it has left, then every 500 ms until it
// is back, and waits a second more.
constexpr auto kLeaveAfter = milliseconds(300);
constexpr auto kAbsent = milliseconds(200);
constexpr auto kLeavePoll = milliseconds(200);
constexpr auto kReturnPoll = milliseconds(500);
constexpr auto kSettle = milliseconds(1000);

// What one reset of this unit costs at the link's polls.
double ResetSeconds() {
    const auto left = (kLeaveAfter / kLeavePoll + 1) * kLeavePoll;
    auto back = left;
    while (back < kLeaveAfter + kAbsent) back += kReturnPoll;
    return Seconds(back + kSettle).count();
}

// The steady clock, telling the tool's own sleeps apart: those inside a reset and the others.
class WaitAccountingClock final : public Clock {
public:
    Duration Now() const override { return m_steady.Now(); }
    void SleepUntil(Duration when) override {
        const Duration now = Now();
        if (when > now) (inReset ? resetSleeps : waits) += when - now;
        m_steady.SleepUntil(when);
    }
    bool inReset = false;
    Duration resetSleeps{0};
    Duration waits{0};

private:
    SteadyClock m_steady;
};

// Answers the file dialogs with the setup file and counts every box.
class BenchPrompts final : public PromptService {
public:
    int MessageBox(HWND, const std::string& text, const std::string&, unsigned) override {
        ++boxes;
        lastText = text;
        return IDOK;
    }
    bool FileDialog(HWND, const FileDialogRequest&, std::string& path) override {
        path = file;
        return !file.empty();
    }
    std::string file;
    std::string lastText;
    int boxes = 0;
};

// The word a report begins with: a command word, or F0 and a parameter request's code.
std::uint16_t WordOf(std::span<const std::uint8_t> report) {
    return report.size() >= 3 ? static_cast<std::uint16_t>(report[1] << 8 | report[2]) : 0;
}

std::string Hex(std::uint16_t word) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", word);
    return text;
}

// What one run took, split.
struct RunSplit {
    double seconds = 0;
    int exchanges = 0;
    int resets = 0;
    double resetSeconds = 0;
    double waitSeconds = 0;
    std::map<std::uint16_t, int> words;
};

// The tool's own run on the simulated unit, the unit's transcript kept and the tool's sleeps
// accounted, in private folders.
class Bench {
public:
    Bench() {
        char root[] = "/tmp/kv-loadbench-XXXXXX";
        if (::mkdtemp(root) != nullptr) m_root = root;
        ::setenv("XDG_CONFIG_HOME", (m_root + "/config").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", m_root.c_str(), 1);
        ThePathSettings().DataDirectory = m_root + "/data";
        TheApp().m_bKernelDeviceEvents = false;
        TheApp().m_strInstanceFolder = m_root + "/run";
        m_machine.AddWaveOut("PC Speakers");
        SetSoundSystem(&m_machine);
        m_run = std::make_unique<SimulatedRun>();
        Unit().SetKeepTranscript(true);
        Unit().SetResetBehaviour(ResetBehaviour{true, kLeaveAfter, kAbsent, false});
        // A reset lasts from its word until the unit is identified again.
        Unit().SetReportObserver([this](std::span<const std::uint8_t> report) {
            const std::uint16_t word = WordOf(report);
            if (word == CMD_RESET_DEVICE) m_clock.inReset = true;
            if (word == CMD_GET_ALGORITHM_ID) m_clock.inReset = false;
        });
        SetCurrentClock(&m_clock);
        SetPromptService(&prompts);
    }
    ~Bench() {
        TheProgramLink().CloseDevice();
        TheProgramLink().m_devices.clear();
        SetPromptService(nullptr);
        SetCurrentClock(nullptr);
        m_run.reset();
        SetSoundSystem(nullptr);
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }
    Bench(const Bench&) = delete;
    Bench& operator=(const Bench&) = delete;

    SimulatedSetupDevice& Unit() { return m_run->Session().Device(); }
    const std::string& Root() const { return m_root; }

    // Runs `work` and splits its time by the unit's transcript and the tool's sleeps.
    RunSplit Measure(const std::function<void()>& work) {
        Unit().ClearTranscript();
        m_clock.resetSleeps = m_clock.waits = Clock::Duration{0};
        m_clock.inReset = false;
        RunSplit split;
        split.seconds = bench::SecondsOf(work);
        for (const TranscriptEntry& entry : Unit().Transcript()) {
            const std::uint16_t word = WordOf(entry.bytes);
            ++split.words[word];
            ++split.exchanges;
            if (word == CMD_RESET_DEVICE) ++split.resets;
        }
        split.resetSeconds = Seconds(m_clock.resetSleeps).count();
        split.waitSeconds = Seconds(m_clock.waits).count();
        return split;
    }

    // The unit's round trip through a link of the tool's own: a command word written and its
    // answer taken, the mean of many. 0 when the unit does not answer.
    double RoundTrip() {
        CHIDProtocol probe;
        if (!probe.Connect(kFamilyKV210) || !probe.IsConnected()) return 0;
        probe.ReopenReadHandle();
        bool answered = true;
        const double seconds = bench::SecondsOf([&] {
            for (int i = 0; i < kRoundTrips; ++i) answered = probe.SendCommand(CMD_QUERY_MODE) != CHIDProtocol::kFailed && answered;
        });
        return answered ? seconds / kRoundTrips : 0;
    }

    BenchPrompts prompts;

private:
    std::string m_root;
    FakeSoundSystem m_machine;
    WaitAccountingClock m_clock;
    std::unique_ptr<SimulatedRun> m_run;
};

// The exchanges a colour filter of n coefficients takes: written, a header and one request per
// coefficient (one request for a single value); read, a length query and one per coefficient.
int FilterWrite(int n) { return n == 1 ? 1 : n + 1; }
int FilterRead(int n) { return n + 1; }

// The exchanges Load Setup requires for a setup of the unit's own echo-canceller algorithm at
// protocol level 13 or more, with the unit's echo canceller on (so UpdateDevice needs no reset)
// and the instantaneous DSP load on. `resets` is how many resets the refresh's reading needs (the
// setup's switch 3 off makes it switch the echo canceller on and restart the unit).
int RequiredLoadExchanges(const SetupRecord& r, int resets) {
    const int id = r.AlgorithmID;
    const int table = r.NumAECBands + 1;  // a band table: its header and one request per band
    const int connect = 3;                // algorithm id, firmware version, protocol level
    const int setAlgorithm = 4;           // the board for the data file (check, 0xB600, request), check
    int n = setAlgorithm;                 // the file
    // UpdateDevice: connect; 0xB140-0xB142 and the echo canceller's state; connect; the switch
    // requests; the noise-reduction levels; both colour filters; memory and bands; 0x02AA; W1, W2,
    // their inverses and the step size; the far-end delay and its mode word; W3 and its inverse;
    // the restart, its check and the resume; the volumes and the amplifier words.
    n += connect + 4 + connect + 2 + 2 + FilterWrite(r.SpkColorFilterLen) + FilterWrite(r.MicColorFilterLen);
    n += 2 + 1 + 5 * table + (id == 515 ? 2 : 0) + (id != 517 && id != 530 ? 2 * table : 0) + 3 + 8 + 4;
    n += connect + 3;  // StoreSetupInDevice
    // The refresh: the connection check, the panel's link and the program's link connected; the
    // reading: connect, SetAlgorithm, the switches, the microphone's noise reduction and colour
    // filter, [the echo canceller switched on and stored, the reset, connect], the speaker's noise
    // reduction, memory, bands, the speaker's colour filter, W1, W2, W3 and the step size, the
    // far-end delay, the volumes and amplifier bits, [the panel's link connected again after a
    // reset]; then the resume, the DSP-load scale, the connector status, the board (check,
    // 0xB600, request), the DSP load shown (read and reset) and the connection check.
    n += 1 + connect + connect;
    n += connect + setAlgorithm + 1 + 1 + FilterRead(r.MicColorFilterLen);
    n += resets * (4 + 1 + connect);
    n += 1 + 2 + FilterRead(r.SpkColorFilterLen) + 4 + (id == 515 ? 1 : 0) + 8 + 2;
    n += resets * connect;
    n += 1 + 1 + 1 + 3 + 2 + 1;
    return n;
}

// The exchanges the identification box requires on this unit (a KV210-family unit at protocol
// level 22, no interface board, its PICs answering): connect, the connection check, the serial
// number (0xB600 and the request), its text (chunks until its end), both PICs' identities, the
// board (check, 0xB600, request), the audio device name and the description (a length query and
// one request per character).
int RequiredInfoExchanges(int serialChunks, int audioNameLength, int descriptionLength) {
    return 3 + 1 + 2 + serialChunks + 2 + 3 + (1 + audioNameLength) + (1 + descriptionLength);
}

void ReportSplit(benchmark::State& state, const RunSplit& split, int required, double roundTrip, double budget) {
    state.counters["exchanges"] = split.exchanges;
    state.counters["required"] = required;
    state.counters["round_trip_ms"] = roundTrip * 1e3;
    state.counters["exchanges_s"] = split.exchanges * roundTrip;
    state.counters["resets"] = split.resets;
    state.counters["reset_s"] = split.resetSeconds;
    state.counters["waits_s"] = split.waitSeconds;
    state.counters["budget_s"] = budget;
    for (const auto& [word, count] : split.words) state.counters["n_" + Hex(word)] = count;
}

// Load Setup in the echo-canceller panel the start page opened.
void BM_LoadSetupInThePanel(benchmark::State& state) {
    Bench bench;
    RegisterPanels(ThePanelTable());
    const std::string file = bench.Root() + "/saved-from-the-panel.psf";
    std::vector<double> times, budgets;
    RunSplit last;
    int required = 0;
    double roundTrip = 0;
    std::string failure;
    ModalRuntime::Instance().SetHook([&](CDialog& d) {
        if (dynamic_cast<CPanelDlg*>(&d) == nullptr) {
            // The start page: "Continue from current setup", Next.
            d.CheckDlgButton(kNewSetup, BST_UNCHECKED);
            d.CheckDlgButton(kContinue, BST_CHECKED);
            d.SendMessage(WM_COMMAND, MAKEWPARAM(kNext, BN_CLICKED), 0);
            d.EndDialog(IDCANCEL);
            return;
        }
        bench.prompts.file = file;
        d.SendMessage(WM_COMMAND, ID_SAVE_SETUP_AS, 0);
        d.SendMessage(WM_COMMAND, ID_INSTANT_DSP_LOAD, 0);
        if (!fs::exists(file)) failure = "the setup file could not be written";
        // Saved from a fresh unit, the setup has its echo canceller's section flags off: the
        // reading after each load switches the echo canceller on and restarts the unit.
        const int resets = TheSetup().Switches[3] == 0 ? 1 : 0;
        for (auto _ : state) {
            if (!failure.empty()) break;
            const int boxes = bench.prompts.boxes;
            roundTrip = bench.RoundTrip();
            last = bench.Measure([&] { d.SendMessage(WM_COMMAND, ID_LOAD_SETUP, 0); });
            if (bench.prompts.boxes != boxes) failure = "a box: " + bench.prompts.lastText;
            if (d.IsEnded() || roundTrip <= 0) failure = "the panel ended or the unit did not answer";
            if (!failure.empty()) break;
            required = RequiredLoadExchanges(TheSetup(), resets);
            const double budget = required * roundTrip + resets * ResetSeconds();
            times.push_back(last.seconds);
            budgets.push_back(budget);
            state.SetIterationTime(last.seconds);
        }
        d.EndDialog(1);
    });
    CKV210ControlDlg start;
    start.DoModal();
    ModalRuntime::Instance().SetHook(nullptr);
    if (!failure.empty() || times.empty()) {
        state.SkipWithError(failure.empty() ? "the panel did not open" : failure.c_str());
        return;
    }
    ReportSplit(state, last, required, roundTrip, budgets.back());
    state.counters["ratio"] = bench::MedianRatio(times, budgets);
}

// The identification box's text, as the start page's menu shows it.
void BM_DeviceInformationText(benchmark::State& state) {
    Bench bench;
    std::vector<double> times, budgets;
    RunSplit last;
    int required = 0;
    double roundTrip = 0;
    for (auto _ : state) {
        roundTrip = bench.RoundTrip();
        TheProgramLink().CloseDevice();
        const int boxes = bench.prompts.boxes;
        last = bench.Measure([&] { ShowDeviceIdentification(TheProgramLink()); });
        if (bench.prompts.boxes != boxes + 1 || roundTrip <= 0) {
            state.SkipWithError("no box, or the unit did not answer");
            return;
        }
        // The unit's serial text is empty: its first chunk ends it. Its audio device name and
        // description are its page 0 strings.
        required = RequiredInfoExchanges(1, static_cast<int>(bench.Unit().ParameterValues(0, 1).size()),
                                         static_cast<int>(bench.Unit().ParameterValues(0, 12).size()));
        times.push_back(last.seconds);
        budgets.push_back(required * roundTrip);
        state.SetIterationTime(last.seconds);
    }
    ReportSplit(state, last, required, roundTrip, budgets.back());
    state.counters["ratio"] = bench::MedianRatio(times, budgets);
}

BENCHMARK(BM_LoadSetupInThePanel)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeviceInformationText)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kv

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int uiArgc = 1;
    char name[] = "kv-setup-load-bench";
    char* uiArgv[] = {name, nullptr};
    kv::UiSession session(uiArgc, uiArgv, kv::UiSession::Options{false});
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
