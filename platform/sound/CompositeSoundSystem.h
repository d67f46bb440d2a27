#pragma once
// Several sound systems seen as one: the devices of each part in turn, so that a simulated unit's
// audio can stand beside the machine's own devices. Device ids are positions in the joined
// lists; the default device (WAVE_MAPPER) is the default of the part chosen for it.

#include <cstddef>
#include <vector>

#include "platform/sound/SoundSystem.h"

namespace kv {

class CompositeSoundSystem final : public SoundSystem {
public:
    // The parts are not owned and must outlive this object. `defaultPart` answers WAVE_MAPPER;
    // when it has no device of the kind asked for, the first part that has one does.
    CompositeSoundSystem(std::vector<SoundSystem*> parts, std::size_t defaultPart);

    std::vector<WaveDeviceCaps> WaveOutDevices() override;
    std::vector<WaveDeviceCaps> WaveInDevices() override;
    MMRESULT OpenWaveOut(std::unique_ptr<WaveOutStream>& stream, std::uint32_t deviceId,
                         const WAVEFORMATEX& format, WaveEvent& event) override;
    MMRESULT OpenWaveIn(std::unique_ptr<WaveInStream>& stream, std::uint32_t deviceId,
                        const WAVEFORMATEX& format, WaveEvent& event) override;
    WaveStreamCounters Counters() override;

private:
    struct Target {
        SoundSystem* part = nullptr;
        std::uint32_t localId = WAVE_MAPPER;
    };
    // Which part, and which of its devices, a joined id (or WAVE_MAPPER) stands for.
    template <typename ListOf>
    bool Resolve(std::uint32_t deviceId, ListOf list, Target& target);
    template <typename ListOf>
    std::vector<WaveDeviceCaps> Joined(ListOf list);

    std::vector<SoundSystem*> m_parts;
    std::size_t m_defaultPart;
};

}  // namespace kv
