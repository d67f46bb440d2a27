// Fuzz entry point for opening and reading a WAV file: any bytes must open or be refused without
// a fault, and reading must stop within the data chunk. Built with libFuzzer when the compiler
// has it; the seed test below runs the same entry point in every build.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>
#include <unistd.h>

#include "audio/CWavFileReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path =
        "/tmp/kv-wav-fuzz-" + std::to_string(::getpid()) + ".wav";
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        if (size > 0) std::fwrite(data, 1, size, f);
        std::fclose(f);
    } else {
        return 0;
    }
    kv::CWavFileReader r;
    if (r.Open(path) == 1) {
        std::vector<std::uint8_t> buf(4099);
        std::uint64_t total = 0;
        for (std::uint32_t n; (n = r.Read(buf.data(), 1027)) > 0;) total += n;
        if (total > size || total > r.GetDataSize()) __builtin_trap();
        r.SeekData(static_cast<std::uint32_t>(size / 3));
        while (r.ReadChannel(buf.data(), 2049, 1 + static_cast<std::uint32_t>(size % 3)) > 0) {
        }
    }
    std::remove(path.c_str());
    return 0;
}
