// Runs the WAV fuzz entry point over seed files and their truncations and bit flips, so every
// build (and the sanitizer build) exercises it without a fuzzing engine.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/audio/AudioTestFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace kv {
namespace {

using test::RiffBytes;

std::vector<std::vector<std::uint8_t>> Seeds() {
    const auto fmt = RiffBytes::PcmFormat(2, 16000);
    const auto data = test::Samples({1, 2, 3, 4, 5, 6, 7, 8});
    RiffBytes ext;
    ext.U16(0xFFFE).U16(2).U32(16000).U32(64000).U16(4).U16(16).U16(4).U32(0);
    return {
        RiffBytes().Chunk("fmt ", fmt).Chunk("data", data).AsWave(),
        RiffBytes().Chunk("data", data).Chunk("fmt ", fmt).AsWave(),
        RiffBytes().Chunk("fmt ", ext.Data()).Chunk("LIST", {1}).Chunk("data", data).AsWave(),
        RiffBytes().Chunk("fmt ", fmt).Raw("data").U32(0xFFFFFFF0u).Bytes(data).AsWave(),
    };
}

TEST(WavReaderFuzz, SeedsTruncationsAndBitFlipsAreHandled) {
    for (const auto& seed : Seeds()) {
        for (std::size_t len = 0; len <= seed.size(); ++len) {
            LLVMFuzzerTestOneInput(seed.data(), len);
        }
        for (std::size_t i = 0; i < seed.size(); ++i) {
            for (std::uint8_t flip : {0x01, 0x80, 0xFF}) {
                auto mutated = seed;
                mutated[i] ^= flip;
                LLVMFuzzerTestOneInput(mutated.data(), mutated.size());
            }
        }
    }
}

}  // namespace
}  // namespace kv
