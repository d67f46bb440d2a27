/*
 * Builds the echo canceller's fixed paths: four pass-throughs and two acoustic paths that share
 * one delay and gain.
 */
#include "sim/UnitSignalPaths.h"

namespace kv {

UnitSignalPaths UnitSignalPaths::EchoCanceller(double delayMs, double gain) {
    UnitSignalPaths paths;
    paths.passThroughs = {{3, 11}, {4, 12}, {5, 13}, {6, 14}};
    paths.acoustics = {{11, 4, delayMs, gain}, {13, 6, delayMs, gain}};
    return paths;
}

}  // namespace kv
