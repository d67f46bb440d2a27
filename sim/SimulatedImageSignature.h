#pragma once
// How a simulated unit knows what it runs after programming. The test data files carry this block
// at the very start of their image; the unit reads it from flash when it starts, checks that the
// whole image it announces is there, and then answers with the image's algorithm id, firmware
// version and protocol level (and enumerates as its product, when it names one). The tool itself
// never reads it: to the tool it is data like any other.
//
// Layout (little-endian): "KVIM", product id (0 = the unit keeps its own), algorithm id,
// firmware major, firmware minor, protocol level, image length (from the block's first byte on),
// byte sum of the image after the block.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace kv {

class SimulatedFlash;

struct SimulatedImageSignature {
    static constexpr std::size_t kSize = 20;

    std::uint16_t productId = 0;
    std::uint16_t algorithmId = 0;
    std::uint8_t firmwareMajor = 0;
    std::uint8_t firmwareMinor = 0;
    std::uint16_t protocolLevel = 0;
    std::uint32_t imageLength = 0;
    std::uint32_t imageSum = 0;

    std::vector<std::uint8_t> Encode() const;
    static std::optional<SimulatedImageSignature> Decode(std::span<const std::uint8_t> bytes);

    // The whole image: this block (its length and sum filled in for the body) and the body.
    std::vector<std::uint8_t> Image(std::span<const std::uint8_t> body) const;

    // The signature of a complete image at the flash's image base; nothing when the flash is
    // erased there, or the image it announces is incomplete or does not add up.
    static std::optional<SimulatedImageSignature> FindIn(const SimulatedFlash& flash);
};

}  // namespace kv
