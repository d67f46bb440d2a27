#include "platform/sound/MixerSystem.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace kv {

namespace {

// Stands in until the sound server's adapter is installed: a PC without sound devices.
class NoMixers final : public MixerSystem {
public:
    // A count of zero makes every index out of range, so each lookup below answers
    // MMSYSERR_BADDEVICEID.
    std::uint32_t waveInGetNumDevs() override { return 0; }
    int waveInGetProductName(std::uint32_t, std::string&) override { return MMSYSERR_BADDEVICEID; }
    std::uint32_t waveOutGetNumDevs() override { return 0; }
    int waveOutGetProductName(std::uint32_t, std::string&) override { return MMSYSERR_BADDEVICEID; }
    std::uint32_t mixerGetNumDevs() override { return 0; }
    int mixerGetDevCaps(std::uint32_t, MixerCaps&) override { return MMSYSERR_BADDEVICEID; }
    int mixerGetID(std::uint32_t, bool, std::uint32_t&) override { return MMSYSERR_BADDEVICEID; }
    int mixerGetDestinationLine(std::uint32_t, std::uint32_t, MixerLine&) override {
        return MMSYSERR_BADDEVICEID;
    }
    int mixerGetSourceLine(std::uint32_t, std::uint32_t, std::uint32_t, MixerLine&) override {
        return MMSYSERR_BADDEVICEID;
    }
    int mixerGetLineControl(std::uint32_t, std::uint32_t, std::uint32_t, MixerControl&) override {
        return MMSYSERR_BADDEVICEID;
    }
    int mixerGetListTexts(std::uint32_t, std::uint32_t, std::uint32_t,
                          std::vector<MixerListText>&) override {
        return MMSYSERR_BADDEVICEID;
    }
    int mixerGetControlValues(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                              std::vector<std::uint32_t>&) override {
        return MMSYSERR_BADDEVICEID;
    }
    int mixerSetControlValues(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                              const std::vector<std::uint32_t>&) override {
        return MMSYSERR_BADDEVICEID;
    }
    // Sleep still really waits, so a caller's retry pause takes the same time with or without
    // sound devices.
    void Sleep(unsigned milliseconds) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
};

NoMixers g_none;
std::atomic<MixerSystem*> g_system{nullptr};

}  // namespace

void SetMixerSystem(MixerSystem* system) { g_system.store(system); }

MixerSystem& Mixers() {
    MixerSystem* s = g_system.load();
    return s != nullptr ? *s : g_none;
}

}  // namespace kv
