/*
 * Builds, parses and locates the 20-byte signature block; every field is written little-endian in
 * the layout's order, so Encode's output is exactly kSize bytes and Decode reads the fields back
 * from fixed offsets. FindIn reads the block from flash, then checks the byte sum of the body
 * against it.
 */
#include "sim/SimulatedImageSignature.h"

#include <algorithm>
#include <array>

#include "sim/SimulatedFlash.h"

namespace kv {

namespace {

// Decode rejects any block that does not start with these four bytes.
constexpr std::array<std::uint8_t, 4> kMark{'K', 'V', 'I', 'M'};

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

std::uint16_t Get16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

std::uint32_t Get32(std::span<const std::uint8_t> b, std::size_t at) {
    return std::uint32_t{b[at]} | std::uint32_t{b[at + 1]} << 8 | std::uint32_t{b[at + 2]} << 16 |
           std::uint32_t{b[at + 3]} << 24;
}

// Wraps modulo 2^32 like the flash's Sum, so both sides agree on any body.
std::uint32_t ByteSum(std::span<const std::uint8_t> bytes) {
    std::uint32_t sum = 0;
    for (std::uint8_t b : bytes) sum += b;
    return sum;
}

}  // namespace

std::vector<std::uint8_t> SimulatedImageSignature::Encode() const {
    std::vector<std::uint8_t> out(kMark.begin(), kMark.end());
    Put16(out, productId);
    Put16(out, algorithmId);
    out.push_back(firmwareMajor);
    out.push_back(firmwareMinor);
    Put16(out, protocolLevel);
    Put32(out, imageLength);
    Put32(out, imageSum);
    return out;
}

std::optional<SimulatedImageSignature> SimulatedImageSignature::Decode(std::span<const std::uint8_t> bytes) {
    // Shorter input is rejected before any field is read, so the fixed offsets below stay in
    // range.
    if (bytes.size() < kSize || !std::equal(kMark.begin(), kMark.end(), bytes.begin())) return std::nullopt;
    SimulatedImageSignature s;
    s.productId = Get16(bytes, 4);
    s.algorithmId = Get16(bytes, 6);
    s.firmwareMajor = bytes[8];
    s.firmwareMinor = bytes[9];
    s.protocolLevel = Get16(bytes, 10);
    s.imageLength = Get32(bytes, 12);
    s.imageSum = Get32(bytes, 16);
    return s;
}

std::vector<std::uint8_t> SimulatedImageSignature::Image(std::span<const std::uint8_t> body) const {
    SimulatedImageSignature complete = *this;
    // The length counts the block too: a 6144-byte body gives 6164, while the sum covers only the
    // body.
    complete.imageLength = static_cast<std::uint32_t>(kSize + body.size());
    complete.imageSum = ByteSum(body);
    std::vector<std::uint8_t> image = complete.Encode();
    image.insert(image.end(), body.begin(), body.end());
    return image;
}

std::optional<SimulatedImageSignature> SimulatedImageSignature::FindIn(const SimulatedFlash& flash) {
    const auto head = flash.Read(flash.ImageBase(), kSize);
    if (!head) return std::nullopt;
    const auto signature = Decode(*head);
    // No image is larger than the flash; a longer length is not a signature.
    if (!signature || signature->imageLength < kSize || signature->imageLength > 0x1000000u) return std::nullopt;
    // Lengths below kSize were rejected above because this subtraction would wrap; an erased byte
    // anywhere in the body makes Sum fail.
    const auto sum = flash.Sum(flash.ImageBase() + static_cast<std::uint32_t>(kSize), signature->imageLength - kSize);
    if (!sum || *sum != signature->imageSum) return std::nullopt;
    return signature;
}

}  // namespace kv
