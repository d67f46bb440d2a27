// Runs a fuzz entry point over every file of the seed folders named on the command line, as an
// ordinary test: a broken rule or a sanitizer report aborts the run, an empty folder fails it.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    std::vector<fs::path> seeds;
    for (int a = 1; a < argc; ++a) {
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(argv[a], error)) {
            if (entry.is_regular_file()) seeds.push_back(entry.path());
        }
        if (error) {
            std::fprintf(stderr, "cannot read the seed folder %s: %s\n", argv[a], error.message().c_str());
            return 1;
        }
    }
    if (seeds.empty()) {
        std::fprintf(stderr, "no seeds to run\n");
        return 1;
    }
    std::sort(seeds.begin(), seeds.end());
    for (const fs::path& seed : seeds) {
        std::ifstream in(seed, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (!in.good() && !in.eof()) {
            std::fprintf(stderr, "cannot read %s\n", seed.c_str());
            return 1;
        }
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    }
    std::printf("%zu seeds run\n", seeds.size());
    return 0;
}
