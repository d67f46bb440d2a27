#include "sim/SimulatedFirmwareFolder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <vector>

#include "platform/system/ProcessIds.h"
#include "sim/FirmwareFileWriter.h"
#include "sim/SimulatedImageSignature.h"

namespace kv {

namespace {

namespace fs = std::filesystem;

fs::path BaseFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/') {
        std::error_code error;
        if (fs::is_directory(runtime, error)) return runtime;
    }
    std::error_code error;
    fs::path temp = fs::temp_directory_path(error);
    return error ? fs::path("/tmp") : temp;
}

// A few KiB of image: enough records for the progress bar to move visibly, few enough that a
// simulated programming run takes seconds, not minutes.
constexpr std::size_t kBodyBytes = 6 * 1024;

constexpr const char* kPrefix = "kv210control-simulated-";

// A run ended by a signal leaves its folder behind; the next run clears the folders of runs
// that no longer exist (named "<prefix><pid>-<random>").
void RemoveFoldersOfEndedRuns(const fs::path& base) {
    std::error_code error;
    const std::string prefix = kPrefix;
    for (fs::directory_iterator it(base, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        int pid = 0;
        unsigned tag = 0;
        if (std::sscanf(name.c_str() + prefix.size(), "%d-%x", &pid, &tag) != 2) continue;
        std::error_code ignored;
        // In the shared temporary folder other users' runs leave folders too: never ours to clear.
        if (!ProcessIsRunning(pid) && it->is_directory(ignored) && !it->is_symlink(ignored) &&
            OwnedByCurrentUser(it->path().string())) {
            fs::remove_all(it->path(), ignored);
        }
    }
}

}  // namespace

SimulatedFirmwareFolder::SimulatedFirmwareFolder() {
    const fs::path base = BaseFolder();
    RemoveFoldersOfEndedRuns(base);
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < 16; ++attempt) {
        char name[64];
        std::snprintf(name, sizeof name, "%s%d-%08x", kPrefix, CurrentProcessId(), static_cast<unsigned>(random()));
        const fs::path candidate = base / name;
        std::error_code error;
        // create_directory is false for a folder that exists already: somebody else's, not ours.
        if (fs::create_directory(candidate, error) && !error) {
            fs::permissions(candidate, fs::perms::owner_all, fs::perm_options::replace, error);
            m_path = candidate.string();
            return;
        }
    }
}

SimulatedFirmwareFolder::~SimulatedFirmwareFolder() {
    if (m_path.empty()) return;
    std::error_code error;
    fs::remove_all(m_path, error);
}

bool SimulatedFirmwareFolder::WriteDataFiles(std::span<const int> algorithmIds, std::span<const int> variants) {
    if (m_path.empty()) return false;
    const std::vector<std::uint8_t> body = [] {
        std::vector<std::uint8_t> b(kBodyBytes);
        for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(i * 7 + 3);
        return b;
    }();
    bool written = true;
    for (const int variant : variants) {
        for (const int id : algorithmIds) {
            SimulatedImageSignature signature;
            signature.algorithmId = static_cast<std::uint16_t>(id);
            signature.firmwareMajor = kFirmwareMajor;
            signature.firmwareMinor = kFirmwareMinor;
            signature.protocolLevel = kProtocolLevel;
            char name[64];
            std::snprintf(name, sizeof name, "/DATA%d/%03d_%d.dat", variant, id, variant);
            written = FirmwareFileWriter(kDataFileVersion).SignedImage(signature, body).WriteTo(m_path + name) && written;
        }
    }
    return written;
}

}  // namespace kv
