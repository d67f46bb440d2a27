/*
 * Gives every setup test an empty folder of its own under the system temp folder, with
 * XDG_CONFIG_HOME and XDG_DATA_HOME pointed inside it and XDG_RUNTIME_DIR at a new mkdtemp folder.
 * It then resets the program-wide setup record, path settings and device link. TearDown closes the
 * link again and deletes both folders. The file helpers read and write whole files as raw bytes,
 * making parent folders before writing.
 */
#include "tests/app/SetupTestEnvironment.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "app/PathSettings.h"
#include "app/ProgramLink.h"
#include "app/SetupRecord.h"

namespace kv::test {

namespace fs = std::filesystem;

void SetupTestEnvironment::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Unique per run, so the plain and the sanitizer builds may test side by side.
    root_ = fs::temp_directory_path() / (std::string("kv-setup-") + info->test_suite_name() + "-" +
                                         info->name() + "-" + std::to_string(std::random_device{}()));
    fs::remove_all(root_);
    fs::create_directories(root_);
    setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
    char runtime[] = "/tmp/kv-run-XXXXXX";
    ASSERT_NE(::mkdtemp(runtime), nullptr);
    runtime_ = runtime;
    setenv("XDG_RUNTIME_DIR", runtime, 1);
    TheSetup() = SetupRecord{};
    // The defaults are taken after the XDG variables are set, so they follow this test's folders.
    ThePathSettings() = DefaultPathSettings();
    TheProgramLink().CloseDevice();
}

void SetupTestEnvironment::TearDown() {
    TheProgramLink().CloseDevice();
    fs::remove_all(root_);
    if (!runtime_.empty()) fs::remove_all(runtime_);
}

fs::path SetupTestEnvironment::KeyFile() const {
    return root_ / "config" / "Orvanel" / "OrvanelSDK_R.ini";
}

void SetupTestEnvironment::WriteSettingsKey(const std::string& text) { WriteFile(KeyFile(), text); }

std::string SetupTestEnvironment::ReadFile(const fs::path& p) const {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void SetupTestEnvironment::WriteFile(const fs::path& p, const std::string& bytes) const {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

}  // namespace kv::test
