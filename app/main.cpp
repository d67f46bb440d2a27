// kv210control: entry point. Builds the dialog layer and the application object and runs the
// start dialog; with --simulated-device the tool works against a simulated unit on the real clock.
#include <cstdio>
#include <memory>

#include "app/CKV210ControlApp.h"
#include "app/CommandLine.h"
#include "app/HandOverSignal.h"
#include "app/PanelTable.h"
#include "app/SimulatedRun.h"
#include "app/VersionConstants.h"
#include "panels/RegisterPanels.h"
#include "platform/sound/MixerSystem.h"
#include "platform/sound/PulseMixerSystem.h"
#include "platform/system/ProcessSignals.h"
#include "platform/ui/UiSession.h"

int main(int argc, char** argv) {
    const kv::RunOptions options = kv::ParseCommandLine(argc, argv);
    if (!options.error.empty()) {
        std::fprintf(stderr, "kv210control: %s\n", options.error.c_str());
        return 2;
    }
    if (options.version) {
        std::printf("kv210control %u.%u.%u.%u %s\n", kv::version::kMajor, kv::version::kMinor, kv::version::kBuild,
                    kv::version::kRevision, kv::version::kSpecialBuild);
        return 0;
    }
    // First, before any thread exists: Ctrl+C and kill end the tool in order instead of killing
    // it, and SIGUSR1 plugs the simulated unit.
    kv::ProcessSignals signals;
    kv::UiSession session(argc, argv);
    kv::ApplyRunOptions(options);
    // The sound card's record and playback levels are set through the sound server's mixer;
    // installed before any panel can ask for them.
    kv::PulseMixerSystem mixers;
    kv::SetMixerSystem(&mixers);
    // Without the switch only the machine's real hidraw devices are seen.
    std::unique_ptr<kv::SimulatedRun> simulatedRun;
    if (options.simulated) {
        kv::SimulatedFirmwareVersion firmware;
        if (options.simulatedFirmwareMajor) firmware = {*options.simulatedFirmwareMajor, *options.simulatedFirmwareMinor};
        simulatedRun = std::make_unique<kv::SimulatedRun>(firmware);
    }
    kv::RegisterPanels(kv::ThePanelTable());
    signals.Start([run = simulatedRun.get()](kv::ProcessSignal signal) { kv::HandOverSignal(signal, run); });
    kv::TheApp().InitInstance();
    // No signal is handed on once the dialogs are gone; what the simulated run and the session
    // set up is undone on the way out of main.
    signals.Stop();
    kv::SetMixerSystem(nullptr);
    return session.ExitCode(0);
}
