#pragma once
// Diagnostics for the tool's developer (texts such as "Unable to query registry"): a user sees
// them only when asking for them, with the switch --debug or the variable KV210CONTROL_DEBUG set
// to anything but empty or 0. They go to the diagnostic stream.

#include <string>

namespace kv {

// Turns the output on or off for the rest of the run, whatever the variable says.
void SetDebugOutput(bool on);
bool DebugOutputEnabled();
// Writes the text as it is (callers end their lines) when the output is on.
void DebugOutput(const std::string& text);

}  // namespace kv
