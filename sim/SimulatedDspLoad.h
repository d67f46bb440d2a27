#pragma once
// The DSP's load as the unit reports it on page 0 parameter 6: element 0 the full scale,
// element 2 the highest load since element 2 was last written with 0. The load follows a small
// model: a base load, a cost for every block switched on, and an extra while the USB playback
// reaches the speaker (volume channel 1 unmuted). The unit tells the model its state with every
// report it handles, so a peak reached between two reads is kept.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace kv {

class SimulatedDspLoad {
public:
    static constexpr std::uint8_t kPage = 0;
    static constexpr std::uint8_t kParameter = 6;

    // Knobs. The full scale may be anything a unit could answer, 0 and negative values too.
    std::int16_t fullScale = 20000;
    int baseLoad = 4000;
    int perBlock = 300;
    int usbToSpeakerExtra = 2000;
    // Reads answer with the error bit; writes with the failure word (the link then fails them).
    bool refuseReads = false;
    bool refuseWrites = false;

    int LoadFor(int blocksOn, bool usbToSpeakerOpen) const;
    // The unit's state right now.
    void Observe(int blocksOn, bool usbToSpeakerOpen);
    int Peak() const { return m_peak; }

    // Whether a parameter request is for this parameter, and its answer when it is.
    static bool IsFor(const std::array<std::uint8_t, 8>& request);
    std::vector<std::uint8_t> Answer(const std::array<std::uint8_t, 8>& request);

private:
    int m_peak = 0;
};

}  // namespace kv
