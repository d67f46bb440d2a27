#include "link/ViewerChannel.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "link/CHIDProtocol.h"
#include "tests/link/LinkRig.h"

namespace kv {
namespace {

// A viewer program stand-in: a datagram socket bound in a temporary folder.
class ViewerReceiver {
public:
    ViewerReceiver() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kv-viewer-XXXXXX").string();
        m_folder = ::mkdtemp(pattern.data());
        path = (m_folder / "viewer").string();
        m_fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        bound = ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~ViewerReceiver() {
        ::close(m_fd);
        std::filesystem::remove_all(m_folder);
    }
    // The sizes of the datagrams waiting.
    std::vector<ssize_t> Receive(std::vector<std::array<uint8_t, 256>>* out = nullptr) {
        std::vector<ssize_t> sizes;
        std::array<uint8_t, 256> buffer{};
        for (;;) {
            const ssize_t got = ::recv(m_fd, buffer.data(), buffer.size(), 0);
            if (got < 0) return sizes;
            sizes.push_back(got);
            if (out) out->push_back(buffer);
        }
    }

    std::string path;
    bool bound = false;

private:
    std::filesystem::path m_folder;
    int m_fd = -1;
};

TEST(ViewerChannel, SocketPathFromTheEnvironment) {
    ::setenv("KV_VIEWER_SOCKET", "/somewhere/viewer", 1);
    EXPECT_EQ(ViewerChannel::SocketPath(), "/somewhere/viewer");
    ::unsetenv("KV_VIEWER_SOCKET");
    ::setenv("XDG_RUNTIME_DIR", "/run/user/1234", 1);
    EXPECT_EQ(ViewerChannel::SocketPath(), "/run/user/1234/kv210control-viewer");
}

// Without a runtime folder the records (serial numbers among them) must not go to a socket in the
// shared temporary folder, where any local user could bind it: only to a per-user folder that
// only this user may enter, and nowhere when that folder cannot be had.
TEST(ViewerChannel, WithoutARuntimeFolderRecordsGoOnlyToAPrivateFolder) {
    // A temporary folder of the test's own as $TMPDIR, and no runtime folder, until the end.
    struct Session {
        Session() {
            if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) savedRuntime = runtime;
            std::filesystem::create_directories(tmp);
            ::unsetenv("KV_VIEWER_SOCKET");
            ::unsetenv("XDG_RUNTIME_DIR");
            ::setenv("TMPDIR", tmp.c_str(), 1);
        }
        ~Session() {
            ::unsetenv("TMPDIR");
            if (!savedRuntime.empty()) ::setenv("XDG_RUNTIME_DIR", savedRuntime.c_str(), 1);
            std::filesystem::remove_all(tmp);
        }
        std::filesystem::path tmp =
            std::filesystem::temp_directory_path() / ("kv-viewer-tmp-" + std::to_string(::getpid()));
        std::string savedRuntime;
    } session;
    const std::filesystem::path& tmp = session.tmp;

    const std::filesystem::path folder = tmp / ("kv210control-" + std::to_string(::geteuid()));
    // No per-user folder: no records, and looking makes none.
    EXPECT_EQ(ViewerChannel::SocketPath(), "");
    EXPECT_FALSE(ViewerChannel().Find());
    EXPECT_FALSE(std::filesystem::exists(folder));

    // This user's own closed folder, as the tool's instances make it: the viewer's socket is there.
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    EXPECT_EQ(ViewerChannel::SocketPath(), (folder / "kv210control-viewer").string());

    // Open to others, or a link somebody put in its place: no records at all.
    ::chmod(folder.c_str(), 0755);
    EXPECT_EQ(ViewerChannel::SocketPath(), "");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(tmp / "elsewhere");
    ::chmod((tmp / "elsewhere").c_str(), 0700);
    std::filesystem::create_directory_symlink(tmp / "elsewhere", folder);
    EXPECT_EQ(ViewerChannel::SocketPath(), "");
    EXPECT_FALSE(ViewerChannel().Find());
}

TEST(ViewerChannel, EachRecordIsOneDatagramToTheListeningViewer) {
    ViewerReceiver receiver;
    ASSERT_TRUE(receiver.bound);
    ::setenv("KV_VIEWER_SOCKET", receiver.path.c_str(), 1);

    test::LinkRig rig;
    SetViewerChannel(std::make_shared<ViewerChannel>());  // the real one; the rig restores its capture
    CHIDProtocol p;
    rig.device->SetCommandData(CMD_GET_ALGORITHM_ID, 0x0023);
    rig.Connect(p);
    ASSERT_EQ(p.SendCommand(CMD_GET_ALGORITHM_ID, 1000), 0x9023u);

    std::vector<std::array<uint8_t, 256>> datagrams;
    EXPECT_EQ(receiver.Receive(&datagrams), (std::vector<ssize_t>{188, 188}));
    EXPECT_EQ(datagrams[0][0], ViewerRecord::kRequestSent);
    EXPECT_EQ(datagrams[1][0], ViewerRecord::kAnswerTaken);
    EXPECT_EQ(datagrams[1][180], 0x90);
    EXPECT_EQ(datagrams[1][181], 0x23);

    // The viewer went away: the exchange goes on as before, nothing is sent.
    ::setenv("KV_VIEWER_SOCKET", (receiver.path + "-gone").c_str(), 1);
    EXPECT_EQ(p.SendCommand(CMD_GET_ALGORITHM_ID, 1000), 0x9023u);
    EXPECT_TRUE(receiver.Receive().empty());
    ::unsetenv("KV_VIEWER_SOCKET");
}

}  // namespace
}  // namespace kv
