#include "audio/DelayMeasureSignal.h"

#include "audio/BandNoise.h"

namespace kv {

std::vector<std::int16_t> DelayMeasureSamples() {
    // About -14 dBFS RMS: well above a room's noise at the microphone, no clipping.
    return BandNoise({0xDE1A7000u, kDelayMeasureSampleRate, kDelayMeasureSampleRate * kDelayMeasureSeconds, 100.0,
                      7500.0, 12000.0});
}

bool WriteDelayMeasureSignal(const std::string& path) {
    return WriteTestSignal(path, DelayMeasureSamples(), 1, kDelayMeasureSampleRate);
}

}  // namespace kv
