#include "platform/system/ProgramEnding.h"

#include <atomic>

namespace kv {

namespace {

std::atomic<bool> g_ending{false};

}  // namespace

void SetProgramEnding(bool ending) { g_ending.store(ending); }

bool ProgramEnding() { return g_ending.load(); }

}  // namespace kv
