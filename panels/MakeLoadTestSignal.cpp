// Build step: writes the maximum DSP-load measurement's test signal, WaveFiles/LoadTest.wav.
//   kv_make_load_test_signal OUTPUT_FILE
#include <cstdio>

#include "audio/LoadTestSignal.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FILE\n", argv[0]);
        return 2;
    }
    if (!kv::WriteLoadTestSignal(argv[1])) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
