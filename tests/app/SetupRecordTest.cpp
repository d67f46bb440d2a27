// The setup record, the algorithm table behind SetAlgorithm, the firmware data file lookup, the
// path settings and the settings key helper.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/CDeviceSetup.h"
#include "app/CRegHelper.h"
#include "app/PathSettings.h"
#include "app/SetupRecord.h"
#include "platform/system/DebugOutput.h"
#include "tests/app/SetupDeviceRig.h"
#include "tests/app/SetupTestEnvironment.h"

namespace kv {
namespace {

using test::SetupDeviceRig;
using test::SetupTestEnvironment;

TEST(SetupRecord, FreshRecordHoldsTheInitialSetup) {
    const SetupRecord r;
    EXPECT_EQ(r.AlgorithmID, 514);
    EXPECT_EQ(r.NumChannels, 1);
    EXPECT_EQ(r.Bandwidth, 1);
    for (auto s : r.Switches) EXPECT_EQ(s, 1);
    for (auto v : r.Volumes) EXPECT_EQ(v, 12);
    for (auto w : r.MixWeights) EXPECT_EQ(w, 24);
    EXPECT_EQ(r.MicAmpBits, 0x70);
    EXPECT_EQ(r.OutAmpBits, 0);
    EXPECT_EQ(r.MicNRLevel, 9830);
    EXPECT_EQ(r.SpkNRLevel, 9830);
    for (auto l : r.ChannelNRLevel) EXPECT_EQ(l, 9830);
    for (std::size_t b = 0; b < 64; ++b) {
        // The OR of the three weights is zero only when all three are zero.
        EXPECT_EQ(r.AECW1[b] | r.AECW2[b] | r.AECW3[b], 0);
        EXPECT_FLOAT_EQ(r.AECStepSize[b], 0.005615f);
    }
    EXPECT_EQ(r.LECTailLength, 200);
    EXPECT_EQ(r.SpkColorFilterLen, 0);
    EXPECT_EQ(r.MicColorFilterLen, 0);
    EXPECT_EQ(r.FarEndDelay, 0);
    EXPECT_EQ(r.SampleRate, 16000u);
    // AECMemory 6912 is not 514's table value of 4672, so the fresh record is not what
    // SetAlgorithm(514) produces.
    EXPECT_EQ(r.AECMemory, 6912);
    EXPECT_EQ(r.NumAECBands, 32);
    EXPECT_EQ(r.DataFileVersion, 0u);
}

class SetAlgorithmTest : public SetupTestEnvironment {
protected:
    // Values no table row produces, so "unchanged" is visible.
    void MarkRecord() {
        SetupRecord& r = TheSetup();
        r.NumChannels = 99;
        r.SampleRate = 1;
        r.AECMemory = 1234;
        r.DataFileVersion = 77;
    }
};

TEST_F(SetAlgorithmTest, EveryValidIdSetsItsRow) {
    // kKeep marks rows that leave AECMemory as it was, so the marked 1234 must survive them.
    constexpr int kKeep = -1;
    struct Row {
        std::int16_t id;
        int channels;
        std::uint32_t rate;
        int memory;
    } rows[] = {
        {512, 2, 16000, kKeep}, {513, 4, 16000, kKeep}, {514, 1, 16000, 4672},
        {515, 1, 16000, 9792},  {516, 2, 16000, 3392},  {517, 1, 16000, 4480},
        {518, 4, 16000, 6848},  {519, 4, 16000, kKeep}, {520, 2, 32000, kKeep},
        {521, 4, 32000, kKeep}, {522, 1, 32000, kKeep}, {523, 1, 32000, 8192},
        {524, 2, 32000, kKeep}, {525, 4, 32000, kKeep}, {526, 2, 16000, kKeep},
        {527, 2, 32000, kKeep}, {528, 6, 48000, kKeep}, {529, 6, 96000, kKeep},
        {530, 1, 32000, 2752},  {531, 1, 32000, 7296},  {540, 4, 16000, 6848},
    };
    // Each id is tried first without and then with a connected simulated device. The optional ends
    // the device along with its pass.
    for (bool connected : {false, true}) {
        std::optional<SetupDeviceRig> rig;
        if (connected) {
            rig.emplace();
            ASSERT_TRUE(rig->Connect());
        }
        for (const Row& row : rows) {
            MarkRecord();
            CDeviceSetup setup;
            // SetAlgorithm returns true only while a device is connected, yet the record is
            // updated in both passes.
            EXPECT_EQ(setup.SetAlgorithm(row.id), connected) << row.id;
            const SetupRecord& r = TheSetup();
            EXPECT_EQ(r.AlgorithmID, row.id);
            EXPECT_EQ(r.NumChannels, row.channels) << row.id;
            EXPECT_EQ(r.SampleRate, row.rate) << row.id;
            EXPECT_EQ(r.AECMemory, row.memory == kKeep ? 1234 : row.memory) << row.id;
            // DataFileVersion drops from the marked 77 to 0 on every valid id.
            EXPECT_EQ(r.DataFileVersion, 0u) << "no data file is installed";
        }
    }
}

TEST_F(SetAlgorithmTest, InvalidIdIsKeptButChangesNothingElse) {
    for (bool connected : {false, true}) {
        std::optional<SetupDeviceRig> rig;
        if (connected) {
            rig.emplace();
            ASSERT_TRUE(rig->Connect());
        }
        // Ids inside the table's span but without a row, such as 532, 535, 539 and 541, fail just
        // like ids far outside it.
        for (int id : {-32768, -1, 1, 511, 532, 535, 539, 541, 1023, 32767}) {
            MarkRecord();
            CDeviceSetup setup;
            EXPECT_FALSE(setup.SetAlgorithm(static_cast<std::int16_t>(id))) << id;
            const SetupRecord& r = TheSetup();
            // The id itself is stored even though it has no row.
            EXPECT_EQ(r.AlgorithmID, id);
            EXPECT_EQ(r.NumChannels, 99);
            EXPECT_EQ(r.SampleRate, 1u);
            EXPECT_EQ(r.AECMemory, 1234);
            EXPECT_EQ(r.DataFileVersion, 77u);
        }
    }
}

TEST_F(SetAlgorithmTest, ZeroReappliesTheCurrentIdOnlyWithoutDevice) {
    CDeviceSetup setup;
    TheSetup().AlgorithmID = 518;
    MarkRecord();
    // With no device, 0 reapplies the current id's row. MarkRecord leaves AlgorithmID at 518, and
    // 518 gives 4 channels and 6848.
    EXPECT_FALSE(setup.SetAlgorithm(0));
    EXPECT_EQ(TheSetup().AlgorithmID, 518);
    EXPECT_EQ(TheSetup().NumChannels, 4);
    EXPECT_EQ(TheSetup().AECMemory, 6848);

    {
        SetupDeviceRig rig;
        ASSERT_TRUE(rig.Connect());
        // Drops what connecting sent, so Words holds only what SetAlgorithm(0) sends.
        rig.Sent();
        MarkRecord();
        EXPECT_FALSE(setup.SetAlgorithm(0));
        EXPECT_EQ(rig.Words(), std::vector<std::uint16_t>{0x0555});  // asked whether it answers, no more
        EXPECT_EQ(TheSetup().NumChannels, 99);
        EXPECT_EQ(TheSetup().AECMemory, 1234);
        EXPECT_EQ(TheSetup().DataFileVersion, 77u);
    }

    // The current id invalid and no device: nothing but the id is touched.
    TheSetup().AlgorithmID = 533;
    EXPECT_FALSE(setup.SetAlgorithm(0));
    EXPECT_EQ(TheSetup().AlgorithmID, 533);
    EXPECT_EQ(TheSetup().NumChannels, 99);
}

TEST_F(SetAlgorithmTest, FarEndDelayChoosesTheMemoryOf515AndOthersKeepIt) {
    CDeviceSetup setup;
    // For 515, a FarEndDelay above 0 picks 7264, and 0 or less picks 9792.
    for (auto [delay, memory] : {std::pair{-5, 9792}, {0, 9792}, {1, 7264}, {120, 7264}}) {
        TheSetup().FarEndDelay = static_cast<std::int16_t>(delay);
        setup.SetAlgorithm(515);
        EXPECT_EQ(TheSetup().AECMemory, memory) << "delay " << delay;
    }
    setup.SetAlgorithm(514);
    // 520 has no memory value of its own, so the 4672 set by 514 stays.
    setup.SetAlgorithm(520);
    EXPECT_EQ(TheSetup().AECMemory, 4672);
}

TEST_F(SetAlgorithmTest, DataFileVersionComesFromTheBoardsFolder) {
    ThePathSettings().InstallDirectory = (root_ / "install").string();
    // Header: an unused word, then the version (2.034 in the device's units).
    const std::string header("\x01\x00\x00\x00\xF2\x07\x00\x00", 8);
    // Files are named <id>_<board>.dat, inside DATA<board> under the install folder.
    WriteFile(root_ / "install/DATA1/514_1.dat", header + "records");
    WriteFile(root_ / "install/DATA2/514_2.dat", std::string("\0\0\0\0\x10\x27\0\0", 8));
    // Five bytes cannot reach the version at bytes 4 to 7.
    WriteFile(root_ / "install/DATA1/516_1.dat", "short");

    CDeviceSetup setup;
    auto check = [&](std::int16_t id, const char* path, std::uint32_t version) {
        TheSetup().AlgorithmID = id;
        // Preset to 5 so that a reset to 0 shows.
        TheSetup().DataFileVersion = 5;
        // An empty path string means no file is expected, and the result must be empty.
        EXPECT_EQ(setup.GetFirmwareDataFile(), *path ? (root_ / path).string() : "") << id;
        EXPECT_EQ(TheSetup().DataFileVersion, version) << id;
    };
    // No device: the configuration cannot be read and nothing is locked, so board 1.
    check(514, "install/DATA1/514_1.dat", 2034);
    check(518, "", 0);                          // no file installed
    check(516, "", 0);                          // a file too short to hold a version is none
    // SetAlgorithm fills DataFileVersion from the same file.
    setup.SetAlgorithm(514);
    EXPECT_EQ(TheSetup().DataFileVersion, 2034u);
    {
        SetupDeviceRig rig;  // parallel flash
        ASSERT_TRUE(rig.Connect());
        check(514, "install/DATA1/514_1.dat", 2034);
        rig.device->SetBoard(1, 1);  // SPI flash
        // With the board changed, the lookup moves to DATA2 and its version.
        check(514, "install/DATA2/514_2.dat", 10000);
    }
    {
        // A locked unit (jumper fitted, serial number blank): the user cancels the prompt to
        // remove the jumper, and there is no file.
        SetupDeviceRig rig;
        rig.device->outAmpBits = 0x80;
        rig.device->SetSerialNumber(0x00010000);
        ASSERT_TRUE(rig.Connect());
        prompts_.QueueButton(IDCANCEL);
        // Cancelling yields no file and version 0. One box titled Reading Configuration is the
        // only prompt.
        check(514, "", 0);
        ASSERT_EQ(prompts_.Shown().size(), 1u);
        EXPECT_EQ(prompts_.Shown()[0].title, "Reading Configuration");
    }
}

using PathSettingsTest = SetupTestEnvironment;

TEST_F(PathSettingsTest, DefaultsFollowTheUsersDataFolder) {
    // SetUp points XDG_DATA_HOME at root_/data, so the data folder lands there and the last-setup
    // file sits in its Setups folder. The load and save files start equal.
    const PathSettings p = DefaultPathSettings();
    EXPECT_EQ(p.DataDirectory, (root_ / "data/Orvanel/OrvanelSDK-R").string());
    EXPECT_EQ(p.LastSaveFile, (root_ / "data/Orvanel/OrvanelSDK-R/Setups/LastSetup.psf").string());
    EXPECT_EQ(p.LastLoadFile, p.LastSaveFile);
    EXPECT_FALSE(p.InstallDirectory.empty());
}

TEST_F(PathSettingsTest, ConstructorReadsWhatTheKeyHoldsAndWritesNothing) {
    const PathSettings defaults = ThePathSettings();
    { CDeviceSetup noKey; }
    EXPECT_EQ(ThePathSettings().DataDirectory, defaults.DataDirectory);
    // Constructing without a key creates no config folder.
    EXPECT_FALSE(std::filesystem::exists(root_ / "config"));

    const std::string key =
        "Install Directory=/opt/kv\n"
        "Data Directory=/home/u/kvdata\n"
        "Load File=/home/u/my setup.psf\n";
    WriteSettingsKey(key);
    { CDeviceSetup setup; }
    EXPECT_EQ(ThePathSettings().InstallDirectory, "/opt/kv");
    EXPECT_EQ(ThePathSettings().DataDirectory, "/home/u/kvdata");
    // Not stored: the dialogs offer the last-setup file of the data folder the key names.
    EXPECT_EQ(ThePathSettings().LastSaveFile, "/home/u/kvdata/Setups/LastSetup.psf");
    EXPECT_EQ(ThePathSettings().LastLoadFile, "/home/u/my setup.psf");
    // Reading leaves the key's text exactly as it was.
    EXPECT_EQ(ReadFile(KeyFile()), key);
}

using RegHelperTest = SetupTestEnvironment;

TEST_F(RegHelperTest, MissingKeyIsNeverCreatedAndStaysQuiet) {
    CRegHelper key(kSettingsKey, HKEY_CURRENT_USER);
    // The key file does not exist, so opening fails without creating it. Setting and querying then
    // do nothing: the query returns 0, leaves text alone, and nothing is printed.
    EXPECT_FALSE(key.IsOpen());
    std::string text = "unchanged";
    ::testing::internal::CaptureStderr();
    key.SetStringValue("Save File", "/x.psf");
    EXPECT_EQ(key.QueryStringValue("Save File", text), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(text, "unchanged");
    EXPECT_FALSE(std::filesystem::exists(root_ / "config"));
}

// Failures are diagnostics for the developer: printed only when asked for, never on a user's
// first run (whose key lacks the values the tool has not stored yet).
TEST_F(RegHelperTest, ValuesRoundTripAndFailuresAreReportedOnlyWhenAskedFor) {
    // The key exists but lacks Data Directory, so the query fails with 0. The message prints only
    // while KV210CONTROL_DEBUG is set.
    WriteSettingsKey("Install Directory=/opt/kv\n");
    {
        ::unsetenv("KV210CONTROL_DEBUG");
        CRegHelper key(kSettingsKey, HKEY_CURRENT_USER);
        std::string text;
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(key.QueryStringValue("Data Directory", text), 0);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        ::setenv("KV210CONTROL_DEBUG", "1", 1);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(key.QueryStringValue("Data Directory", text), 0);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Unable to query registry\n");
        ::unsetenv("KV210CONTROL_DEBUG");
    }
    // Turned off again at the end so later tests stay quiet.
    SetDebugOutput(true);  // the --debug switch
    CRegHelper key(kSettingsKey, HKEY_CURRENT_USER);
    ASSERT_TRUE(key.IsOpen());
    key.SetStringValue("Playback Device", "USB Audio (KV210)");
    key.SetStringValue("Save File", "/a.psf", true);
    std::string text;
    // A successful query returns 1 and fills text.
    EXPECT_EQ(key.QueryStringValue("Playback Device", text), 1);
    EXPECT_EQ(text, "USB Audio (KV210)");
    EXPECT_EQ(key.QueryStringValue("Save File", text), 1);
    EXPECT_EQ(text, "/a.psf");

    ::testing::internal::CaptureStderr();
    text = "unchanged";
    EXPECT_EQ(key.QueryStringValue("Data Directory", text), 0);
    key.SetStringValue("Huge", std::string(5000, 'x'));
    // The 5000-character value is stored but cannot be queried back, so text stays unchanged.
    EXPECT_EQ(key.QueryStringValue("Huge", text), 0);  // longer than a query can take
    std::filesystem::remove(KeyFile());
    // With the key file removed, setting fails, prints the save message, and does not create the
    // file again.
    key.SetStringValue("Save File", "/b.psf");
    // Two query failures, then one save failure, in the order the calls ran.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Unable to query registry\nUnable to query registry\nUnable to save to registry\n");
    EXPECT_EQ(text, "unchanged");
    EXPECT_FALSE(std::filesystem::exists(KeyFile()));
    SetDebugOutput(false);
}

}  // namespace
}  // namespace kv
