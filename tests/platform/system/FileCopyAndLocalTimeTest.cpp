// The file copy that keeps a recording, and the local time the proposed names are made of.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <unistd.h>

#include "platform/system/Clock.h"
#include "platform/system/FileCopy.h"
#include "platform/system/LocalTime.h"
#include "platform/system/VirtualClock.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

class FileCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("kv-copy-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir / "sub");
    }
    void TearDown() override { fs::remove_all(dir); }
    void Write(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }
    std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir;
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
