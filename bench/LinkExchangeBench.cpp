// Host cost of one device exchange: the engine's SendCommand and 8-byte SendReceive against a
// simulated device that answers at once on the real clock, next to a bare loop that writes the
// same report and waits for the same answer on the same backend without the engine. The engine
// runs twice: with the tool's own viewer lookup (a failed connect on the viewer's socket before
// every exchange, nobody listening) and with a stand-in that finds no viewer at once.
//
// The three are timed in turn, a batch of exchanges each per iteration, every answer checked
// whole against the one the device gives; counters are medians per exchange (bench/Medians.h)
// and the ratios of the engine's times over the bare loop's.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "bench/Medians.h"
#include "link/CHIDProtocol.h"
#include "link/ViewerChannel.h"
#include "platform/system/SteadyClock.h"
#include "sim/SimulatedFirmware.h"
#include "sim/SimulatedHidBackend.h"

namespace kv {
namespace {

using bench::Median;
using bench::MedianRatio;
using bench::SecondsOf;

constexpr int kBatch = 200;

class AbsentViewer final : public ViewerChannel {
public:
    bool Find() override { return false; }
};

struct Setup {
    Setup()
        : backend(std::make_shared<SimulatedHidBackend>()),
          device(std::make_shared<SimulatedFirmware>(
              clock, SimulatedIdentity{0x3A52, 0x0042, 0x0100, SimulatedDevice::VendorReportDescriptor()})) {
        device->SetLatency(Clock::Duration{0});
        device->SetKeepTranscript(false);
        device->SetCommandData(CMD_GET_ALGORITHM_ID, 0x0023);
        device->SetParameterValues(1, 5, {0x1234});
        path = backend->AddDevice(device);
        previousBackend = SetHidBackend(backend);
        previousViewer = SetViewerChannel(absent);
    }
    ~Setup() {
        SetHidBackend(previousBackend);
        SetViewerChannel(previousViewer);
    }

    SteadyClock clock;
    std::shared_ptr<SimulatedHidBackend> backend;
    std::shared_ptr<SimulatedFirmware> device;
    std::string path;
    std::shared_ptr<ViewerChannel> absent = std::make_shared<AbsentViewer>();
    std::shared_ptr<ViewerChannel> real = std::make_shared<ViewerChannel>();
    std::shared_ptr<HidBackend> previousBackend;
    std::shared_ptr<ViewerChannel> previousViewer;
};

// The request and the whole answer payload the device gives it (the 64 bytes after the id).
struct Exchange {
    std::vector<uint8_t> request;
    std::array<uint8_t, 64> answer{};
};

// Every input report goes to every open read handle: each side reads on handles of its own,
// opened just before its batch, so none sees the other's answers.
class BareSide {
public:
    BareSide(Setup& setup, const Exchange& exchange) : m_setup(setup), m_exchange(exchange) {
        std::copy(exchange.request.begin(), exchange.request.end(), m_output.begin() + 1);
    }
    bool Open() {
        m_reader = m_setup.backend->Open(m_setup.path, true, false).handle;
        m_writer = m_setup.backend->Open(m_setup.path, false, true).handle;
        return m_reader && m_writer;
    }
    void Close() {
        m_reader.reset();
        m_writer.reset();
    }
    bool Once() {
        m_writer->WriteReport(m_output);
        return m_reader->WaitInputReport(m_input, 1000) == HidWaitResult::Report &&
               std::equal(m_exchange.answer.begin(), m_exchange.answer.end(), m_input.begin() + 1);
    }

private:
    Setup& m_setup;
    const Exchange& m_exchange;
    std::vector<uint8_t> m_output = std::vector<uint8_t>(65, 0);
    std::vector<uint8_t> m_input = std::vector<uint8_t>(65, 0);
    std::unique_ptr<HidHandle> m_reader;
    std::unique_ptr<HidHandle> m_writer;
};

void Connect(CHIDProtocol& p) {
    EnumerateHidDevices(p.m_devices);
    p.m_deviceIndex = 0;
    p.OpenDevice(true);
    p.m_protocolLevel = 13;
}

// One exchange through the engine, its whole answer checked.
bool EngineOnce(CHIDProtocol& p, const Exchange& e) {
    if (e.request.size() == 2) {
        const uint32_t word = p.SendCommand(static_cast<uint16_t>(e.request[0] << 8 | e.request[1]), 1000);
        return word == static_cast<uint32_t>(e.answer[0] << 8 | e.answer[1]);
    }
    std::array<uint8_t, 128> answer{};
    if (p.SendReceive(e.request, answer, 1000) == -1) return false;
    return std::equal(e.answer.begin(), e.answer.end(), answer.begin());
}

void EngineBesideBareLoop(benchmark::State& state, const std::vector<uint8_t>& request) {
    Setup setup;
    Exchange exchange;
    exchange.request = request;
    {  // The device's answer, taken once by hand.
        std::array<uint8_t, 8> r{};
        std::copy(request.begin(), request.end(), r.begin());
        const auto payload = setup.device->Answer(r);
        if (!payload) {
            state.SkipWithError("the device does not answer the request");
            return;
        }
        std::copy(payload->begin(), payload->end(), exchange.answer.begin());
    }
    BareSide bare(setup, exchange);
    CHIDProtocol engine;
    Connect(engine);

    std::vector<double> bareTimes, standInTimes, realTimes;
    bool ok = true;
    for (auto _ : state) {
        engine.OpenDevice(false);
        if (!bare.Open()) {
            ok = false;
            break;
        }
        bareTimes.push_back(SecondsOf([&] {
            for (int i = 0; i < kBatch; ++i) ok = bare.Once() && ok;
        }) / kBatch);
        bare.Close();
        engine.OpenDevice(true);
        for (auto* side : {&standInTimes, &realTimes}) {
            SetViewerChannel(side == &realTimes ? setup.real : setup.absent);
            engine.ReopenReadHandle();
            side->push_back(SecondsOf([&] {
                for (int i = 0; i < kBatch; ++i) ok = EngineOnce(engine, exchange) && ok;
            }) / kBatch);
        }
        state.SetIterationTime((bareTimes.back() + standInTimes.back() + realTimes.back()) * kBatch);
        if (!ok) break;
    }
    if (!ok) state.SkipWithError("an answer differed from the device's");
    state.counters["bare_ns"] = Median(bareTimes) * 1e9;
    state.counters["stand_in_ns"] = Median(standInTimes) * 1e9;
    state.counters["viewer_lookup_ns"] = Median(realTimes) * 1e9;
    state.counters["ratio_stand_in"] = MedianRatio(standInTimes, bareTimes);
    state.counters["ratio_viewer_lookup"] = MedianRatio(realTimes, bareTimes);
}

void BM_SendCommand(benchmark::State& state) { EngineBesideBareLoop(state, {0x90, 0x00}); }

void BM_SendReceive(benchmark::State& state) {
    EngineBesideBareLoop(state, {0xF0, 0x0D, 0x00, 0x01, 0x05, 0x00, 0x00, 0x00});
}

BENCHMARK(BM_SendCommand)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SendReceive)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kv

BENCHMARK_MAIN();
