#pragma once
// Wave devices on PulseAudio: wave-out devices are the sinks, wave-in devices the sources that are
// not monitors, each named by its description.

#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/sound/PulseConnection.h"
#include "platform/sound/SoundSystem.h"

namespace kv {

class PulseSoundSystem final : public SoundSystem {
public:
    PulseSoundSystem() = default;

    std::vector<WaveDeviceCaps> WaveOutDevices() override;
    std::vector<WaveDeviceCaps> WaveInDevices() override;
    MMRESULT OpenWaveOut(std::unique_ptr<WaveOutStream>& stream, std::uint32_t deviceId,
                         const WAVEFORMATEX& format, WaveEvent& event) override;
    MMRESULT OpenWaveIn(std::unique_ptr<WaveInStream>& stream, std::uint32_t deviceId,
                        const WAVEFORMATEX& format, WaveEvent& event) override;
    WaveStreamCounters Counters() override;

    PulseConnection& Connection() { return m_connection; }

private:
    PulseConnection m_connection;
    std::atomic<std::uint64_t> m_underruns{0};
    std::atomic<std::uint64_t> m_overruns{0};
};

// The process's one PulseAudio sound system, created on first use; everything that talks to the
// server (wave streams, mixer volumes) shares its connection.
PulseSoundSystem& SharedPulseSoundSystem();

}  // namespace kv
