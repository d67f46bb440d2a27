// Runs the data-file fuzz entry over seed inputs and their mutations as a plain test, so every
// build checks what a fuzzing run checks; a broken rule aborts the test.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "tests/app/FirmwareFileWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace kv {
namespace {

void Check(const std::vector<std::uint8_t>& bytes) { LLVMFuzzerTestOneInput(bytes.data(), bytes.size()); }

std::vector<std::vector<std::uint8_t>> Seeds() {
    std::vector<std::vector<std::uint8_t>> seeds;
    std::vector<std::uint8_t> image(300);
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i * 7);
    seeds.push_back(FirmwareFileWriter(2005).Image(0x1FF80, image).Bytes());
    seeds.push_back(FirmwareFileWriter(1).Segment(0xFE).Data(0xFFF0, {1, 2, 3}).Record(3, 0, {0, 0, 0, 0}).Bytes());
    seeds.push_back(FirmwareFileWriter(7).Data(0, {0xFF}).Raw({0x00, 0x00, 0x00, 0x01, 0xFF}).Bytes(false));
    seeds.push_back(FirmwareFileWriter(0).Bytes());
    for (const DamagedFirmwareFile& damaged : DamagedFirmwareFiles()) seeds.push_back(damaged.bytes);
    return seeds;
}

TEST(FirmwareDataFileFuzz, SeedsAndEveryTruncationAndByteChangeKeepTheRules) {
    for (const auto& seed : Seeds()) {
        Check(seed);
        for (std::size_t n = 0; n < seed.size(); ++n) Check({seed.begin(), seed.begin() + n});
        for (std::size_t i = 0; i < seed.size(); ++i) {
            for (std::uint8_t change : {0x01, 0x80, 0xFF}) {
                auto mutated = seed;
                mutated[i] ^= change;
                Check(mutated);
            }
        }
    }
}

TEST(FirmwareDataFileFuzz, RandomRecordStreamsKeepTheRules) {
    std::mt19937 random(2105);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 3000; ++round) {
        // Mostly well-formed records with random contents, so that the checks past the header
        // are reached, now and then with a stray byte.
        FirmwareFileWriter writer(static_cast<std::uint32_t>(round));
        const int records = byte(random) % 6;
        for (int r = 0; r < records; ++r) {
            std::vector<std::uint8_t> data(1 + byte(random) % 33);
            for (auto& b : data) b = static_cast<std::uint8_t>(byte(random));
            const auto type = static_cast<std::uint8_t>(byte(random) % 3 == 0 ? 4 : byte(random) % 6);
            if (type == 4 && byte(random) % 2 == 0) data = {0, static_cast<std::uint8_t>(byte(random))};
            writer.Record(type, static_cast<std::uint16_t>(byte(random) << 8 | byte(random)), data,
                          byte(random) % 8 == 0 ? std::optional<std::uint8_t>(byte(random)) : std::nullopt);
            if (byte(random) % 16 == 0) writer.Raw({static_cast<std::uint8_t>(byte(random))});
        }
        Check(writer.Bytes(byte(random) % 8 != 0));
    }
}

}  // namespace
}  // namespace kv
