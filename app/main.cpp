// kv210control: entry point. Builds the dialog layer and the application object and runs the
// start dialog; with --simulated-device the tool works against a simulated unit on the real clock.
#include <cstdio>
#include <cstring>
#include <memory>

#include "app/CKV210ControlApp.h"
#include "app/PanelTable.h"
#include "app/SimulatedRun.h"
#include "app/VersionConstants.h"
#include "panels/RegisterPanels.h"
#include "platform/ui/UiSession.h"
#include "platform/sound/MixerSystem.h"
#include "platform/sound/PulseMixerSystem.h"

int main(int argc, char** argv) {
    bool simulated = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("kv210control %u.%u.%u.%u %s\n", kv::version::kMajor, kv::version::kMinor,
                        kv::version::kBuild, kv::version::kRevision, kv::version::kSpecialBuild);
            return 0;
        }
        if (std::strcmp(argv[i], "--simulated-device") == 0) simulated = true;
    }
    kv::UiSession session(argc, argv);
    // The sound card's record and playback levels are set through the sound server's mixer;
    // installed before any panel can ask for them.
    kv::PulseMixerSystem mixers;
    kv::SetMixerSystem(&mixers);
    // Without the switch only the machine's real hidraw devices are seen.
    std::unique_ptr<kv::SimulatedRun> simulatedRun;
    if (simulated) simulatedRun = std::make_unique<kv::SimulatedRun>();
    kv::RegisterPanels(kv::ThePanelTable());
    kv::TheApp().InitInstance();
    kv::SetMixerSystem(nullptr);
    return session.ExitCode(0);
}
