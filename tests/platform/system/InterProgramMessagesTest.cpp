/*
 * Tests the messages program instances send each other. A code travels as an 8-byte datagram: the
 * mark "KVDE" and a 32-bit code. Each receiver binds a socket file in a shared per-user folder,
 * and a send reaches every socket found there. A broadcast also posts straight to this process's
 * windows. Each test gets a fresh root under /tmp that TearDown removes; the folder inside it is
 * only made by PrepareInstanceSocketFolder or a receiver. Receivers post WM_DEVICE_EVENT with
 * wParam 0 and the code as lParam, which CapturePoster records and the tests wait on.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "platform/system/DeviceEventBroadcast.h"
#include "platform/system/DeviceEventDatagram.h"
#include "platform/system/DeviceEventReceiver.h"
#include "platform/system/InstanceSocketFolder.h"
#include "tests/platform/system/CapturePoster.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

// Codes sent as lParam; the order test below compares against the bare numbers 6 and 7.
constexpr LPARAM kExit = 3;
constexpr LPARAM kProgrammingStarted = 6;
constexpr LPARAM kProgrammingEnded = 7;

class InterProgramMessagesTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp rewrites the XXXXXX in place, so the pattern must be a writable array.
        char pattern[] = "/tmp/kv-instances-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_root = pattern;
        m_folder = m_root + "/kv210control";
    }
    void TearDown() override { fs::remove_all(m_root); }

    // A socket file that nobody is bound to any more, as a crashed instance leaves it.
    std::string MakeStaleSocket(const std::string& name) {
        std::string error;
        EXPECT_TRUE(PrepareInstanceSocketFolder(m_folder, error)) << error;
        const std::string path = m_folder + "/" + name;
        // Zero-filling the address gives sun_path its NUL, since the memcpy copies no terminator;
        // the path must fit in sun_path.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.data(), path.size());
        const int fd = ::socket(AF_UNIX, SOCK_DGRAM, 0);
        // Binding creates the socket file; closing without unlinking leaves the file with nobody
        // listening.
        EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
        return path;
    }

    static mode_t Mode(const std::string& path) {
        struct stat info{};
        // lstat reports a link itself rather than its target; the mask keeps permission and
        // special bits only.
        EXPECT_EQ(::lstat(path.c_str(), &info), 0);
        return info.st_mode & 07777;
    }

    CapturePoster m_poster;
    std::string m_root;
    std::string m_folder;
};

TEST(DeviceEventDatagramTest, CodesSurviveTheTripAndForeignBytesAreRefused) {
    // Negative and large values must also come back unchanged.
    for (std::int32_t code : {0, 3, 6, 7, 9, -1, 0x12345678}) {
        const auto bytes = DeviceEventDatagram::Encode(code);
        EXPECT_EQ(DeviceEventDatagram::Decode(bytes), code);
    }
    // Decode accepts exactly 8 bytes that start with the mark; shorter, longer and wrongly marked
    // input gives nullopt.
    const std::vector<std::vector<std::uint8_t>> foreign = {
        {},
        {'K', 'V', 'D', 'E', 6, 0, 0},           // short
        {'K', 'V', 'D', 'E', 6, 0, 0, 0, 0},     // long
        {'K', 'V', 'D', 'X', 6, 0, 0, 0},        // other mark
    };
    for (const auto& bytes : foreign) EXPECT_EQ(DeviceEventDatagram::Decode(bytes), std::nullopt);
    // The code follows the mark lowest byte first: 6 becomes 6, 0, 0, 0.
    EXPECT_EQ(DeviceEventDatagram::Encode(6),
              (std::array<std::uint8_t, 8>{'K', 'V', 'D', 'E', 6, 0, 0, 0}));
}

TEST_F(InterProgramMessagesTest, FolderIsCreatedForTheOwnerOnlyAndAWideOneIsTightened) {
    std::string error;
    ASSERT_TRUE(PrepareInstanceSocketFolder(m_folder, error)) << error;
    EXPECT_EQ(Mode(m_folder), 0700u);

    // A folder widened to 0777 is set back to 0700 on the next prepare.
    ASSERT_EQ(::chmod(m_folder.c_str(), 0777), 0);
    ASSERT_TRUE(PrepareInstanceSocketFolder(m_folder, error)) << error;
    EXPECT_EQ(Mode(m_folder), 0700u);
}

TEST_F(InterProgramMessagesTest, ALinkOrAFileInPlaceOfTheFolderIsRefused) {
    const std::string elsewhere = m_root + "/elsewhere";
    ASSERT_EQ(::mkdir(elsewhere.c_str(), 0755), 0);
    ASSERT_EQ(::symlink(elsewhere.c_str(), m_folder.c_str()), 0);
    std::string error;
    EXPECT_FALSE(PrepareInstanceSocketFolder(m_folder, error));
    EXPECT_FALSE(error.empty());
    // Refusing the link must not chmod through it; the target keeps 0755.
    EXPECT_EQ(Mode(elsewhere), 0755u) << "the link's target must not be touched";

    const std::string file = m_root + "/plain";
    std::ofstream(file) << "x";
    EXPECT_FALSE(PrepareInstanceSocketFolder(file, error));
}

// An absolute XDG_RUNTIME_DIR is used; a relative one falls back to /tmp with the effective uid.
// The old value is restored either way.
TEST_F(InterProgramMessagesTest, DefaultFolderIsInTheRuntimeFolder) {
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    const std::optional<std::string> before = saved ? std::optional<std::string>(saved) : std::nullopt;
    ::setenv("XDG_RUNTIME_DIR", "/run/user/4242", 1);
    EXPECT_EQ(DefaultInstanceSocketFolder(), "/run/user/4242/kv210control");
    ::setenv("XDG_RUNTIME_DIR", "relative", 1);
    EXPECT_EQ(DefaultInstanceSocketFolder(), "/tmp/kv210control-" + std::to_string(::geteuid()));
    if (before) {
        ::setenv("XDG_RUNTIME_DIR", before->c_str(), 1);
    } else {
        ::unsetenv("XDG_RUNTIME_DIR");
    }
}

// A socket file with no listener is deleted, while a regular file named like a socket is left
// alone.
TEST_F(InterProgramMessagesTest, StaleSocketsGoWhenAnInstanceStartsAndWhenOneBroadcasts) {
    const std::string stale = MakeStaleSocket("1-0.sock");
    const std::string notes = m_folder + "/notes.sock";
    std::ofstream(notes) << "not a socket";
    {
        DeviceEventReceiver receiver(FakeWindow(1), m_folder);
        ASSERT_TRUE(receiver.Listening()) << receiver.Error();
        EXPECT_FALSE(fs::exists(stale));
        EXPECT_TRUE(fs::exists(notes));
        EXPECT_TRUE(fs::exists(receiver.SocketPath()));

        const std::string later = MakeStaleSocket("2-0.sock");
        // The return counts the receivers reached: one live socket, while the stale one found on
        // the way is removed.
        EXPECT_EQ(SendDeviceEventToInstances(kProgrammingStarted, m_folder), 1);
        EXPECT_FALSE(fs::exists(later));
        EXPECT_TRUE(fs::exists(receiver.SocketPath()));
    }
    // Only notes.sock should remain once the receiver's scope ends.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_folder), fs::directory_iterator()), 1)
        << "a receiver removes its own socket when it ends";
}

TEST_F(InterProgramMessagesTest, ANameTakenByAnotherFileMakesTheReceiverTakeTheNext) {
    // Files of our own process's names that are not ours (as a process of another pid namespace
    // sharing the folder could leave): they stay, and the receiver binds past them.
    std::string error;
    ASSERT_TRUE(PrepareInstanceSocketFolder(m_folder, error)) << error;
    std::vector<std::string> taken;
    for (int n = 0; n < 10; ++n) {
        // Names follow "<pid>-<n>.sock", the pattern a receiver of this process picks from.
        taken.push_back(m_folder + "/" + std::to_string(::getpid()) + "-" + std::to_string(n) + ".sock");
        std::ofstream(taken.back()) << "taken";
    }
    DeviceEventReceiver receiver(FakeWindow(1), m_folder);
    ASSERT_TRUE(receiver.Listening()) << receiver.Error();
    for (const std::string& path : taken) {
        EXPECT_NE(receiver.SocketPath(), path);
        EXPECT_TRUE(fs::is_regular_file(path));
    }
    // kExit arriving shows the receiver bound a name past the ten taken ones.
    SendDeviceEventToInstances(kExit, m_folder);
    ASSERT_TRUE(m_poster.WaitFor(FakeWindow(1), 1));
}

TEST_F(InterProgramMessagesTest, TwoInstancesBothReceiveProgrammingStartAndEndInOrder) {
    DeviceEventReceiver first(FakeWindow(1), m_folder);
    DeviceEventReceiver second(FakeWindow(2), m_folder);
    ASSERT_TRUE(first.Listening() && second.Listening());

    // Each send reports two sockets reached, one per receiver.
    EXPECT_EQ(SendDeviceEventToInstances(kProgrammingStarted, m_folder), 2);
    EXPECT_EQ(SendDeviceEventToInstances(kProgrammingEnded, m_folder), 2);
    ASSERT_TRUE(m_poster.WaitFor(FakeWindow(1), 2));
    ASSERT_TRUE(m_poster.WaitFor(FakeWindow(2), 2));
    EXPECT_EQ(m_poster.CodesFor(FakeWindow(1)), (std::vector<LPARAM>{6, 7}));
    EXPECT_EQ(m_poster.CodesFor(FakeWindow(2)), (std::vector<LPARAM>{6, 7}));
    for (const PostedMessage& m : m_poster.All()) {
        EXPECT_EQ(m.message, WM_DEVICE_EVENT);
        EXPECT_EQ(m.wParam, 0u);
    }
}

TEST_F(InterProgramMessagesTest, BroadcastReachesOwnWindowsOnceAndSkipsTheirSockets) {
    DeviceEventReceiver first(FakeWindow(1), m_folder);
    DeviceEventReceiver second(FakeWindow(2), m_folder);

    // The broadcast posts 6 directly and skips the sockets of this process's own receivers.
    BroadcastDeviceEvent(kProgrammingStarted, m_folder);
    // The broadcast posted directly; a second copy through the sockets would queue before this
    // marker, which goes through the sockets only.
    SendDeviceEventToInstances(99, m_folder);
    // Each window must hold exactly 6 then 99; a socket copy of 6 would add a second entry.
    ASSERT_TRUE(m_poster.WaitFor(FakeWindow(1), 2));
    ASSERT_TRUE(m_poster.WaitFor(FakeWindow(2), 2));
    EXPECT_EQ(m_poster.CodesFor(FakeWindow(1)), (std::vector<LPARAM>{6, 99}));
    EXPECT_EQ(m_poster.CodesFor(FakeWindow(2)), (std::vector<LPARAM>{6, 99}));
}

TEST_F(InterProgramMessagesTest, ForeignDatagramsAreIgnored) {
    DeviceEventReceiver receiver(FakeWindow(1), m_folder);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, receiver.SocketPath().data(), receiver.SocketPath().size());
    const int fd = ::socket(AF_UNIX, SOCK_DGRAM, 0);
    ASSERT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // Short, one byte too long, and empty datagrams: none may produce a post.
    const std::vector<std::string> junk = {"hello", std::string("KVDE\x06\0\0\0\0", 9), ""};
    for (const std::string& bytes : junk) {
        ASSERT_GE(::send(fd, bytes.data(), bytes.size(), 0), 0);
    }
    ::close(fd);
    // The junk went first, so any post it caused would appear before kExit in the list.
    SendDeviceEventToInstances(kExit, m_folder);
    ASSERT_TRUE(m_poster.WaitFor(FakeWindow(1), 1));
    EXPECT_EQ(m_poster.CodesFor(FakeWindow(1)), (std::vector<LPARAM>{kExit}));
}

TEST_F(InterProgramMessagesTest, WithoutAUsableFolderOwnWindowsStillHearTheBroadcast) {
    const std::string file = m_root + "/plain";
    std::ofstream(file) << "x";
    // A folder under a plain file cannot be made, so the receiver does not listen.
    DeviceEventReceiver receiver(FakeWindow(5), file + "/kv210control");
    EXPECT_FALSE(receiver.Listening());
    EXPECT_FALSE(receiver.Error().empty());

    BroadcastDeviceEvent(kProgrammingEnded, file + "/kv210control");
    // The direct post is synchronous, so no wait is needed before reading the codes.
    EXPECT_EQ(m_poster.CodesFor(FakeWindow(5)), (std::vector<LPARAM>{kProgrammingEnded}));
}

// Reads one byte from the pipe, waiting at most a bound only a broken build reaches.
bool ReadSignal(int fd) {
    pollfd p{fd, POLLIN, 0};
    char byte = 0;
    // Times out after 10 seconds; true only when a byte was actually read.
    return ::poll(&p, 1, 10000) == 1 && ::read(fd, &byte, 1) == 1;
}

TEST_F(InterProgramMessagesTest, AnotherProcessHearsOurBroadcastAndWeHearItsOwn) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child writes "r" once its receiver listens, waits for 6, then broadcasts 7 to its own
    // window and, through the socket, to the parent. Exit status 0 means both codes seen, 2 wrong
    // codes, 1 setup failed.
    if (child == 0) {
        // The other instance: its own window, its own receiver; answers 6 with its own 7.
        ::close(ready[0]);
        int status = 1;
        {
            DeviceEventReceiver receiver(FakeWindow(20), m_folder);
            if (receiver.Listening() && ::write(ready[1], "r", 1) == 1 &&
                m_poster.WaitFor(FakeWindow(20), 1) &&
                m_poster.CodesFor(FakeWindow(20)) == std::vector<LPARAM>{kProgrammingStarted}) {
                BroadcastDeviceEvent(kProgrammingEnded, m_folder);
                status = m_poster.CodesFor(FakeWindow(20)) ==
                                 std::vector<LPARAM>{kProgrammingStarted, kProgrammingEnded}
                             ? 0
                             : 2;
            }
        }
        ::_exit(status);
    }
    ::close(ready[1]);
    DeviceEventReceiver receiver(FakeWindow(10), m_folder);
    ASSERT_TRUE(receiver.Listening());
    // Waiting for the child's signal ensures its socket exists before the broadcast below.
    ASSERT_TRUE(ReadSignal(ready[0]));
    ::close(ready[0]);

    BroadcastDeviceEvent(kProgrammingStarted, m_folder);
    ASSERT_TRUE(m_poster.WaitFor(FakeWindow(10), 2));
    // The parent's 6 arrives by direct post and the child's 7 through its socket, in that order.
    EXPECT_EQ(m_poster.CodesFor(FakeWindow(10)), (std::vector<LPARAM>{kProgrammingStarted, kProgrammingEnded}));

    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace kv
