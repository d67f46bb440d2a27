/*
 * Keeps two atomic flags that any thread may read. GiveUpOnUnits sets the second flag only while
 * the first is set, and clearing the first flag clears both.
 */
#include "platform/system/ProgramEnding.h"

#include <atomic>

namespace kv {

namespace {

std::atomic<bool> g_ending{false};
std::atomic<bool> g_unitsGivenUp{false};

}  // namespace

void SetProgramEnding(bool ending) {
    g_ending.store(ending);
    if (!ending) g_unitsGivenUp.store(false);
}

bool ProgramEnding() { return g_ending.load(); }

void GiveUpOnUnits() {
    if (g_ending.load()) g_unitsGivenUp.store(true);
}

bool UnitsGivenUp() { return g_unitsGivenUp.load(); }

}  // namespace kv
