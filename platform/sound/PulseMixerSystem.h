#pragma once
// The mixer lines of the machine's sound devices on PulseAudio. Every wave device is a mixer of
// its own: first the sinks, then the sources that are not monitors, in the wave device lists'
// order, so the mixer of a wave device is exact. Each mixer has one destination line (speakers
// for a sink, wave-in for a source) with the device's channel count, a VOLUME and a MUTE control,
// and no source lines. Every call asks the server afresh and waits a bounded time for it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sound/MixerSystem.h"

namespace kv {

class PulseConnection;

class PulseMixerSystem final : public MixerSystem {
public:
    // The ids of the two controls every destination line carries.
    static constexpr std::uint32_t kVolumeControlId = 1;
    static constexpr std::uint32_t kMuteControlId = 2;
    // The id of the destination line of every mixer.
    static constexpr std::uint32_t kDestinationLineId = 0xFFFF0000u;

    // With a connection of its own.
    PulseMixerSystem();
    // On a connection shared with the wave streams; it must outlive this object.
    explicit PulseMixerSystem(PulseConnection& connection);
    ~PulseMixerSystem() override;
    PulseMixerSystem(const PulseMixerSystem&) = delete;
    PulseMixerSystem& operator=(const PulseMixerSystem&) = delete;

    std::uint32_t waveInGetNumDevs() override;
    int waveInGetProductName(std::uint32_t device, std::string& name) override;
    std::uint32_t waveOutGetNumDevs() override;
    int waveOutGetProductName(std::uint32_t device, std::string& name) override;

    std::uint32_t mixerGetNumDevs() override;
    int mixerGetDevCaps(std::uint32_t mixer, MixerCaps& caps) override;
    int mixerGetID(std::uint32_t device, bool waveOut, std::uint32_t& mixer) override;
    int mixerGetDestinationLine(std::uint32_t mixer, std::uint32_t destination,
                                MixerLine& line) override;
    int mixerGetSourceLine(std::uint32_t mixer, std::uint32_t destination, std::uint32_t source,
                           MixerLine& line) override;
    int mixerGetLineControl(std::uint32_t mixer, std::uint32_t lineId, std::uint32_t controlType,
                            MixerControl& control) override;
    int mixerGetListTexts(std::uint32_t mixer, std::uint32_t controlId, std::uint32_t items,
                          std::vector<MixerListText>& texts) override;
    int mixerGetControlValues(std::uint32_t mixer, std::uint32_t controlId, std::uint32_t channels,
                              std::uint32_t items, std::vector<std::uint32_t>& values) override;
    int mixerSetControlValues(std::uint32_t mixer, std::uint32_t controlId, std::uint32_t channels,
                              std::uint32_t items, const std::vector<std::uint32_t>& values) override;

    void Sleep(unsigned milliseconds) override;

    // Volume control units (0 … 65535) to the server's volume and back. Writing rounds up and
    // reading rounds down, so a value read back is exactly the value written.
    static std::uint32_t ToServerVolume(std::uint32_t value);
    static std::uint32_t FromServerVolume(std::uint32_t volume);

private:
    struct Device;
    // The mixer's device: sink or source, server name, description and channel count.
    int Resolve(std::uint32_t mixer, Device& device);

    std::unique_ptr<PulseConnection> m_own;
    PulseConnection& m_connection;
};

}  // namespace kv
