// The tool itself, run as a user runs it (offscreen, against the simulated unit, in folders of
// its own), ended from outside: SIGTERM and SIGINT end it in order, with nothing of its own left
// in the runtime or temporary folders, and SIGUSR1 unplugs and replugs the simulated unit.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace kv::test {
namespace {

namespace fs = std::filesystem;

bool Within(std::chrono::seconds limit, const std::function<bool()>& pred) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (pred()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return pred();
}

// Names in a folder (and below) that belong to the tool.
std::vector<std::string> ToolLeftovers(const fs::path& folder) {
    std::vector<std::string> left;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.rfind("kv210control", 0) == 0 || it->path().extension() == ".sock") {
            left.push_back(fs::relative(it->path(), folder).string());
        }
    }
    return left;
}

class ToolProcess {
public:
    // `runtime`: the XDG runtime folder, or empty for a session without one.
    ToolProcess(const fs::path& root, bool withRuntime) : m_root(root) {
        fs::create_directories(root / "tmp");
        fs::create_directories(root / "home");
        std::vector<std::string> env = {
            "QT_QPA_PLATFORM=offscreen",
            "HOME=" + (root / "home").string(),
            "XDG_CONFIG_HOME=" + (root / "config").string(),
            "XDG_DATA_HOME=" + (root / "data").string(),
            "TMPDIR=" + (root / "tmp").string(),
            "PULSE_SERVER=unix:" + (root / "no-sound-server").string(),
            "PATH=/usr/bin:/bin",
        };
        if (withRuntime) {
            fs::create_directories(root / "run");
            fs::permissions(root / "run", fs::perms::owner_all, fs::perm_options::replace);
            env.push_back("XDG_RUNTIME_DIR=" + (root / "run").string());
        }
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string tool = KV_TOOL_PATH;
        std::string simulated = "--simulated-device";
        char* argv[] = {tool.data(), simulated.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, (root / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        m_spawned = posix_spawn(&m_pid, tool.c_str(), &actions, nullptr, argv, envp.data()) == 0;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~ToolProcess() {
        if (m_spawned && !m_ended) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    bool Spawned() const { return m_spawned; }

    // The start dialog is up once its socket for other instances is.
    bool WaitUntilUp(const fs::path& socketFolder) {
        return Within(std::chrono::seconds(30), [&] {
            std::error_code error;
            for (const auto& e : fs::directory_iterator(socketFolder, error)) {
                if (e.path().extension() == ".sock") return true;
            }
            return false;
        });
    }
    void Send(int signal) { ::kill(m_pid, signal); }
    // The exit status when the tool ended normally within the limit, -1 otherwise.
    int WaitForEnd(std::chrono::seconds limit) {
        int status = 0;
        const bool ended = Within(limit, [&] { return ::waitpid(m_pid, &status, WNOHANG) == m_pid; });
        if (!ended) return -1;
        m_ended = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Stderr() const {
        std::ifstream in(m_root / "stderr.txt");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

private:
    fs::path m_root;
    pid_t m_pid = 0;
    bool m_spawned = false;
    bool m_ended = false;
};

class ToolProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = fs::temp_directory_path() / ("kv-tool-" + std::to_string(std::random_device{}()));
        fs::create_directories(m_root);
    }
    void TearDown() override { fs::remove_all(m_root); }
    fs::path m_root;
};

TEST_F(ToolProcessTest, TerminateEndsTheToolInOrderAndLeavesNothingBehind) {
    ToolProcess tool(m_root, true);
    ASSERT_TRUE(tool.Spawned());
    ASSERT_TRUE(tool.WaitUntilUp(m_root / "run" / "kv210control")) << tool.Stderr();
    EXPECT_FALSE(ToolLeftovers(m_root / "run").empty());  // its socket and the simulated unit's folder
    tool.Send(SIGTERM);
    EXPECT_EQ(tool.WaitForEnd(std::chrono::seconds(30)), 0) << tool.Stderr();
    EXPECT_EQ(ToolLeftovers(m_root / "run"), std::vector<std::string>{});
    EXPECT_EQ(ToolLeftovers(m_root / "tmp"), std::vector<std::string>{});
    // The start dialog's close saves nothing.
    EXPECT_FALSE(fs::exists(m_root / "data" / "Orvanel" / "OrvanelSDK-R" / "Setups" / "LastSetup.psf"));
}

// Without a runtime folder everything of the tool's goes below the temporary folder; an
// interrupt (Ctrl+C) leaves nothing of it there. SIGUSR1 unplugs the simulated unit and plugs it
// in again on the way.
TEST_F(ToolProcessTest, InterruptWithoutARuntimeFolderLeavesNothingInTheTemporaryFolder) {
    ToolProcess tool(m_root, false);
    ASSERT_TRUE(tool.Spawned());
    ASSERT_TRUE(tool.WaitUntilUp(m_root / "tmp" / ("kv210control-" + std::to_string(::geteuid())))) << tool.Stderr();
    tool.Send(SIGUSR1);
    EXPECT_TRUE(Within(std::chrono::seconds(10), [&] {
        return tool.Stderr().find("the simulated unit is unplugged") != std::string::npos;
    })) << tool.Stderr();
    tool.Send(SIGUSR1);
    EXPECT_TRUE(Within(std::chrono::seconds(10), [&] {
        return tool.Stderr().find("the simulated unit is plugged in") != std::string::npos;
    })) << tool.Stderr();
    tool.Send(SIGINT);
    EXPECT_EQ(tool.WaitForEnd(std::chrono::seconds(30)), 0) << tool.Stderr();
    EXPECT_EQ(ToolLeftovers(m_root / "tmp"), std::vector<std::string>{});
}

}  // namespace
}  // namespace kv::test
