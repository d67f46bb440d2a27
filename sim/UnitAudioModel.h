#pragma once
// What the simulated unit does between its USB audio channels: each block of frames the PC plays
// to the unit (stereo, 16-bit) becomes a block of frames the unit sends back for recording. The
// point-routing algorithms carry the recorded channels by their routes (RoutedUnitAudio); the
// sound-card algorithms carry several mono channels in the stereo stream and bring a model of
// their own.

#include <cstddef>
#include <cstdint>

namespace kv {

class UnitAudioModel {
public:
    virtual ~UnitAudioModel() = default;
    // `played` and `recorded` hold `frames` interleaved left/right frames at `rate` frames per
    // second. Called on the unit's clock thread, one block after the other.
    virtual void Process(const std::int16_t* played, std::int16_t* recorded, std::size_t frames,
                         unsigned rate) = 0;
    // The PC has started a recording stream: the next block is the first one it takes.
    virtual void CaptureStarted() {}
};

}  // namespace kv
