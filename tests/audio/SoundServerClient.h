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

// A sound server of one test's own, with the fixture's devices, for tests that stop it: the
// shared server of the fixture stays up for the tests after them. Stopped when the object goes.
class OwnSoundServer {
public:
    OwnSoundServer();
    ~OwnSoundServer();
    OwnSoundServer(const OwnSoundServer&) = delete;
    OwnSoundServer& operator=(const OwnSoundServer&) = delete;

    bool Start();
    void Stop();
    // What PULSE_SERVER names to reach it.
    std::string Address() const { return "unix:" + m_dir + "/native"; }

private:
    std::string m_dir;
};

}  // namespace kv::test
