/*
 * Keeps the installed sound system in an atomic pointer; Sound() falls back to the shared
 * PulseAudio one while none is installed.
 */
#include "platform/sound/SoundSystem.h"

#include <atomic>

#include "platform/sound/PulseSoundSystem.h"

namespace kv {

namespace {
std::atomic<SoundSystem*> g_system{nullptr};
}  // namespace

void SetSoundSystem(SoundSystem* system) { g_system.store(system); }

SoundSystem& Sound() {
    if (SoundSystem* s = g_system.load()) return *s;
    return SharedPulseSoundSystem();
}

}  // namespace kv
