#pragma once
// The simulated unit's USB audio as a sound system of its own: one playback and one recording
// device named "Orvl KV210", driven by a clock thread of the device's own that wakes every period
// on the sound clock (so tests run it fast) and runs the unit for the time that has passed since
// it last did, so that wake-ups that come late cost no audio. What the unit records is what its model makes
// of what is played to it.

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "platform/sound/SoundSystem.h"
#include "sim/SimulatedAudioCore.h"
#include "sim/UnitAudioModel.h"

namespace kv {

class SimulatedAudioDevice final : public SoundSystem {
public:
    static constexpr const char* kProductName = "Orvl KV210";
    static constexpr unsigned kPeriodMs = 10;
    // A clock held up longer than this (a stopped process, a debugger) does not pour out all the
    // time it missed at once: the rest of it is lost, as a stalled unit's would be. It is longer
    // than the clock's usual patience with the PC, so that a wait for the PC is made up.
    static constexpr std::chrono::milliseconds kLongestPeriod{250};

    explicit SimulatedAudioDevice(std::shared_ptr<UnitAudioModel> model);
    ~SimulatedAudioDevice() override;
    SimulatedAudioDevice(const SimulatedAudioDevice&) = delete;
    SimulatedAudioDevice& operator=(const SimulatedAudioDevice&) = delete;

    // How long the clock waits for the PC to queue playback or free a capture buffer before it
    // goes on without (sound-clock milliseconds).
    void SetPatience(unsigned milliseconds) { m_core->SetPatience(milliseconds); }
    // The unit's frame rate, set by the first stream opened while none was open.
    unsigned Rate() const { return m_core->Rate(); }
    // The unit leaves the bus, or comes back. While it is away its devices are not listed and
    // cannot be opened; the streams open when it leaves fail as those of a removed sound card do.
    void SetPlugged(bool plugged);

    std::vector<WaveDeviceCaps> WaveOutDevices() override;
    std::vector<WaveDeviceCaps> WaveInDevices() override;
    MMRESULT OpenWaveOut(std::unique_ptr<WaveOutStream>& stream, std::uint32_t deviceId,
                         const WAVEFORMATEX& format, WaveEvent& event) override;
    MMRESULT OpenWaveIn(std::unique_ptr<WaveInStream>& stream, std::uint32_t deviceId,
                        const WAVEFORMATEX& format, WaveEvent& event) override;
    WaveStreamCounters Counters() override;

private:
    void RunClock();

    MMRESULT Accept(std::uint32_t deviceId, const WAVEFORMATEX& format) const;

    std::shared_ptr<SimulatedAudioCore> m_core;
    std::atomic<bool> m_plugged{true};
    std::thread m_clock;  // last: starts once the core exists
};

}  // namespace kv
