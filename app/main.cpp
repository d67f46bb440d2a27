// kv210control: entry point.
#include <cstdio>
#include <cstring>

#include "platform/sound/MixerSystem.h"
#include "platform/sound/PulseMixerSystem.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::puts("kv210control 0.1.0");
            return 0;
        }
    }
    // The sound card's record and playback levels are set through the sound server's mixer;
    // installed before any panel can ask for them.
    kv::PulseMixerSystem mixers;
    kv::SetMixerSystem(&mixers);

    std::puts("kv210control: the start dialog is not built yet.");
    kv::SetMixerSystem(nullptr);
    return 0;
}
