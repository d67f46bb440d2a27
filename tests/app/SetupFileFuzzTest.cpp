// Runs the setup-file fuzz entry over a fixed, reproducible set of hostile inputs in every
// build, so the sanitizer builds check the reader even where no fuzzer runs: every cut of a valid
// file, random bytes behind a valid marker, and valid files with bytes overwritten.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "app/SetupFileFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace kv {
namespace {

int RunFuzzEntry(const std::string& bytes) {
    return LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                  bytes.size());
}

TEST(SetupFileFuzz, HostileInputsLeaveASafeRecord) {
    SetupRecord r;
    r.SpkColorFilterLen = 40;
    r.MicColorFilterLen = 65;
    const std::string valid = EncodeSetupFile(r);

    for (std::size_t len = 0; len <= valid.size() + 1; ++len) {
        std::string cut = valid.substr(0, len);
        if (len > valid.size()) cut += '\x7F';
        ASSERT_EQ(RunFuzzEntry(cut), 0) << "cut at " << len;
    }

    std::mt19937 rng(20261212);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int i = 0; i < 500; ++i) {
        std::string noise(kSetupFileMarker);
        const std::size_t len = std::uniform_int_distribution<std::size_t>(0, 1100)(rng);
        for (std::size_t k = 0; k < len; ++k) noise += static_cast<char>(byte(rng));
        ASSERT_EQ(RunFuzzEntry(noise), 0);

        std::string damaged = valid;
        for (int k = 0; k < 16; ++k) {
            const auto at = std::uniform_int_distribution<std::size_t>(0, valid.size() - 1)(rng);
            damaged[at] = static_cast<char>(byte(rng));
        }
        ASSERT_EQ(RunFuzzEntry(damaged), 0);
    }
}

}  // namespace
}  // namespace kv
