// The firmware folder of a simulated run, made in the shared temporary folder when the session
// has no runtime folder: what it clears of the folders earlier runs left there.
#include "sim/SimulatedFirmwareFolder.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "tests/support/ScopedEnv.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

using test::ScopedEnv;

// The id of a process that has ended.
int EndedProcessId() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return static_cast<int>(child);
}

TEST(SimulatedFirmwareFolder, ClearsOnlyTheUsersOwnFoldersOfEndedRunsFromTheSharedTemporaryFolder) {
    const fs::path shared = fs::temp_directory_path() / ("kv-shared-tmp-" + std::to_string(std::random_device{}()));
    fs::create_directories(shared);
    const ScopedEnv tmp("TMPDIR", shared.c_str());
    const ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);

    const std::string ended = std::to_string(EndedProcessId());
    const fs::path ours = shared / ("kv210control-simulated-" + ended + "-0000abcd");
    const fs::path theirs = shared / ("kv210control-simulated-" + ended + "-0000abce");
    const fs::path running = shared / ("kv210control-simulated-" + std::to_string(::getpid()) + "-0000abcf");
    for (const fs::path& folder : {ours, theirs, running}) {
        fs::create_directories(folder / "DATA1");
        std::ofstream(folder / "DATA1" / "515_1.dat") << "image";
    }
    // Another user's left-over folder, as another user's run on the same machine leaves it.
    const uid_t nobody = 65534;
    if (::chown(theirs.c_str(), nobody, nobody) != 0 || ::chown((theirs / "DATA1").c_str(), nobody, nobody) != 0) {
        fs::remove_all(shared);
        GTEST_SKIP() << "a folder of another user can only be made by root";
    }
    {
        SimulatedFirmwareFolder folder;
        ASSERT_FALSE(folder.Path().empty());
        EXPECT_EQ(fs::path(folder.Path()).parent_path(), shared);
        EXPECT_FALSE(fs::exists(ours));
        EXPECT_TRUE(fs::exists(theirs / "DATA1" / "515_1.dat"));
        EXPECT_TRUE(fs::exists(running / "DATA1" / "515_1.dat"));
    }
    fs::remove_all(shared);
}

}  // namespace
}  // namespace kv
