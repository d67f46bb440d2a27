// The file copy that keeps a recording, the private copy a run plays from while it records the
// file anew, and the local time the proposed names are made of.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/hid/UniqueFd.h"
#include "platform/system/Clock.h"
#include "platform/system/FileCopy.h"
#include "platform/system/LocalTime.h"
#include "platform/system/PrivateFileCopy.h"
#include "platform/system/VirtualClock.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/FolderNames.h"
#include "tests/support/ScopedEnv.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

class FileCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("kv-copy-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir / "sub");
    }
    void TearDown() override {
        fs::remove_all(dir);
        // What a test made on another file system, however it ended.
        std::error_code ec;
        if (!elsewhere.empty()) fs::remove_all(elsewhere, ec);
    }
    void Write(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }
    std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir;
    fs::path elsewhere;  // on a file system of its own (/dev/shm), when a test needs one
};

TEST_F(FileCopyTest, CopiesReplacesOnlyWhenAllowedAndNeverOntoItself) {
    const fs::path recording = dir / "LastRecorded.wav";
    Write(recording, "RIFF recording");
    const fs::path copy = dir / "sub" / "Record.wav";
    EXPECT_TRUE(CopyFile(recording.string(), copy.string(), false));
    EXPECT_EQ(Read(copy), "RIFF recording");

    Write(copy, "older");
    EXPECT_FALSE(CopyFile(recording.string(), copy.string(), true));
    EXPECT_EQ(Read(copy), "older");
    EXPECT_TRUE(CopyFile(recording.string(), copy.string(), false));
    EXPECT_EQ(Read(copy), "RIFF recording");

    // The same file under another spelling, and through a second link: refused, left whole.
    const std::string sameFile = (dir / "sub" / ".." / "LastRecorded.wav").string();
    EXPECT_FALSE(CopyFile(recording.string(), sameFile, false));
    fs::create_hard_link(recording, dir / "linked.wav");
    EXPECT_FALSE(CopyFile(recording.string(), (dir / "linked.wav").string(), false));
    EXPECT_EQ(Read(recording), "RIFF recording");

    EXPECT_FALSE(CopyFile((dir / "missing.wav").string(), copy.string(), false));
    EXPECT_FALSE(CopyFile(recording.string(), (dir / "no-folder" / "x.wav").string(), false));
    EXPECT_FALSE(CopyFile(dir.string(), copy.string(), false));  // a folder is no file to copy
    // Nothing half-made is left behind.
    for (const auto& entry : fs::directory_iterator(dir / "sub")) {
        EXPECT_EQ(entry.path().filename().string().rfind(".kv-copy", 0), std::string::npos);
    }
}

// In a folder others may write to (a group share, a stick), a link planted where the copy is
// made must not carry the recording into the file it points at.
TEST_F(FileCopyTest, ALinkPlantedInTheTargetFolderIsNeverWrittenThrough) {
    const fs::path recording = dir / "LastRecorded.wav";
    Write(recording, "RIFF recording");
    const fs::path victim = dir / "victim.txt";
    Write(victim, "someone else's file");
    const fs::path copy = dir / "sub" / "Record.wav";
    // Every name a copy beside the target was ever made under by a process of this id.
    fs::create_symlink(victim, dir / "sub" / (".kv-copy-" + std::to_string(::getpid()) + "-Record.wav"));

    EXPECT_TRUE(CopyFile(recording.string(), copy.string(), false));
    EXPECT_EQ(Read(victim), "someone else's file");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(copy)));
    EXPECT_EQ(Read(copy), "RIFF recording");
}

// What is left to read of the source, whichever way the bytes go: in the kernel between two files
// of one file system, by reading and writing where the kernel refuses (another file system, a
// pipe), and from a kernel file that gives its size as nothing.
TEST_F(FileCopyTest, CopiesWhatIsLeftToReadWhereverTheKernelCopiesOrNot) {
    if (!fs::is_directory("/dev/shm")) GTEST_SKIP() << "no /dev/shm for a file on another file system";
    const std::string bytes = "RIFF" + std::string(100000, 'a') + "end";
    Write(dir / "here.wav", bytes);
    elsewhere = "/dev/shm/kv-copy-" + std::to_string(::getpid()) + ".wav";
    Write(elsewhere, bytes);
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const UniqueFd pipeIn(pipeEnds[0]);
    {
        const UniqueFd pipeOut(pipeEnds[1]);
        ASSERT_GE(::fcntl(pipeOut.Get(), F_SETPIPE_SZ, 1 << 17), static_cast<int>(bytes.size()));
        ASSERT_EQ(::write(pipeOut.Get(), bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    struct Source {
        const char* what;
        int fd;
        std::string bytes;
    };
    const UniqueFd here(::open((dir / "here.wav").c_str(), O_RDONLY | O_CLOEXEC));
    const UniqueFd otherFileSystem(::open(elsewhere.c_str(), O_RDONLY | O_CLOEXEC));
    const UniqueFd kernelFile(::open("/proc/version", O_RDONLY | O_CLOEXEC));
    const Source sources[] = {
        {"same file system", here.Get(), bytes},
        {"another file system", otherFileSystem.Get(), bytes},
        {"a pipe", pipeIn.Get(), bytes},
        {"a kernel file", kernelFile.Get(), Read("/proc/version")},
    };
    for (const Source& from : sources) {
        SCOPED_TRACE(from.what);
        ASSERT_GE(from.fd, 0);
        ASSERT_GT(from.bytes.size(), 3u);
        char skipped[3];
        ASSERT_EQ(::read(from.fd, skipped, sizeof skipped), 3);
        const fs::path target = dir / "sub" / "copy.wav";
        {
            const UniqueFd to(::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
            EXPECT_TRUE(CopyFileBytes(from.fd, to.Get()));
        }
        EXPECT_TRUE(Read(target) == from.bytes.substr(3));
    }
}

// A run's private copy of the file it plays: made beside the file, on the file system the run's
// recording is about to fill, else in the temporary folder, else not at all. Wherever it is made
// it has no name, only this user may read it, and it holds what the file held when it was made.
class PrivateFileCopyTest : public FileCopyTest {};

TEST_F(PrivateFileCopyTest, IsMadeBesideTheFileElseInTheTemporaryFolderElseNotAtAll) {
    enum class Where { Beside, Temporary, Nowhere };
    struct Case {
        const char* what;
        bool folderTakesNoFile;  // the file named through /proc/self/fd, where no file can be made
        bool temporaryFolder;    // else TMPDIR names a folder that is missing
        bool full;               // neither file system takes another kilobyte
        Where where;
    };
    const Case cases[] = {
        {"the file's folder and a temporary folder", false, true, false, Where::Beside},
        {"the file's folder, no temporary folder", false, false, false, Where::Beside},
        {"a temporary folder, a folder that takes no file", true, true, false, Where::Temporary},
        {"a folder that takes no file, no temporary folder", true, false, false, Where::Nowhere},
        {"both full", false, true, true, Where::Nowhere},
    };
    // The temporary folder on a file system of its own, so that where the copy went shows.
    if (!fs::is_directory("/dev/shm")) GTEST_SKIP() << "no /dev/shm for a temporary folder on another file system";
    elsewhere = "/dev/shm/kv-private-copy-" + std::to_string(::getpid());
    const fs::path& temporary = elsewhere;
    struct stat folderInfo{};
    struct stat temporaryInfo{};
    fs::create_directories(temporary);
    ASSERT_EQ(::stat(dir.c_str(), &folderInfo), 0);
    ASSERT_EQ(::stat(temporary.c_str(), &temporaryInfo), 0);
    if (folderInfo.st_dev == temporaryInfo.st_dev) GTEST_SKIP() << "/dev/shm is on the test folder's file system";
    const std::string old = "RIFF old recording " + std::string(8000, 'o');
    const fs::path recording = dir / "LastRecorded.wav";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write(recording, old);
        const std::vector<std::string> namesBefore = test::FolderNames(dir);
        const UniqueFd opened(::open(recording.c_str(), O_RDONLY | O_CLOEXEC));
        const std::string source =
            c.folderTakesNoFile ? "/proc/self/fd/" + std::to_string(opened.Get()) : recording.string();
        const test::ScopedEnv tmpdir("TMPDIR", (c.temporaryFolder ? temporary : dir / "missing").c_str());
        std::optional<test::FileSizeLimit> limit;
        if (c.full) limit.emplace(1024);
        const PrivateFileCopy copy(source);
        limit.reset();

        EXPECT_EQ(test::FolderNames(dir), namesBefore);
        EXPECT_TRUE(test::FolderNames(temporary).empty());
        EXPECT_FALSE(fs::exists(dir / "missing"));
        if (c.where == Where::Nowhere) {
            EXPECT_FALSE(copy.Made());
            EXPECT_EQ(copy.Name(), "");
            continue;
        }
        ASSERT_TRUE(copy.Made());
        struct stat info{};
        ASSERT_EQ(::stat(copy.Name().c_str(), &info), 0);
        EXPECT_EQ(info.st_dev, c.where == Where::Beside ? folderInfo.st_dev : temporaryInfo.st_dev);
        EXPECT_EQ(info.st_nlink, 0u);
        EXPECT_EQ(info.st_mode & 077, 0u);
        EXPECT_EQ(Read(copy.Name()), old);
        // The run records the file anew: the copy keeps what it held.
        Write(recording, "RIFF new recording");
        EXPECT_EQ(Read(copy.Name()), old);
    }
}

TEST(LocalTime, FormatsInTheCLocaleWhateverTheUsersLocale) {
    const char* oldTz = std::getenv("TZ");
    const std::string savedTz = oldTz != nullptr ? oldTz : "";
    setenv("TZ", "UTC", 1);
    tzset();
    // Users' locales may name the months otherwise; when one is installed, it must not matter.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    const std::string savedLocale = previous != nullptr ? previous : "C";
    std::setlocale(LC_ALL, "de_DE.UTF-8");

    const std::time_t march5 = 1330957807;  // 5 March 2012, 14:30:07 UTC
    EXPECT_EQ(FormatLocalTime("%b %d %Y", march5) + " " + FormatLocalTime("%H-%M-%S", march5),
              "Mar 05 2012 14-30-07");

    VirtualClock clock;
    clock.SetWallTime(march5);
    clock.Advance(std::chrono::seconds(61));
    SetCurrentClock(&clock);
    EXPECT_EQ(FormatLocalTimeNow("%H-%M-%S"), "14-31-08");
    SetCurrentClock(nullptr);

    std::setlocale(LC_ALL, savedLocale.c_str());
    if (oldTz != nullptr) {
        setenv("TZ", savedTz.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

}  // namespace
}  // namespace kv
