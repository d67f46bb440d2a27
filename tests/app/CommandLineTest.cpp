// The tool's own switches, and what they change before the start dialog opens.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/CDeviceSetup.h"
#include "app/PathSettings.h"
#include "platform/system/DebugOutput.h"
#include "tests/app/SetupTestEnvironment.h"

namespace kv::test {
namespace {

// Builds argv as the process gets it, with the program name first, so ParseCommandLine reads
// switches from the second entry on. The vector is taken by value, so the insert changes only this
// copy, and args.data() stays valid for the call.
RunOptions Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "kv210control");
    return ParseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, SwitchesAndTheirValues) {
    struct Row {
        std::vector<const char*> args;
        bool simulated;
        int major;  // -1: none
        int minor;
        const char* installFolder;
        const char* error;
    };
    // Each row gives the switches and the expected parse. A row with an error text checks only
    // that text. A good --simulated-firmware sets simulated even without --simulated-device. Both
    // "4" and "4.16" give the same error as a missing version.
    const std::vector<Row> rows = {
        {{}, false, -1, -1, "", ""},
        {{"--simulated-device"}, true, -1, -1, "", ""},
        {{"--simulated-firmware", "4.1"}, true, 4, 1, "", ""},
        {{"--simulated-device", "--simulated-firmware=2.3"}, true, 2, 3, "", ""},
        {{"--simulated-firmware", "4"}, false, -1, -1, "", "--simulated-firmware needs a version such as 4.1"},
        {{"--simulated-firmware", "4.16"}, false, -1, -1, "", "--simulated-firmware needs a version such as 4.1"},
        {{"--simulated-firmware"}, false, -1, -1, "", "--simulated-firmware needs a version such as 4.1"},
        {{"--install-folder", "/opt/kv/share"}, false, -1, -1, "/opt/kv/share", ""},
        {{"--install-folder=/x y/z"}, false, -1, -1, "/x y/z", ""},
        {{"--install-folder"}, false, -1, -1, "", "--install-folder needs a folder"},
        {{"-platform", "offscreen", "--simulated-device"}, true, -1, -1, "", ""},  // Qt's own, left alone
    };
    for (const Row& r : rows) {
        const RunOptions o = Parse(r.args);
        // Labels every failed expectation with the row's switches.
        const std::string what = ::testing::PrintToString(r.args);
        EXPECT_EQ(o.error, r.error) << what;
        // Once parsing fails, the other fields are not compared.
        if (!o.error.empty()) continue;
        EXPECT_EQ(o.simulated, r.simulated) << what;
        // value_or(-1) turns an unset version part into the -1 the rows use for none.
        EXPECT_EQ(o.simulatedFirmwareMajor.value_or(-1), r.major) << what;
        EXPECT_EQ(o.simulatedFirmwareMinor.value_or(-1), r.minor) << what;
        EXPECT_EQ(o.installFolder, r.installFolder) << what;
    }
    // --version and --debug are checked apart from the table, since its rows compare neither flag.
    EXPECT_TRUE(Parse({"--version"}).version);
    EXPECT_TRUE(Parse({"--debug"}).debug);
}

using RunOptionsTest = SetupTestEnvironment;

// A run from a build tree names its own install folder for that run; the user's settings key,
// which an installed tool reads, stays as it was.
TEST_F(RunOptionsTest, TheInstallFolderHoldsForTheRunAndTheKeyStaysAsItWas) {
    const std::string key = "Install Directory=/usr/local/share/kv210control\nData Directory=/home/u/kv\n";
    WriteSettingsKey(key);
    ApplyRunOptions(Parse({"--install-folder", "/work/checkout/build-release/share/kv210control"}));
    CDeviceSetup setup;
    EXPECT_EQ(ThePathSettings().InstallDirectory, "/work/checkout/build-release/share/kv210control");
    EXPECT_EQ(ThePathSettings().DataDirectory, "/home/u/kv");
    // The key file must match what was written: the run's folder is never saved into it.
    EXPECT_EQ(ReadFile(KeyFile()), key);
    // Resets the folder that ApplyRunOptions set, so it does not stay in effect after this test.
    ThePathSettings().RunInstallDirectory.clear();

    ApplyRunOptions(Parse({"--debug"}));
    EXPECT_TRUE(DebugOutputEnabled());
    // Turns debug output back off after --debug turned it on.
    SetDebugOutput(false);
}

}  // namespace
}  // namespace kv::test
