#pragma once
// Seeded white noise shaped to a band by two high-pass and two low-pass sections, faded in and
// out over 10 ms: the same samples on every machine, for the test signals the build writes.

#include <cstdint>
#include <string>
#include <vector>

namespace kv {

struct BandNoiseSpec {
    std::uint32_t seed = 0;
    std::uint32_t rate = 16000;
    std::uint32_t frames = 0;
    double lowHz = 0;
    double highHz = 0;
    double scale = 0;  // full-band noise of ±1 times this, before the band's filters
};

std::vector<std::int16_t> BandNoise(const BandNoiseSpec& spec);

// Writes interleaved 16-bit samples as a WAV file, creating its folder when needed. False when it
// cannot.
bool WriteTestSignal(const std::string& path, const std::vector<std::int16_t>& samples, std::uint16_t channels,
                     std::uint32_t rate);

}  // namespace kv
