// Setup files: the 983-byte layout, saving and loading through CDeviceSetup, damaged files, and
// what a failed save leaves behind.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>

#include "app/CDeviceSetup.h"
#include "app/PathSettings.h"
#include "app/SetupFileFormat.h"
#include "app/SetupRecord.h"
#include "tests/app/SetupTestEnvironment.h"
#include "tests/support/FileSizeLimit.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using test::SetupTestEnvironment;

// Reads a little-endian 16-bit value, low byte first: bytes 0x66 then 0x26 give 0x2666 = 9830.
// Each byte goes through unsigned char so a byte of 0x80 or more is not sign-extended before the
// shift and OR. at + 1 must lie inside b.
int Le16(const std::string& b, std::size_t at) {
    return static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8;
}

// A record with a different value in every field, so a field out of place shows.
SetupRecord DistinctRecord() {
    // Switches alternate 0 and 1 by index parity. Volumes carry bit 0x80 over their index, so
    // Volumes[7] = 0x87. AECW3 counts down from 0, so AECW3[1] = -1 encodes as 0xFFFF. Step sizes
    // run from 0.001 to 0.064.
    SetupRecord r;
    r.AlgorithmID = 518;
    r.NumChannels = 4;
    r.Bandwidth = 2;
    for (int i = 0; i < 32; ++i) r.Switches[i] = static_cast<std::uint8_t>(i & 1);
    for (int i = 0; i < 8; ++i) r.Volumes[i] = static_cast<std::uint8_t>(0x80 | i);
    r.MicAmpBits = 0x35;
    r.OutAmpBits = 0x60;
    for (int i = 0; i < 8; ++i) r.MixWeights[i] = static_cast<std::uint8_t>(0x40 + i);
    r.MicNRLevel = 0x1111;
    r.SpkNRLevel = 0x2222;
    for (int b = 0; b < 64; ++b) {
        r.AECW1[b] = static_cast<std::int16_t>(0x0100 + b);
        r.AECW2[b] = static_cast<std::int16_t>(0x0200 + b);
        r.AECW3[b] = static_cast<std::int16_t>(-b);
        r.AECStepSize[b] = 0.001f * static_cast<float>(b + 1);
    }
    r.LECTailLength = 0x0333;
    // Only 33 speaker coefficients are in use, yet all 65 entries of both filters are filled. The
    // file holds every entry whatever the length says, as the check of SpkColorFilter[64] at
    // offset 585 shows.
    r.SpkColorFilterLen = 33;
    r.MicColorFilterLen = 65;
    for (int i = 0; i < 65; ++i) {
        r.SpkColorFilter[i] = static_cast<std::int16_t>(0x0400 + i);
        // -0x0500 - 0 appears as 0xFB00 in the file's unsigned 16-bit form.
        r.MicColorFilter[i] = static_cast<std::int16_t>(-0x0500 - i);
    }
    r.ChannelNRLevel = {0x0601, 0x0602, 0x0603, 0x0604};
    r.FarEndDelay = 0x0077;
    return r;
}

// The 63-byte head is the 9-byte marker with its zero byte, then id 514 as 0x02 0x02, one byte
// each for channels and bandwidth, 32 switches of 1, 8 volumes of 12, amplifier bytes 0x70 and 0,
// and 8 mix weights of 24. MicNRLevel follows at 63.
TEST(SetupFileFormat, FreshRecordGivesTheKnownBytes) {
    const std::string b = EncodeSetupFile(SetupRecord{});
    ASSERT_EQ(b.size(), 983u);
    // The length argument keeps the trailing zero byte, which a plain literal would end at.
    std::string head("KV210CFG\0", 9);
    head += "\x02\x02\x01\x01";
    head += std::string(32, '\x01') + std::string(8, '\x0C') + "\x70" + std::string(1, '\0') +
            std::string(8, '\x18');
    EXPECT_EQ(b.substr(0, head.size()), head);
    EXPECT_EQ(Le16(b, 63), 9830);
    EXPECT_EQ(Le16(b, 451), 200);
    float step;
    // memcpy reads the 4 bytes of AECStepSize[0] without aliasing or alignment trouble. The check
    // relies on the file's float bytes matching the host's float layout.
    std::memcpy(&step, b.data() + 727, 4);
    EXPECT_EQ(step, 0.005615f);
}

// From the offsets below, each 64-entry int16 array takes 128 bytes: AECW1 at 67, AECW2 at 195,
// AECW3 at 323. Then come LECTailLength at 451, the two lengths at 453 and 455, the 65-entry
// filters at 457 and 587, ChannelNRLevel at 717, FarEndDelay at 725, and 64 floats from 727 to
// 983.
TEST(SetupFileFormat, EveryFieldSitsAtItsOffset) {
    const SetupRecord r = DistinctRecord();
    const std::string b = EncodeSetupFile(r);
    ASSERT_EQ(b.size(), 983u);
    struct Field {
        const char* name;
        std::size_t offset;
        int value;  // 16-bit little-endian, or one byte when `byte`
        bool byte;
    } fields[] = {
        {"AlgorithmID", 9, 518, false},         {"NumChannels", 11, 4, true},
        {"Bandwidth", 12, 2, true},             {"Switches[1]", 14, 1, true},
        {"Switches[31]", 44, 1, true},          {"Volumes[0]", 45, 0x80, true},
        {"Volumes[7]", 52, 0x87, true},         {"MicAmpBits", 53, 0x35, true},
        {"OutAmpBits", 54, 0x60, true},         {"MixWeights[0]", 55, 0x40, true},
        {"MixWeights[7]", 62, 0x47, true},      {"MicNRLevel", 63, 0x1111, false},
        {"SpkNRLevel", 65, 0x2222, false},      {"AECW1[0]", 67, 0x0100, false},
        {"AECW1[63]", 193, 0x013F, false},      {"AECW2[0]", 195, 0x0200, false},
        {"AECW3[1]", 325, 0xFFFF, false},       {"LECTailLength", 451, 0x0333, false},
        {"SpkColorFilterLen", 453, 33, false},  {"MicColorFilterLen", 455, 65, false},
        {"SpkColorFilter[0]", 457, 0x0400, false}, {"SpkColorFilter[64]", 585, 0x0440, false},
        {"MicColorFilter[0]", 587, 0xFB00, false}, {"ChannelNRLevel[0]", 717, 0x0601, false},
        {"ChannelNRLevel[3]", 723, 0x0604, false}, {"FarEndDelay", 725, 0x0077, false},
    };
    for (const Field& f : fields) {
        // Byte fields go through unsigned char so that 0x80 and above compare as the positive
        // values in the table.
        const int got = f.byte ? static_cast<unsigned char>(b[f.offset]) : Le16(b, f.offset);
        EXPECT_EQ(got, f.value) << f.name << " at " << f.offset;
    }
    float first;
    float last;
    std::memcpy(&first, b.data() + 727, 4);
    std::memcpy(&last, b.data() + 979, 4);
    EXPECT_EQ(first, r.AECStepSize[0]);
    EXPECT_EQ(last, r.AECStepSize[63]);
}

class SetupFileTest : public SetupTestEnvironment {
protected:
    // The file an empty path saves to and loads from. It lies under the data folder that SetUp
    // points XDG_DATA_HOME at.
    std::string AutoFile() const { return (root_ / "data/Orvanel/OrvanelSDK-R/Setups/LastSetup.psf").string(); }
};

TEST_F(SetupFileTest, SaveThenLoadGivesTheRecordBack) {
    CDeviceSetup setup;
    TheSetup() = DistinctRecord();
    const SetupRecord saved = TheSetup();
    // A fresh machine: neither the data folder nor "Setups" exists yet.
    ASSERT_TRUE(setup.SaveSetupFile(""));
    ASSERT_EQ(fs::file_size(AutoFile()), 983u);

    TheSetup() = SetupRecord{};
    // Result 1 is a successful load of the automatic file. Every field must come back equal except
    // AECMemory, which the load recomputes.
    EXPECT_EQ(setup.LoadSetupFile("", false), 1);
    SetupRecord expected = saved;
    expected.AECMemory = 6848;  // follows the loaded algorithm (518)
    EXPECT_EQ(TheSetup(), expected);
    EXPECT_TRUE(prompts_.Shown().empty());
}

TEST_F(SetupFileTest, LoadedAlgorithmDecidesChannelsRateAndMemory) {
    CDeviceSetup setup;
    TheSetup().AlgorithmID = 528;
    TheSetup().NumChannels = 1;  // a file may disagree with its own algorithm
    ASSERT_TRUE(setup.SaveSetupFile(""));
    TheSetup() = SetupRecord{};
    EXPECT_EQ(setup.LoadSetupFile("", false), 1);
    // The file's NumChannels of 1 is overridden: channel count and rate come from 528's row,
    // giving 6 and 48000.
    EXPECT_EQ(TheSetup().NumChannels, 6);
    EXPECT_EQ(TheSetup().SampleRate, 48000u);
    EXPECT_EQ(TheSetup().AECMemory, 6912);  // 528 keeps the memory it had
}

TEST_F(SetupFileTest, EmptyPathNeverTouchesTheSettings) {
    const std::string key = "Install Directory=/opt/kv\nSave File=/s.psf\nLoad File=/l.psf\n";
    WriteSettingsKey(key);
    CDeviceSetup setup;
    const PathSettings before = ThePathSettings();
    ASSERT_TRUE(setup.SaveSetupFile(""));
    EXPECT_EQ(setup.LoadSetupFile("", false), 1);
    EXPECT_EQ(ThePathSettings().LastSaveFile, before.LastSaveFile);
    EXPECT_EQ(ThePathSettings().LastLoadFile, before.LastLoadFile);
    // The key file is compared byte for byte, so rewriting it with the same values in another
    // order would also fail.
    EXPECT_EQ(ReadFile(KeyFile()), key);
}

TEST_F(SetupFileTest, ChosenPathsAreRememberedInMemoryAndInTheKey) {
    WriteSettingsKey("Install Directory=/opt/kv\n");
    CDeviceSetup setup;
    const std::string chosen = (root_ / "my setup.psf").string();
    ASSERT_TRUE(setup.SaveSetupFile(chosen));
    EXPECT_EQ(ThePathSettings().LastSaveFile, chosen);
    EXPECT_EQ(setup.LoadSetupFile(chosen, false), 1);
    EXPECT_EQ(ThePathSettings().LastLoadFile, chosen);

    // A file that cannot be opened is still the one the user chose: remembered, result 3, no box.
    const std::string gone = (root_ / "gone.psf").string();
    EXPECT_EQ(setup.LoadSetupFile(gone, false), 3);
    EXPECT_EQ(ThePathSettings().LastLoadFile, gone);
    EXPECT_TRUE(prompts_.Shown().empty());

    CDeviceSetup reader;
    EXPECT_EQ(ThePathSettings().LastSaveFile, chosen);
    // The second CDeviceSetup reads the key back. The two new values follow the one already there,
    // save before load.
    EXPECT_EQ(ReadFile(KeyFile()), "Install Directory=/opt/kv\nSave File=" + chosen +
                                       "\nLoad File=" + gone + "\n");
}

TEST_F(SetupFileTest, WrongMarkerIsRefusedWithTheBox) {
    CDeviceSetup setup;
    const std::string good = EncodeSetupFile(DistinctRecord());
    std::string ninth = good;
    ninth[8] = ' ';
    std::string letter = good;
    letter[7] = 'X';
    // The five cases are: the zero ninth byte replaced, a marker letter changed, the first 8 bytes
    // only, nothing at all, and the 8 marker letters as a literal, which again lack the zero byte.
    const std::string cases[] = {ninth, letter, good.substr(0, 8), "", "KV210CFG"};
    const std::string path = (root_ / "bad.psf").string();
    for (const std::string& bytes : cases) {
        WriteFile(path, bytes);
        // One IDOK answers the box that each refused file shows.
        prompts_.QueueButton(IDOK);
        EXPECT_EQ(setup.LoadSetupFile(path, false), 3) << bytes.size() << " bytes";
        EXPECT_EQ(TheSetup(), SetupRecord{});
    }
    // Five boxes, one per case; only the first is checked for its words.
    ASSERT_EQ(prompts_.Shown().size(), 5u);
    const auto& box = prompts_.Shown().front();
    EXPECT_EQ(box.text, "This file is not an Orvanel SDK configuration file!   ");
    EXPECT_EQ(box.title, "OrvanelSDK Load Configuration");
    EXPECT_EQ(box.style, MB_OK | MB_ICONEXCLAMATION);

    // A folder is not a file either: silent, like a file that cannot be opened.
    EXPECT_EQ(setup.LoadSetupFile(root_.string(), false), 3);
    EXPECT_EQ(prompts_.Shown().size(), 5u);
}

TEST_F(SetupFileTest, OtherAlgorithmIsRefusedOnlyWhenAsked) {
    CDeviceSetup setup;
    const std::string path = (root_ / "518.psf").string();
    WriteFile(path, EncodeSetupFile(DistinctRecord()));

    // With the check asked for, a file of 518 loaded while the current algorithm is 514 gives 2
    // and leaves the record as it was.
    EXPECT_EQ(setup.LoadSetupFile(path, true), 2);
    EXPECT_EQ(TheSetup(), SetupRecord{});  // colour filters and all

    TheSetup().AlgorithmID = 518;
    // Once the current algorithm is 518, the same file loads.
    EXPECT_EQ(setup.LoadSetupFile(path, true), 1);
    EXPECT_EQ(TheSetup().MicColorFilter, DistinctRecord().MicColorFilter);

    TheSetup() = SetupRecord{};
    // Without the check, any algorithm loads and becomes the current one, with no box.
    EXPECT_EQ(setup.LoadSetupFile(path, false), 1);
    EXPECT_EQ(TheSetup().AlgorithmID, 518);
    EXPECT_TRUE(prompts_.Shown().empty());
}

TEST_F(SetupFileTest, ShortFileLoadsWholeFieldsOnly) {
    CDeviceSetup setup;
    const std::string full = EncodeSetupFile(DistinctRecord());
    const std::string path = (root_ / "short.psf").string();

    // Ends right after OutAmpBits.
    WriteFile(path, full.substr(0, 55));
    // 55 bytes cover offsets 0 to 54, so MixWeights at 55 and everything after it keep their fresh
    // values.
    EXPECT_EQ(setup.LoadSetupFile(path, false), 1);
    SetupRecord expected;
    const SetupRecord d = DistinctRecord();
    expected.AlgorithmID = d.AlgorithmID;
    expected.Bandwidth = d.Bandwidth;
    expected.Switches = d.Switches;
    expected.Volumes = d.Volumes;
    expected.MicAmpBits = d.MicAmpBits;
    expected.OutAmpBits = d.OutAmpBits;
    expected.NumChannels = 4;    // from the algorithm
    expected.AECMemory = 6848;   // from the algorithm
    EXPECT_EQ(TheSetup(), expected);

    // Ends half-way through AECW2: AECW1 is read, AECW2 and every later field are not.
    TheSetup() = SetupRecord{};
    // 195 + 64 bytes reach only 32 of AECW2's 64 entries, and a partly covered array is not read
    // at all.
    WriteFile(path, full.substr(0, 195 + 64));
    EXPECT_EQ(setup.LoadSetupFile(path, false), 1);
    EXPECT_EQ(TheSetup().AECW1, d.AECW1);
    EXPECT_EQ(TheSetup().AECW2, SetupRecord{}.AECW2);
    EXPECT_EQ(TheSetup().LECTailLength, 200);

    // Ends inside the first byte pair of the id: the id stays as it was.
    TheSetup() = SetupRecord{};
    WriteFile(path, full.substr(0, 10));
    // With only one byte of the id present, the check still gives 1 and the id keeps the fresh
    // 514.
    EXPECT_EQ(setup.LoadSetupFile(path, true), 1);
    EXPECT_EQ(TheSetup().AlgorithmID, 514);
    EXPECT_TRUE(prompts_.Shown().empty());
}

TEST_F(SetupFileTest, HostileLengthsAndStepsAreTamed) {
    CDeviceSetup setup;
    const std::string path = (root_ / "hostile.psf").string();
    struct Case {
        std::int16_t spk;
        std::int16_t mic;
        std::int16_t spkLoaded;
        std::int16_t micLoaded;
    } cases[] = {{-1, 66, 0, 65}, {-32768, 32767, 0, 65}, {0, 65, 0, 65}, {12, 64, 12, 64}};
    // Lengths outside 0 to 65 are clamped: -1 and -32768 load as 0, and 66 and 32767 load as 65.
    // The lengths 0, 65, 12 and 64 load unchanged.
    for (const Case& c : cases) {
        SetupRecord r;
        r.SpkColorFilterLen = c.spk;
        r.MicColorFilterLen = c.mic;
        r.AECStepSize[0] = std::numeric_limits<float>::quiet_NaN();
        r.AECStepSize[1] = std::numeric_limits<float>::infinity();
        r.AECStepSize[2] = -std::numeric_limits<float>::infinity();
        r.AECStepSize[3] = 0.25f;
        WriteFile(path, EncodeSetupFile(r));
        TheSetup() = SetupRecord{};
        // Step 1 starts at 0.5 rather than the default, so the check below shows that +inf leaves
        // the earlier value in place. Steps 0 and 2 start at the default, so they show only that
        // NaN and -inf are not taken.
        TheSetup().AECStepSize[1] = 0.5f;
        EXPECT_EQ(setup.LoadSetupFile(path, false), 1);
        EXPECT_EQ(TheSetup().SpkColorFilterLen, c.spkLoaded);
        EXPECT_EQ(TheSetup().MicColorFilterLen, c.micLoaded);
        EXPECT_EQ(TheSetup().AECStepSize[0], 0.005615f);
        EXPECT_EQ(TheSetup().AECStepSize[1], 0.5f);
        EXPECT_EQ(TheSetup().AECStepSize[2], 0.005615f);
        // A finite step of 0.25 is taken as written.
        EXPECT_EQ(TheSetup().AECStepSize[3], 0.25f);
    }
}

TEST_F(SetupFileTest, FailedSaveKeepsTheOldFile) {
    CDeviceSetup setup;
    const std::string path = (root_ / "kept.psf").string();
    TheSetup() = DistinctRecord();
    ASSERT_TRUE(setup.SaveSetupFile(path));
    const std::string before = ReadFile(path);

    TheSetup() = SetupRecord{};
    {
        test::FileSizeLimit limit(500);  // the disk fills half-way through the file
        // Under the limit, both the chosen path and the automatic path fail.
        EXPECT_FALSE(setup.SaveSetupFile(path));
        EXPECT_FALSE(setup.SaveSetupFile(""));
    }
    // The old file is still whole, and no half-written automatic file was left behind.
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_FALSE(fs::exists(AutoFile()));
    // A chosen path whose folder does not exist fails rather than having the folder made.
    EXPECT_FALSE(setup.SaveSetupFile((root_ / "no such folder" / "x.psf").string()));
    EXPECT_TRUE(prompts_.Shown().empty());  // the caller decides what to tell the user
}

}  // namespace
}  // namespace kv
