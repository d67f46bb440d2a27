#pragma once
// The signal paths inside the simulated unit that no route request makes: an output point that
// carries an input point's signal (the DSP program's own path, here unchanged), and a microphone
// that hears a loudspeaker after a delay and with a gain (the room, for the echo cancellers).

#include <vector>

namespace kv {

struct PassThrough {
    int input = 0;
    int output = 0;
};

struct AcousticPath {
    int speaker = 0;
    int microphone = 0;
    double delayMs = 0;  // at least one frame is taken
    double gain = 0;
};

struct UnitSignalPaths {
    std::vector<PassThrough> passThroughs;
    std::vector<AcousticPath> acoustics;

    // The echo canceller's two channels: Audio In reaches the speaker and the microphone Audio
    // Out (3→11, 4→12; 5→13, 6→14), and each microphone hears its channel's speaker.
    static UnitSignalPaths EchoCanceller(double delayMs = 12.5, double gain = 0.5);
};

}  // namespace kv
