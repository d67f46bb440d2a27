#include "tests/audio/SoundServerClient.h"

#include <array>
#include <cstdio>
#include <memory>
#include <stdlib.h>

namespace kv::test {

bool UseFixtureSoundServer() {
    const std::string dir = KV_SOUND_SERVER_DIR;
    setenv("PULSE_SERVER", ("unix:" + dir + "/native").c_str(), 1);
    setenv("HOME", (dir + "/home").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (dir + "/runtime").c_str(), 1);
    return true;
}

std::string Pactl(const std::string& args) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(("pactl " + args).c_str(), "r"), pclose);
    if (!pipe) return out;
    std::array<char, 256> buf;
    while (std::fgets(buf.data(), buf.size(), pipe.get()) != nullptr) out += buf.data();
    return out;
}

}  // namespace kv::test
