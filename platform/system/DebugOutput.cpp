/*
 * Decides whether diagnostics print: a switch set by the program overrides the environment
 * variable, which is otherwise read again on each call.
 */
#include "platform/system/DebugOutput.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kv {

namespace {
// -1: follow the variable; 0 or 1: set by the program.
std::atomic<int> g_switch{-1};
}  // namespace

void SetDebugOutput(bool on) { g_switch = on ? 1 : 0; }

bool DebugOutputEnabled() {
    const int set = g_switch.load();
    if (set >= 0) return set == 1;
    const char* variable = std::getenv("KV210CONTROL_DEBUG");
    // Empty or exactly "0" means off; "00" or "no" counts as on, being neither.
    return variable != nullptr && variable[0] != '\0' && std::strcmp(variable, "0") != 0;
}

void DebugOutput(const std::string& text) {
    if (DebugOutputEnabled()) std::fputs(text.c_str(), stderr);
}

}  // namespace kv
