// Host cost of one device exchange: the engine's SendCommand and 8-byte SendReceive against a
// simulated device that answers at once on the real clock, next to a bare loop that writes the
// same report and waits for the same answer on the same backend without the engine. The ratio
// engine / bare loop is what the engine adds per exchange.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "link/CHIDProtocol.h"
#include "link/ViewerChannel.h"
#include "platform/system/SteadyClock.h"
#include "sim/SimulatedFirmware.h"
#include "sim/SimulatedHidBackend.h"

namespace kv {
namespace {

class AbsentViewer final : public ViewerChannel {
public:
    bool Find() override { return false; }
};

struct Setup {
    // realViewerLookup: look for the viewer's socket as the tool does (nobody listening).
    explicit Setup(bool realViewerLookup = false)
        : backend(std::make_shared<SimulatedHidBackend>()),
          device(std::make_shared<SimulatedFirmware>(
              clock, SimulatedIdentity{0x3A52, 0x0042, 0x0100, SimulatedDevice::VendorReportDescriptor()})) {
        device->SetLatency(Clock::Duration{0});
        device->SetKeepTranscript(false);
        device->SetCommandData(CMD_GET_ALGORITHM_ID, 0x0023);
        device->SetParameterValues(1, 5, {0x1234});
        path = backend->AddDevice(device);
        previousBackend = SetHidBackend(backend);
        previousViewer = SetViewerChannel(realViewerLookup ? std::make_shared<ViewerChannel>()
                                                           : std::make_shared<AbsentViewer>());
    }
    ~Setup() {
        SetHidBackend(previousBackend);
        SetViewerChannel(previousViewer);
    }

    SteadyClock clock;
    std::shared_ptr<SimulatedHidBackend> backend;
    std::shared_ptr<SimulatedFirmware> device;
    std::string path;
    std::shared_ptr<HidBackend> previousBackend;
    std::shared_ptr<ViewerChannel> previousViewer;
};

void Connect(CHIDProtocol& p) {
    EnumerateHidDevices(p.m_devices);
    p.m_deviceIndex = 0;
    p.OpenDevice(true);
    p.m_protocolLevel = 13;
}

const uint8_t kRequest[8] = {0xF0, 0x0D, 0x00, 0x01, 0x05, 0x00, 0x00, 0x00};

void BareLoop(benchmark::State& state, std::span<const uint8_t> payload) {
    Setup setup;
    auto reader = setup.backend->Open(setup.path, true, false).handle;
    auto writer = setup.backend->Open(setup.path, false, true).handle;
    std::vector<uint8_t> output(65, 0);
    std::copy(payload.begin(), payload.end(), output.begin() + 1);
    std::vector<uint8_t> input(65, 0);
    for (auto _ : state) {
        writer->WriteReport(output);
        if (reader->WaitInputReport(input, 1000) != HidWaitResult::Report || input[1] != payload[0]) {
            state.SkipWithError("no answer");
            break;
        }
        benchmark::DoNotOptimize(input.data());
    }
}

void BM_BareCommand(benchmark::State& state) {
    const uint8_t word[2] = {0x90, 0x00};
    BareLoop(state, word);
}

void BM_EngineSendCommand(benchmark::State& state) {
    Setup setup;
    CHIDProtocol p;
    Connect(p);
    for (auto _ : state) {
        if (p.SendCommand(CMD_GET_ALGORITHM_ID, 1000) != 0x9023u) {
            state.SkipWithError("no answer");
            break;
        }
    }
}

void BM_BareRequest(benchmark::State& state) { BareLoop(state, kRequest); }

void BM_EngineSendReceive(benchmark::State& state) {
    Setup setup;
    CHIDProtocol p;
    Connect(p);
    uint8_t answer[128];
    for (auto _ : state) {
        if (p.SendReceive(kRequest, answer, 1000) != 0xF00D) {
            state.SkipWithError("no answer");
            break;
        }
    }
}

// The same exchange with the viewer looked up on its socket, as every exchange of the tool does.
void BM_EngineSendCommandWithViewerLookup(benchmark::State& state) {
    Setup setup(true);
    CHIDProtocol p;
    Connect(p);
    for (auto _ : state) benchmark::DoNotOptimize(p.SendCommand(CMD_GET_ALGORITHM_ID, 1000));
}

BENCHMARK(BM_BareCommand);
BENCHMARK(BM_EngineSendCommand);
BENCHMARK(BM_BareRequest);
BENCHMARK(BM_EngineSendReceive);
BENCHMARK(BM_EngineSendCommandWithViewerLookup);

}  // namespace
}  // namespace kv

BENCHMARK_MAIN();
