#pragma once
// The machine's wave devices and streams: wave-out devices are where sound is played, wave-in
// devices where it is captured. The product runs on PulseAudio; tests install the in-memory fake.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sound/WaveEvent.h"
#include "platform/sound/WaveInStream.h"
#include "platform/sound/WaveOutStream.h"
#include "platform/sound/WaveTypes.h"

namespace kv {

struct WaveDeviceCaps {
    std::string productName;  // what the user sees; device searches match against it
    std::string id;           // the sound system's own name of the device
    std::uint16_t channels = 0;
    std::uint32_t samplesPerSec = 0;
};

// Samples lost since the sound system came up: playback that ran dry, capture with nowhere to go.
struct WaveStreamCounters {
    std::uint64_t underruns = 0;
    std::uint64_t overruns = 0;
};

class SoundSystem {
public:
    virtual ~SoundSystem() = default;

    // In a stable order; a device id is an index into these lists.
    virtual std::vector<WaveDeviceCaps> WaveOutDevices() = 0;
    virtual std::vector<WaveDeviceCaps> WaveInDevices() = 0;

    // Opens a stream on device `deviceId` (WAVE_MAPPER: the default device). `event` is set
    // whenever a buffer completes and must outlive the stream.
    virtual MMRESULT OpenWaveOut(std::unique_ptr<WaveOutStream>& stream, std::uint32_t deviceId,
                                 const WAVEFORMATEX& format, WaveEvent& event) = 0;
    virtual MMRESULT OpenWaveIn(std::unique_ptr<WaveInStream>& stream, std::uint32_t deviceId,
                                const WAVEFORMATEX& format, WaveEvent& event) = 0;

    virtual WaveStreamCounters Counters() { return {}; }
};

// The sound system in force (not owned). Without one installed, the PulseAudio one.
void SetSoundSystem(SoundSystem* system);
SoundSystem& Sound();

}  // namespace kv
