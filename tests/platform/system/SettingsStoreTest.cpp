// The INI store, the settings key and profile files, the path helper, and atomic file writes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "platform/system/FileStore.h"
#include "platform/system/IniFile.h"
#include "platform/system/PathJoin.h"
#include "platform/system/ProfileSettings.h"
#include "platform/system/RegistryKey.h"
#include "platform/system/UserFolders.h"
#include "tests/support/FileSizeLimit.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteAll(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// A private config and data home for each test.
class SettingsFolders : public ::testing::Test {
protected:
    void SetUp() override {
        // Unique per run, so the plain and the sanitizer builds may test side by side.
        root_ = fs::temp_directory_path() /
                ("kv-settings-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                 "-" + std::to_string(std::random_device{}()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
    }
    void TearDown() override {
        SetProfileKey("", "");
        fs::remove_all(root_);
    }
    fs::path root_;
};

TEST(JoinPath, BuildsOneSlashPath) {
    struct Case {
        const char* folder;
        const char* relative;
        const char* expected;
    } cases[] = {
        {"/data", "Setups/LastSetup.psf", "/data/Setups/LastSetup.psf"},
        {"/data/", "\\Setups\\LastSetup.psf", "/data/Setups/LastSetup.psf"},
        {"/data//", "/WaveFiles/LoadTest.wav", "/data/WaveFiles/LoadTest.wav"},
        {"/opt/kv", "DATA2\\514_2.dat", "/opt/kv/DATA2/514_2.dat"},
        {"", "Setups/LastSetup.psf", "Setups/LastSetup.psf"},
        {"/", "Setups", "/Setups"},
        {"/data", "", "/data"},
        {"relative/dir", "x.wav", "relative/dir/x.wav"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JoinPath(c.folder, c.relative), c.expected) << c.folder << " + " << c.relative;
    }
}

TEST(IniFile, ValuesRoundTripWhateverTheirBytes) {
    const std::string values[] = {
        "plain",     "",          " leading",          "trailing ", "  both  ",
        " ",         "a\\b",      "line\nbreak\r\n",   "tab\tin",   std::string("nul\0in", 6),
        "x=y=z",     "[notsec]",  "; not a comment",   "\\s literal", "C:\\Program Files\\x",
    };
    IniFile out;
    int n = 0;
    for (const std::string& v : values) ASSERT_TRUE(out.Set("S", "v" + std::to_string(n++), v));
    IniFile in;
    in.Parse(out.Serialise());
    n = 0;
    for (const std::string& v : values) {
        EXPECT_EQ(in.Get("S", "v" + std::to_string(n++)), v) << "value #" << n - 1;
    }
}

TEST(IniFile, ReadsHandWrittenFilesAndKeepsTheirLayout) {
    const std::string text =
        "; written by hand\n"
        "Install Directory = /opt/kv \r\n"
        "\n"
        "[Settings]\n"
        "  WindowPosition=10,20,300,400\n"
        "# another comment\n"
        "WindowPosition=1,2,3,4\n"
        "no equals sign here\n"
        "\n"
        "[Other]\n"
        "x=1\n"
        "[Settings]\n"
        "Later=5\n";
    IniFile ini;
    ini.Parse(text);
    EXPECT_EQ(ini.Get("", "Install Directory"), "/opt/kv");
    EXPECT_EQ(ini.Get("Settings", "WindowPosition"), "1,2,3,4");  // the later line wins
    EXPECT_EQ(ini.Get("Other", "x"), "1");
    EXPECT_EQ(ini.Get("Settings", "Later"), "5");  // a section opened again goes on
    EXPECT_FALSE(ini.Get("Settings", "x").has_value());
    EXPECT_FALSE(ini.Get("Missing", "x").has_value());

    ASSERT_TRUE(ini.Set("Settings", "New", "v"));
    const std::string again = ini.Serialise();
    EXPECT_NE(again.find("; written by hand\n"), std::string::npos);
    EXPECT_NE(again.find("# another comment\n"), std::string::npos);
    EXPECT_NE(again.find("no equals sign here\n"), std::string::npos);
    // A new entry joins its own section (gathered in one place now), ahead of the blank line
    // that ends it.
    EXPECT_NE(again.find("Later=5\nNew=v\n[Other]\nx=1\n"), std::string::npos) << again;
    IniFile other;
    other.Parse("[A]\na=1\n\n[B]\nb=2\n");
    ASSERT_TRUE(other.Set("A", "n", "v"));
    EXPECT_EQ(other.Serialise(), "[A]\na=1\nn=v\n\n[B]\nb=2\n");
}

TEST(IniFile, RefusesNamesThatCannotBeReadBack) {
    IniFile ini;
    for (const char* bad : {"", "a=b", " lead", "trail ", "[x", "two\nlines", ";c", "#c"}) {
        EXPECT_FALSE(ini.Set("", bad, "v")) << '"' << bad << '"';
    }
    EXPECT_FALSE(ini.Set("bad]section", "n", "v"));
    EXPECT_EQ(ini.Serialise(), "");
}

TEST_F(SettingsFolders, AtomicWriteReplacesWholeOrNotAtAll) {
    const fs::path file = root_ / "f.bin";
    ASSERT_TRUE(WriteFileAtomically(file.string(), "old content"));
    ASSERT_TRUE(WriteFileAtomically(file.string(), "new"));
    EXPECT_EQ(ReadAll(file), "new");

    const std::string big(100000, 'x');
    {
        test::FileSizeLimit limit(4096);
        EXPECT_FALSE(WriteFileAtomically(file.string(), big));
    }
    EXPECT_EQ(ReadAll(file), "new");
    // No temporary file is left behind.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(root_)) ++entries;
    EXPECT_EQ(entries, 1);

    // Through a link, the file it points at is replaced and the link stays.
    const fs::path link = root_ / "link.bin";
    fs::create_symlink(file, link);
    ASSERT_TRUE(WriteFileAtomically(link.string(), "via link"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadAll(file), "via link");
    fs::remove(link);

    EXPECT_FALSE(WriteFileAtomically((root_ / "missing" / "f.bin").string(), "x"));
    EXPECT_FALSE(WriteFileAtomically(root_.string(), "x"));  // a folder is not replaced
    EXPECT_TRUE(fs::is_directory(root_));
}

TEST_F(SettingsFolders, ReadFilePrefixStopsAtTheLimit) {
    const fs::path file = root_ / "f.bin";
    WriteAll(file, "0123456789");
    std::string out;
    ASSERT_TRUE(ReadFilePrefix(file.string(), 4, out));
    EXPECT_EQ(out, "0123");
    ASSERT_TRUE(ReadFilePrefix(file.string(), 100, out));
    EXPECT_EQ(out, "0123456789");
    EXPECT_FALSE(ReadFilePrefix((root_ / "none").string(), 4, out));
    EXPECT_FALSE(ReadFilePrefix(root_.string(), 4, out));
}

// Every umask call of this test program passes through here, so a test can see what the code
// under test does to the process's umask.
std::atomic<int> g_umaskCalls{0};
std::atomic<int> g_umaskOpened{0};

}  // namespace
}  // namespace kv

extern "C" mode_t umask(mode_t mask) noexcept {
    ++kv::g_umaskCalls;
    if (mask == 0) ++kv::g_umaskOpened;
    return static_cast<mode_t>(::syscall(SYS_umask, mask));
}

namespace kv {
namespace {

// A file the user made private stays private when it is saved again; a new file gets the mode a
// newly created file gets. The process's umask is never opened up, not even for a moment: files
// that other threads create meanwhile keep their restricted mode.
TEST_F(SettingsFolders, AtomicWriteKeepsTheOldModeAndNeverOpensTheUmask) {
    const mode_t previous = ::umask(022);
    const fs::path file = root_ / "setup.psf";
    for (const mode_t mode : {0600, 0640, 0644, 0400}) {
        ASSERT_TRUE(WriteFileAtomically(file.string(), "first"));
        ::chmod(file.c_str(), mode);
        ASSERT_TRUE(WriteFileAtomically(file.string(), "second"));
        struct stat st {};
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, mode) << std::oct << mode;
        EXPECT_EQ(ReadAll(file), "second");
        fs::remove(file);
    }
    ASSERT_TRUE(WriteFileAtomically(file.string(), "new"));
    struct stat created {};
    ASSERT_EQ(::stat(file.c_str(), &created), 0);
    EXPECT_EQ(created.st_mode & 07777, 0644u);

    const int calls = g_umaskCalls.load();
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(WriteFileAtomically((root_ / std::to_string(i)).string(), "x"));
    EXPECT_EQ(g_umaskOpened.load(), 0) << "the umask was set to 0";
    // Read once for the whole program, by the first save above.
    EXPECT_EQ(g_umaskCalls.load() - calls, 0);
    ::umask(previous);
}

// A named pipe (or a device) is no file to read settings or a setup from: it is refused at once,
// without waiting for a writer that never comes.
TEST_F(SettingsFolders, ReadFilePrefixRefusesAPipeWithoutBlocking) {
    const fs::path pipe = root_ / "pipe.psf";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    auto read = std::async(std::launch::async, [&] {
        std::string out;
        return ReadFilePrefix(pipe.string(), 983, out);
    });
    if (read.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        // Let the blocked open go, so the test can end.
        const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        ADD_FAILURE() << "reading the pipe blocks";
        if (writer >= 0) ::close(writer);
    }
    EXPECT_FALSE(read.get());
    std::string out;
    EXPECT_FALSE(ReadFilePrefix("/dev/null", 10, out));
    EXPECT_TRUE(OpenRegularFileForReading(pipe.string()) == nullptr);
    WriteAll(root_ / "plain.wav", "RIFF");
    std::FILE* regular = OpenRegularFileForReading((root_ / "plain.wav").string());
    ASSERT_NE(regular, nullptr);
    EXPECT_EQ(std::fgetc(regular), 'R');
    std::fclose(regular);
}

TEST_F(SettingsFolders, FoldersFollowXdgVariables) {
    EXPECT_EQ(ConfigHome(), (root_ / "config").string());
    EXPECT_EQ(DataHome(), (root_ / "data").string());
    EXPECT_EQ(SettingsKeyFile("Software\\Orvanel\\OrvanelSDK_R"),
              (root_ / "config" / "Orvanel" / "OrvanelSDK_R.ini").string());
    EXPECT_EQ(ProfileFile("Orvanel", "kv210control"),
              (root_ / "config" / "Orvanel" / "kv210control.ini").string());
    EXPECT_EQ(SettingsKeyFile("Software\\..\\x"), "");
    EXPECT_EQ(SettingsKeyFile(""), "");

    setenv("XDG_CONFIG_HOME", "relative/is/ignored", 1);
    setenv("HOME", root_.c_str(), 1);
    EXPECT_EQ(ConfigHome(), (root_ / ".config").string());
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DataHome(), (root_ / ".local/share").string());
}

TEST_F(SettingsFolders, KeyExistsOnlyWhenItsFileDoes) {
    const char* subKey = "Software\\Orvanel\\OrvanelSDK_R";
    RegistryKey missing(HKEY_CURRENT_USER, subKey);
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_FALSE(missing.Set("Save File", "/x.psf"));
    EXPECT_FALSE(missing.Query("Save File").has_value());
    EXPECT_FALSE(fs::exists(root_ / "config" / "Orvanel"));  // opening created nothing

    WriteAll(root_ / "config/Orvanel/OrvanelSDK_R.ini", "Install Directory=/opt/kv\n");
    RegistryKey a(HKEY_CURRENT_USER, subKey);
    RegistryKey b(HKEY_CURRENT_USER, subKey);
    ASSERT_TRUE(a.IsOpen());
    EXPECT_EQ(a.Query("Install Directory"), "/opt/kv");
    // Two open keys on one file: each write merges with what is on disk.
    EXPECT_TRUE(a.Set("Save File", "/a.psf"));
    EXPECT_TRUE(b.Set("Load File", "/b.psf"));
    EXPECT_EQ(a.Query("Save File"), "/a.psf");
    EXPECT_EQ(a.Query("Load File"), "/b.psf");
    EXPECT_EQ(a.Query("Install Directory"), "/opt/kv");

    fs::remove(root_ / "config/Orvanel/OrvanelSDK_R.ini");
    EXPECT_FALSE(a.Set("Save File", "/c.psf"));  // the key has gone: nothing is recreated
    EXPECT_FALSE(fs::exists(root_ / "config/Orvanel/OrvanelSDK_R.ini"));
}

TEST_F(SettingsFolders, ProfileCreatesItsFileOnFirstWrite) {
    EXPECT_EQ(GetProfileString("Settings", "WindowPosition", "none"), "none");
    EXPECT_FALSE(WriteProfileString("Settings", "WindowPosition", "1,2,3,4"));  // no key named yet

    SetProfileKey("Orvanel", "kv210control");
    EXPECT_EQ(GetProfileString("Settings", "WindowPosition", ""), "");
    ASSERT_TRUE(WriteProfileString("Settings", "WindowPosition", "10,20,300,400"));
    EXPECT_EQ(GetProfileString("Settings", "WindowPosition", ""), "10,20,300,400");
    EXPECT_EQ(ReadAll(root_ / "config/Orvanel/kv210control.ini"),
              "[Settings]\nWindowPosition=10,20,300,400\n");
}

}  // namespace
}  // namespace kv
