#pragma once
// What the tests against the private sound server share: every client of the test program, pactl
// included, talks to the fixture's daemon, and pactl's output comes back as text.

#include <string>

namespace kv::test {

// Points PULSE_SERVER, HOME and XDG_RUNTIME_DIR at the fixture's server folder. Call it before
// the first client connects (a namespace-scope initialiser does).
bool UseFixtureSoundServer();

// Runs `pactl args` and returns what it printed on standard output.
std::string Pactl(const std::string& args);

}  // namespace kv::test
