/*
 * Points every sound client of the test program at the fixture's server through three environment
 * variables, runs pactl and gathers its standard output, and gives a test a server of its own in a
 * fresh temporary folder that an external script starts and stops; destruction stops that server
 * before deleting the folder.
 */
#include "tests/audio/SoundServerClient.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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

OwnSoundServer::OwnSoundServer() {
    // Short: the socket path inside must fit a socket address.
    char dir[] = "/tmp/kvpa-XXXXXX";
    // mkdtemp fills in the X's in place; on failure m_dir stays empty and Start, Stop and the
    // destructor then do nothing.
    if (::mkdtemp(dir) != nullptr) m_dir = dir;
}

OwnSoundServer::~OwnSoundServer() {
    Stop();
    std::error_code ignored;
    if (!m_dir.empty()) std::filesystem::remove_all(m_dir, ignored);
}

bool OwnSoundServer::Start() {
    if (m_dir.empty()) return false;
    return std::system((std::string(KV_TEST_SOUND_SERVER_SCRIPT) + " start " + m_dir).c_str()) == 0;
}

void OwnSoundServer::Stop() {
    if (m_dir.empty()) return;
    (void)std::system((std::string(KV_TEST_SOUND_SERVER_SCRIPT) + " stop " + m_dir).c_str());
}

}  // namespace kv::test
