#pragma once
// An in-memory sound system for tests (and, later, the simulated device's audio). Wave-out
// devices keep everything played to them; wave-in devices deliver the bytes fed to them, then
// silence, one buffer per capture period, from a device thread of their own. Switches make a
// device refuse to open, hold its buffers, hang inside Write or stop delivering.

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sound/SoundSystem.h"

namespace kv {

class FakeSoundSystem final : public SoundSystem {
public:
    FakeSoundSystem();
    ~FakeSoundSystem() override;
    FakeSoundSystem(const FakeSoundSystem&) = delete;
    FakeSoundSystem& operator=(const FakeSoundSystem&) = delete;

    // Both return the new device's id.
    int AddWaveOut(const std::string& productName);
    int AddWaveIn(const std::string& productName);

    void SetWaveOutOpenResult(int device, MMRESULT result);
    void SetWaveInOpenResult(int device, MMRESULT result);
    // Written buffers stay queued (never done) until ReleaseHeld or a Reset.
    void SetHoldBuffers(int device, bool hold);
    void ReleaseHeld(int device);
    // Write does not return until unblocked: a driver that hangs.
    void SetBlockWrites(int device, bool block);
    // Writes hanging in the device right now.
    int BlockedWrites(int device) const;
    // Appends to what the wave-in device will capture.
    void Feed(int device, const std::vector<std::uint8_t>& bytes);
    // AddBuffer answers this (0: accepted).
    void SetAddBufferResult(int device, MMRESULT result);
    // A stalled wave-in device delivers nothing, as a suspended microphone.
    void SetStalled(int device, bool stalled);
    // Real time between two captured buffers.
    void SetCapturePeriodUs(unsigned microseconds);

    std::vector<std::uint8_t> Played(int device) const;
    // Sample bytes of all buffers written to the device, in the order written (played or not).
    std::size_t WritesTo(int device) const;
    // The format of the last open of the device; how often it was opened.
    WAVEFORMATEX LastWaveOutFormat(int device) const;
    WAVEFORMATEX LastWaveInFormat(int device) const;
    int WaveOutOpens(int device) const;
    int WaveInOpens(int device) const;
    // Streams opened and not yet closed.
    int OpenStreams() const;
    // Bytes fed to the wave-in device that it has not delivered yet.
    std::size_t PendingCapture(int device) const;

    std::vector<WaveDeviceCaps> WaveOutDevices() override;
    std::vector<WaveDeviceCaps> WaveInDevices() override;
    MMRESULT OpenWaveOut(std::unique_ptr<WaveOutStream>& stream, std::uint32_t deviceId,
                         const WAVEFORMATEX& format, WaveEvent& event) override;
    MMRESULT OpenWaveIn(std::unique_ptr<WaveInStream>& stream, std::uint32_t deviceId,
                        const WAVEFORMATEX& format, WaveEvent& event) override;

    struct State;

private:
    std::shared_ptr<State> m_state;
};

}  // namespace kv
