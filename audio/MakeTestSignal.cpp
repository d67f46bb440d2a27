// Build step: writes one of the measurements' test signals.
//   kv_make_test_signal load|delay OUTPUT_FILE
//     load   the maximum DSP-load measurement's WaveFiles/LoadTest.wav
//     delay  the far-end delay measurement's WaveFiles/DelayMeasure.wav
#include <cstdio>
#include <string>

#include "audio/DelayMeasureSignal.h"
#include "audio/LoadTestSignal.h"

int main(int argc, char** argv) {
    const std::string kind = argc == 3 ? argv[1] : "";
    if (kind != "load" && kind != "delay") {
        std::fprintf(stderr, "usage: %s load|delay OUTPUT_FILE\n", argv[0]);
        return 2;
    }
    const bool written = kind == "load" ? kv::WriteLoadTestSignal(argv[2]) : kv::WriteDelayMeasureSignal(argv[2]);
    if (!written) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
