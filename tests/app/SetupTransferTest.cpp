// Setup transfer against the simulated device: the whole road there and back, protocol levels
// below and above 13, the switch forms, the echo-canceller tables, the restart sequence, the
// boxes of reading and updating, and storing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "app/CDeviceSetup.h"
#include "app/SetupRecord.h"
#include "tests/app/SetupDeviceRig.h"
#include "tests/app/SetupTestEnvironment.h"

namespace kv {
namespace {

using test::SetupDeviceRig;
using test::SetupTestEnvironment;
using Bytes = std::vector<uint8_t>;

// Sends a value through the device's float form, exponent and mantissa bytes, and back. Expected
// step sizes then match what a device returns rather than the exact value written.
float OverTheWire(float x) {
    int8_t e = 0;
    int8_t m = 0;
    CHIDProtocol::EncodeFloat(x, &e, &m);
    return CHIDProtocol::DecodeFloat(m, e);
}

bool Contains(const std::vector<uint16_t>& words, uint16_t w) {
    return std::find(words.begin(), words.end(), w) != words.end();
}

std::vector<uint16_t> Repeated(uint16_t value, size_t n) { return std::vector<uint16_t>(n, value); }

// Level 13 and version 2.3 unless a test asks otherwise.
FirmwareProfile Running(uint16_t algorithm, int level = 13, int major = 2, int minor = 3) {
    return FirmwareProfile{algorithm, major, minor, level, true};
}

// Whether any of the sent reports changes the device's setup (connecting and identifying do not).
bool WroteSetup(const std::vector<Bytes>& sent) {
    // Every report needs at least two bytes. F0 requests count as writes with sub-command 00
    // (mixer input volume), 0A, 0C or 0E. Other reports are read as a 16-bit word, and count as
    // writes with high nibble 5 (volumes such as 0x5314), high byte 0x84 or 0x86 (switch words) or
    // 0x24 to 0x27, or when the word is 0x02AA or the hot restart.
    for (const Bytes& b : sent) {
        if (b[0] == 0xF0) {
            if (b[1] == 0x00 || b[1] == 0x0A || b[1] == 0x0C || b[1] == 0x0E) return true;
            continue;
        }
        const int high = b[0];
        if ((high >> 4) == 0x5 || high == 0x84 || high == 0x86 || (high >= 0x24 && high <= 0x27)) return true;
        if ((high << 8 | b[1]) == 0x02AA || (high << 8 | b[1]) == CMD_HOT_RESTART) return true;
    }
    return false;
}

class SetupTransferTest : public SetupTestEnvironment {
protected:
    // A mixer setup (518) in which every band holds the same tables, as a device gives them back.
    static SetupRecord MixerSetup() {
        // Only the first 32 bands are filled, because the device holds 32. Higher bands keep their
        // fresh values and so still compare equal after loading.
        SetupRecord r;
        r.AlgorithmID = 518;
        r.NumChannels = 4;
        r.Switches[0] = 0;
        r.Switches[7] = 0;
        r.Switches[30] = 0;
        r.Switches[21] = 0;  // AGC active: 14 on, 21 off, 28 on
        r.Volumes = {0, 3, 0x86, 12, 24, 0x98, 7, 1};
        r.MicAmpBits = 0x35;
        r.OutAmpBits = 0x42;
        r.MixWeights = {10, 0x80 | 20, 30, 0x80 | 127, 24, 24, 24, 24};
        r.MicNRLevel = 12000;
        r.SpkNRLevel = 5000;
        for (int b = 0; b < 32; ++b) {  // the device's 32 bands
            r.AECW1[b] = 100;
            r.AECW2[b] = 60;
            r.AECW3[b] = 50;
            r.AECStepSize[b] = 0.01f;
        }
        r.LECTailLength = 256;
        r.SpkColorFilterLen = 5;
        r.MicColorFilterLen = 3;
        for (int i = 0; i < 65; ++i) {
            r.SpkColorFilter[i] = static_cast<int16_t>(i < 5 ? 1000 * (i + 1) : 0);
            r.MicColorFilter[i] = static_cast<int16_t>(i < 3 ? -7 * (i + 1) : 0);
        }
        return r;
    }
};

TEST_F(SetupTransferTest, SetupWrittenStoredResetAndReadBackComesBackEqual) {
    SetupDeviceRig rig(Running(518));
    // The device reports 6848 in parameter 3, 1, and the loaded AECMemory must show it.
    rig.device->SetParameterValues(3, 1, {6848});
    TheSetup() = MixerSetup();
    const SetupRecord written = TheSetup();

    CDeviceSetup setup;
    ASSERT_TRUE(setup.UpdateDevice());
    ASSERT_TRUE(setup.StoreSetupInDevice());
    rig.device->PowerCycle();

    TheSetup() = SetupRecord{};
    ASSERT_TRUE(setup.LoadSetupFromDevice());

    SetupRecord expected = written;
    // These are the fields the device decides: AECMemory from parameter 3, 1, the 32 bands it has,
    // step sizes after the wire form, and no data file installed.
    expected.AECMemory = 6848;
    expected.NumAECBands = 32;
    const float step = OverTheWire(0.01f);
    for (int b = 0; b < 32; ++b) expected.AECStepSize[b] = step;
    expected.DataFileVersion = 0;
    EXPECT_EQ(TheSetup(), expected);
    EXPECT_TRUE(prompts_.Shown().empty());
    // One resume means the update ran the restart sequence once.
    EXPECT_EQ(rig.device->resumes, 1);
}

TEST_F(SetupTransferTest, LevelBelow13UsesSwitchWordsAndNoParameterPages) {
    SetupDeviceRig rig(Running(514, 12));
    rig.device->SetSwitch(2, false);
    rig.device->SetSwitch(14, false);
    CDeviceSetup setup;
    ASSERT_TRUE(setup.LoadSetupFromDevice());
    // At level 12 no F0 request in 0x0A to 0x0F is sent. Switches are read one word each as 0x8000
    // + n, and volumes as words matching 0x6n00.
    std::vector<uint16_t> switchReads;
    std::vector<uint16_t> volumeReads;
    for (const Bytes& s : rig.Sent()) {
        if (s[0] == 0xF0) {
            EXPECT_TRUE(s[1] < 0x0A || s[1] > 0x0F) << "parameter or switch request at level 12";
            continue;
        }
        const auto w = static_cast<uint16_t>(s[0] << 8 | s[1]);
        if ((w & 0xFF00) == 0x8000) switchReads.push_back(w);
        if ((w & 0xF0FF) == 0x6000) volumeReads.push_back(w);
    }
    std::vector<uint16_t> expected;
    for (int n = 0; n < 32; ++n) expected.push_back(static_cast<uint16_t>(0x8000 + n));
    EXPECT_EQ(switchReads, expected);
    EXPECT_EQ(volumeReads.size(), 8u);
    EXPECT_EQ(TheSetup().Switches[2], 0);
    EXPECT_EQ(TheSetup().Switches[14], 0);  // no gain-control conversion below 13
    EXPECT_EQ(TheSetup().Switches[21], 1);

    TheSetup().Switches[5] = 0;
    ASSERT_TRUE(setup.UpdateDevice());
    std::vector<uint16_t> switchWords;
    for (const Bytes& s : rig.Sent()) {
        ASSERT_NE(s[0], 0xF0) << "no F0 request when updating at level 12";
        const auto w = static_cast<uint16_t>(s[0] << 8 | s[1]);
        EXPECT_NE(w, 0xB142);
        // Mask 0xFD00 lets both 0x84xx (on) and 0x86xx (off) through.
        if ((w & 0xFD00) == 0x8400) switchWords.push_back(w);
    }
    ASSERT_EQ(switchWords.size(), 32u);
    for (int n = 0; n < 32; ++n) {
        const bool on = n != 2 && n != 5 && n != 14;
        // Switch 5 was turned off in the record, joining 2 and 14, which were read off from the
        // device.
        EXPECT_EQ(switchWords[n], (on ? 0x8400 : 0x8600) + n) << n;
    }
    EXPECT_FALSE(rig.device->SwitchOn(5));
}

TEST_F(SetupTransferTest, GainControlSwitchesChangeFormBothWays) {
    SetupDeviceRig rig;  // every block on, 14, 21 and 28 included: no gain control, AGC chosen
    CDeviceSetup setup;
    // Loading converts the device's all-on 14, 21 and 28 into the record's form: 14 off, 21 on, 28
    // off.
    ASSERT_TRUE(setup.LoadSetupFromDevice());
    EXPECT_EQ(TheSetup().Switches[14], 0);
    EXPECT_EQ(TheSetup().Switches[21], 1);
    EXPECT_EQ(TheSetup().Switches[28], 0);

    // Drops the reports sent while loading.
    rig.Sent();
    ASSERT_TRUE(setup.UpdateDevice());
    Bytes offRequest;
    Bytes onRequest;
    for (const Bytes& s : rig.Sent()) {
        // The two 8-byte F0 0A requests are told apart by byte 2: 0x80 marks the off mask,
        // anything else the on mask.
        if (s.size() == 8 && s[1] == 0x0A) (s[2] == 0x80 ? offRequest : onRequest) = s;
    }
    // Switches 14, 21 and 28 are on again, in bytes 6 (14), 5 (21) and 4 (28).
    EXPECT_EQ(onRequest, (Bytes{0xF0, 0x0A, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(offRequest, (Bytes{0xF0, 0x0A, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00}));
    // The record keeps the device's form.
    EXPECT_EQ(TheSetup().Switches[14], 1);
    EXPECT_EQ(TheSetup().Switches[21], 1);
    EXPECT_EQ(TheSetup().Switches[28], 1);
}

TEST_F(SetupTransferTest, SectionLengthsAreCappedAndSentWithTheirInverses) {
    SetupDeviceRig rig;
    TheSetup().AECW1.fill(150);
    TheSetup().AECW2.fill(50);
    TheSetup().AECW3.fill(40);
    CDeviceSetup setup;
    ASSERT_TRUE(setup.UpdateDevice());
    // AECW1 is capped at 126. The other pages fit 32768 divided by each length and truncated:
    // 32768 / 126 = 260, 32768 / 50 = 655, 32768 / 40 = 819. Each page gets one value per band, 32
    // here.
    EXPECT_EQ(rig.device->ParameterValues(3, 2), Repeated(126, 32));
    EXPECT_EQ(rig.device->ParameterValues(3, 3), Repeated(260, 32));
    EXPECT_EQ(rig.device->ParameterValues(3, 5), Repeated(655, 32));
    EXPECT_EQ(rig.device->ParameterValues(3, 7), Repeated(819, 32));
    // The record takes the capped value back for the 32 bands sent.
    for (int b = 0; b < 32; ++b) EXPECT_EQ(TheSetup().AECW1[b], 126);
    EXPECT_EQ(TheSetup().AECW1[32], 150);  // bands the device does not have are not touched
}

TEST_F(SetupTransferTest, BandCountOutsideOneTo64) {
    {
        SetupDeviceRig rig;
        // A band count of 70 is capped at 64 on loading, with a box, and the record keeps 64.
        rig.device->SetParameterValues(3, 0, {70});
        CDeviceSetup setup;
        prompts_.QueueButton(IDOK);
        ASSERT_TRUE(setup.LoadSetupFromDevice());
        EXPECT_EQ(TheSetup().NumAECBands, 64);
        ASSERT_EQ(prompts_.Shown().size(), 1u);
        EXPECT_EQ(prompts_.Shown()[0].text, "Loading NumAECBands from device failed, value - 70");
        EXPECT_EQ(prompts_.Shown()[0].title, "Load setup from device");
        EXPECT_EQ(prompts_.Shown()[0].style, MB_OK | MB_ICONEXCLAMATION);

        // Updating caps it as well, silently, and writes 64 bands.
        ASSERT_TRUE(setup.UpdateDevice());
        EXPECT_EQ(TheSetup().NumAECBands, 64);
        EXPECT_EQ(rig.device->ParameterValues(3, 2).size(), 64u);
        EXPECT_EQ(prompts_.Shown().size(), 1u);
    }
    prompts_.ClearShown();
    {
        SetupDeviceRig rig;
        // A count of 0 cannot be used: the update fails with a box, and the 0x02AA word is never
        // sent.
        rig.device->SetParameterValues(3, 0, {0});
        CDeviceSetup setup;
        prompts_.QueueButton(IDOK);
        EXPECT_FALSE(setup.UpdateDevice());
        ASSERT_EQ(prompts_.Shown().size(), 1u);
        EXPECT_EQ(prompts_.Shown()[0].text, "Failed to read the number of AEC bands.");
        EXPECT_EQ(prompts_.Shown()[0].title, "Update Device");
        EXPECT_FALSE(Contains(rig.Words(), 0x02AA));
    }
}

TEST_F(SetupTransferTest, FarEndDelayConstantFollowsTheDelay) {
    // For 515, a delay of 0 or less gives 31785 and 120 gives 32735. The delay itself goes to
    // parameter 0, 13 as a 16-bit word, so -3 becomes 65533.
    for (auto [delay, constant] : {std::pair<int16_t, uint16_t>{0, 31785}, {120, 32735}, {-3, 31785}}) {
        SetupDeviceRig rig(Running(515));
        TheSetup().AlgorithmID = 515;
        TheSetup().FarEndDelay = delay;
        CDeviceSetup setup;
        ASSERT_TRUE(setup.UpdateDevice());
        EXPECT_EQ(rig.device->ParameterValues(3, 14), std::vector<uint16_t>{constant}) << delay;
        EXPECT_EQ(rig.device->ParameterValues(0, 13), std::vector<uint16_t>{static_cast<uint16_t>(delay)});
    }
}

TEST_F(SetupTransferTest, RestartSequenceFailures) {
    struct Case {
        uint16_t failing;
        const char* box;
        bool result;
        bool resumeSent;
    } cases[] = {
        {CMD_HOT_RESTART, "Failed to do hot restart.", false, false},
        {CMD_QUERY_MODE, "Failed to answer to Query Mode.", false, false},  // after the restart
        {CMD_RESUME, "Failed to resume after hot restart.", false, true},
        {0, "Failed to allocate memory for the AEC filters.", true, false},  // 0x696 answer
    };
    for (const Case& c : cases) {
        prompts_.ClearShown();
        SetupDeviceRig rig;
        // Each case breaks one step: the hot restart word, the Query Mode answer after the
        // restart, the resume word, or Query Mode answering 0x0696. That last one shows a box but
        // lets the update succeed.
        if (c.failing == CMD_QUERY_MODE) {
            rig.device->SetQueryModeFailsAfterRestart(true);
        } else if (c.failing != 0) {
            rig.device->FailWord(c.failing);
        } else {
            rig.device->SetQueryModeAnswer(0x0696);
        }
        // Volumes[3] = 20 = 0x14 gives the volume word 0x5314 checked below.
        TheSetup().Volumes[3] = 20;
        CDeviceSetup setup;
        prompts_.QueueButton(IDOK);
        EXPECT_EQ(setup.UpdateDevice(), c.result) << c.box;
        ASSERT_EQ(prompts_.Shown().size(), 1u) << c.box;
        EXPECT_EQ(prompts_.Shown()[0].text, c.box);
        EXPECT_EQ(prompts_.Shown()[0].title, "Update Device");
        EXPECT_EQ(prompts_.Shown()[0].style, MB_OK | MB_ICONEXCLAMATION);
        const auto words = rig.Words();
        // The resume goes out only when both the restart and Query Mode succeeded.
        EXPECT_EQ(Contains(words, CMD_RESUME), c.resumeSent) << c.box;
        // Volumes and amplifier bits are written only when the sequence went on.
        EXPECT_EQ(Contains(words, 0x5314), c.result) << c.box;
        EXPECT_EQ(Contains(words, 0x2570), c.result) << c.box;
    }
}

// A unit that leaves part-way through the writes did not get the record: the update says so. A
// word the unit only refuses is not looked at, as before.
TEST_F(SetupTransferTest, AUnitThatLeavesPartWayFailsTheUpdate) {
    const struct Case {
        const char* name;
        uint8_t high;  // the unit leaves at the first word with this high byte
        uint16_t refused;
        bool result;
    } cases[] = {
        {"leaves at the volumes", 0x50, 0, false},
        {"leaves at the last amplifier word", 0x26, 0, false},
        {"refuses one volume", 0, 0x5314, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetupDeviceRig rig;
        TheSetup().Volumes[3] = 20;
        if (c.refused != 0) rig.device->FailWord(c.refused);
        // The observer compares byte 1 of each report with the case's high byte and unplugs the
        // unit there, part-way through the writes.
        rig.device->SetReportObserver([&](std::span<const uint8_t> r) {
            if (c.high != 0 && r.size() > 2 && r[1] == c.high) rig.device->Unplug();
        });
        CDeviceSetup setup;
        // Leaving fails the update, but one refused volume word does not. No box is shown either
        // way.
        EXPECT_EQ(setup.UpdateDevice(), c.result);
        // The observer captures rig and c by reference, so it is removed before they go out of
        // scope.
        rig.device->SetReportObserver(nullptr);
        EXPECT_TRUE(prompts_.Shown().empty());
    }
}

// Whether another algorithm is then programmed is the programming tests' part.
TEST_F(SetupTransferTest, SlowBoardRefusesBigAlgorithmsWithoutProgramming) {
    SetupDeviceRig rig;  // runs 514 at 108 MHz
    TheSetup().AlgorithmID = 513;
    CDeviceSetup setup;
    EXPECT_FALSE(setup.UpdateDevice());
    // No setup report goes out, and neither 0xB5FF nor 0xB5FE is sent.
    EXPECT_FALSE(WroteSetup(rig.Sent()));
    EXPECT_EQ(rig.device->CountWord(0xB5FF) + rig.device->CountWord(0xB5FE), 0);
    EXPECT_TRUE(prompts_.Shown().empty());
}

TEST_F(SetupTransferTest, ColourFilterBoxes) {
    struct Case {
        const char* name;
        uint8_t param;             // 3 microphone, 0 speaker
        bool tooLong;              // 70 coefficients, else an error code from the device
        std::vector<std::string> boxes;
    } cases[] = {
        {"mic too long", 3, true,
         {"Loading Microphone color filter from device failed, Error Code - -7",
          "Loading MicColorFilterLen from device failed, value - 70"}},
        {"mic error", 3, false, {"Loading Microphone color filter from device failed, Error Code - -3"}},
        {"speaker too long", 0, true,
         {"Loading Speaker color filter from device failed, Error Code - -7",
          "Loading SpkColorFilterLen from device failed, value - 70"}},
        {"speaker error", 0, false, {"Loading Speaker color filter from device failed, Error Code - -3"}},
    };
    for (const Case& c : cases) {
        prompts_.ClearShown();
        TheSetup() = SetupRecord{};
        TheSetup().MicColorFilterLen = 2;
        TheSetup().MicColorFilter[0] = 11;
        TheSetup().SpkColorFilterLen = 4;
        TheSetup().SpkColorFilter[0] = 22;
        SetupDeviceRig rig;
        if (c.tooLong) {
            // 70 coefficients are more than the 65 a filter holds. The other filter reads as
            // empty.
            rig.device->SetParameterValues(1, c.param, std::vector<uint16_t>(70, 5));
        } else {
            rig.device->SetParameterError(1, c.param, 254);
        }
        CDeviceSetup setup;
        for (size_t i = 0; i < c.boxes.size(); ++i) prompts_.QueueButton(IDOK);
        EXPECT_TRUE(setup.LoadSetupFromDevice()) << c.name;  // reading goes on
        ASSERT_EQ(prompts_.Shown().size(), c.boxes.size()) << c.name;
        for (size_t i = 0; i < c.boxes.size(); ++i) {
            EXPECT_EQ(prompts_.Shown()[i].text, c.boxes[i]);
            EXPECT_EQ(prompts_.Shown()[i].title, "Load setup from device");
        }
        // The failed filter stays as the record had it; the other one is read (empty here).
        const bool mic = c.param == 3;
        EXPECT_EQ(TheSetup().MicColorFilterLen, mic ? 2 : 0) << c.name;
        EXPECT_EQ(TheSetup().SpkColorFilterLen, mic ? 0 : 4) << c.name;
        // Coefficient 0 of each filter keeps its earlier value, even for the filter whose length
        // read as 0.
        EXPECT_EQ(TheSetup().MicColorFilter[0], 11);
        EXPECT_EQ(TheSetup().SpkColorFilter[0], 22);
    }
}

TEST_F(SetupTransferTest, FailedReadsKeepTheRecordsValues) {
    SetupDeviceRig rig;
    // With 0x6200 failing, volume 2 keeps 17, and with 0x34FF failing, MicAmpBits keeps 0x11. The
    // error on parameter 2, 6 leaves MicNRLevel at 4321.
    rig.device->FailWord(0x6200);  // volume 2
    rig.device->FailWord(0x34FF);
    rig.device->volumes[1] = 5;
    TheSetup().Volumes[2] = 17;
    TheSetup().MicAmpBits = 0x11;
    TheSetup().MicNRLevel = 4321;
    rig.device->SetParameterError(2, 6, 254);
    CDeviceSetup setup;
    ASSERT_TRUE(setup.LoadSetupFromDevice());
    // Volume 1 reads normally, so only the failed values are kept.
    EXPECT_EQ(TheSetup().Volumes[1], 5);
    EXPECT_EQ(TheSetup().Volumes[2], 17);
    EXPECT_EQ(TheSetup().MicAmpBits, 0x11);
    EXPECT_EQ(TheSetup().MicNRLevel, 4321);

}

TEST_F(SetupTransferTest, FailedSwitchReadKeepsTheRecordsSwitches) {
    // The record's switches stay in the record's form: no conversion either.
    SetupDeviceRig rig;
    CDeviceSetup setup;
    rig.device->FailSwitchRead(true);
    TheSetup().Switches[9] = 0;  // all others on, 14, 21 and 28 included
    ASSERT_TRUE(setup.LoadSetupFromDevice());
    EXPECT_EQ(TheSetup().Switches[9], 0);
    EXPECT_EQ(TheSetup().Switches[14], 1);
    EXPECT_EQ(TheSetup().Switches[21], 1);
    EXPECT_EQ(TheSetup().Switches[28], 1);
}

TEST_F(SetupTransferTest, EchoCancellerOffIsSwitchedOnStoredAndRestarted) {
    SetupDeviceRig rig;
    rig.device->SetSwitch(3, false);
    rig.device->SetSwitch(4, false);
    CDeviceSetup setup;
    ASSERT_TRUE(setup.LoadSetupFromDevice());
    // The record holds switches 3 and 4 on, and the device was reset once and stored once.
    EXPECT_EQ(TheSetup().Switches[3], 1);
    EXPECT_EQ(TheSetup().Switches[4], 1);
    EXPECT_EQ(TheSetup().Switches[5], 1);
    EXPECT_EQ(rig.device->resets, 1);
    EXPECT_EQ(rig.device->stores, 1);
    EXPECT_TRUE(rig.device->SwitchOn(3));  // came back from the stored setup

}

TEST_F(SetupTransferTest, EchoCancellerOffAndTheDeviceNeverComesBack) {
    SetupDeviceRig rig;
    rig.device->SetSwitch(3, false);
    // The device is set not to come back after its reset, so loading fails.
    rig.device->SetResetBehaviour(ResetBehaviour{true, std::chrono::milliseconds(300), std::nullopt, false});
    CDeviceSetup setup;
    EXPECT_FALSE(setup.LoadSetupFromDevice());
}

TEST_F(SetupTransferTest, UpdateResetsOnlyWhenTheEchoCancellerSaysItIsOff) {
    struct Case {
        bool switchOff;
        bool wordFails;
        int resets;
    } cases[] = {{false, false, 0}, {true, false, 1}, {true, true, 0}};
    for (const Case& c : cases) {
        SetupDeviceRig rig;
        rig.device->SetSwitch(3, !c.switchOff);
        // 0x8003 is the read of switch 3 (0x8000 + n). When it fails, no reset is done, yet the
        // update still succeeds.
        if (c.wordFails) rig.device->FailWord(0x8003);
        CDeviceSetup setup;
        EXPECT_TRUE(setup.UpdateDevice());
        EXPECT_EQ(rig.device->resets, c.resets) << c.switchOff << c.wordFails;
    }
}

std::vector<uint16_t> StoreWords(const std::vector<uint16_t>& words) {
    std::vector<uint16_t> store;
    for (uint16_t w : words) {
        // Keeps the words 0xB100 to 0xB10F.
        if ((w & 0xFFF0) == 0xB100) store.push_back(w);
    }
    return store;
}

TEST_F(SetupTransferTest, StoringSendsTheStoreWordsAndChecksEveryAnswer) {
    {
        SetupDeviceRig rig;
        CDeviceSetup setup;
        EXPECT_TRUE(setup.StoreSetupInDevice());
        // Level 13 sends 0xB101, 0xB100 and 0xB102 in that order; level 12 stops after 0xB100.
        EXPECT_EQ(StoreWords(rig.Words()), (std::vector<uint16_t>{0xB101, 0xB100, 0xB102}));
    }
    {
        SetupDeviceRig rig(Running(514, 12));
        CDeviceSetup setup;
        EXPECT_TRUE(setup.StoreSetupInDevice());
        EXPECT_EQ(StoreWords(rig.Words()), (std::vector<uint16_t>{0xB101, 0xB100}));
    }
    {
        SetupDeviceRig rig;
        // A store the device rejects, or a refused 0xB102, makes storing fail.
        rig.device->SetStoreFails(true);
        CDeviceSetup setup;
        EXPECT_FALSE(setup.StoreSetupInDevice());
    }
    {
        SetupDeviceRig rig;
        rig.device->FailWord(0xB102);
        CDeviceSetup setup;
        EXPECT_FALSE(setup.StoreSetupInDevice());
    }
}

TEST_F(SetupTransferTest, MixerInputVolumeRequest) {
    SetupDeviceRig rig;
    ASSERT_TRUE(rig.Connect());
    rig.Sent();
    CDeviceSetup setup;
    // -1 means no device; any other result counts as sent.
    EXPECT_NE(setup.SetMixerInputVolume(2, true, 100), -1);
    EXPECT_EQ(rig.Sent(), (std::vector<Bytes>{{0xF0, 0x00, 0x02, 0x00, 0x81, 100, 0x82, 0x00}}));
    // Channel 2 lands in mixWeights[1], and true adds bit 0x80 to 100.
    EXPECT_EQ(rig.device->mixWeights[1], 0x80 | 100);
}

TEST_F(SetupTransferTest, NoDeviceMeansFalseEverywhere) {
    SetupDeviceRig rig;
    rig.device->Unplug();
    CDeviceSetup setup;
    const SetupRecord before = TheSetup();
    EXPECT_FALSE(setup.LoadSetupFromDevice());
    EXPECT_FALSE(setup.UpdateDevice());
    EXPECT_FALSE(setup.StoreSetupInDevice());
    EXPECT_EQ(setup.SetMixerInputVolume(1, false, 3), -1);
    // Nothing in the record changes when no device answers.
    EXPECT_EQ(TheSetup(), before);
}

TEST_F(SetupTransferTest, NoiseReductionAndSoundCardIdsTouchTheirOwnValues) {
    struct Case {
        int16_t id;
        int channelsRead;      // ChannelNRLevel entries read and written
        bool parametersRead;   // any parameter page read at all
    } cases[] = {{512, 2, true}, {513, 4, true}, {521, 4, true}, {520, 2, true}, {526, 0, false}, {529, 0, false}};
    // Ids 512 and 520 read two channel levels, 513 and 521 read four, and 526 and 529 read no
    // parameter page at all.
    for (const Case& c : cases) {
        SetupDeviceRig rig(Running(static_cast<uint16_t>(c.id)));
        rig.device->SetParameterValues(2, 6, {1001});
        rig.device->SetParameterValues(2, 11, {1002});
        rig.device->SetParameterValues(2, 16, {1003});
        rig.device->SetParameterValues(2, 21, {1004});
        rig.device->SetParameterValues(2, 1, {1005});
        rig.device->SetSwitch(21, false);
        rig.device->SetSwitch(28, false);
        TheSetup() = SetupRecord{};
        CDeviceSetup setup;
        ASSERT_TRUE(setup.LoadSetupFromDevice()) << c.id;
        for (int ch = 0; ch < 4; ++ch) {
            // ChannelNRLevel entries come from parameters 2, 6, 11, 16 and 21 in turn, keeping the
            // fresh 9830 where none is read. MicNRLevel also comes from 2, 6.
            EXPECT_EQ(TheSetup().ChannelNRLevel[ch], ch < c.channelsRead ? 1001 + ch : 9830) << c.id << " " << ch;
        }
        EXPECT_EQ(TheSetup().MicNRLevel, c.parametersRead ? 1001 : 9830) << c.id;
        EXPECT_EQ(TheSetup().SpkNRLevel, 9830) << "echo-canceller ids only, " << c.id;
        // Sound cards keep the device's switch form; the others convert it.
        EXPECT_EQ(TheSetup().Switches[28], c.parametersRead ? 1 : 0) << c.id;
        EXPECT_EQ(TheSetup().Switches[21], 0) << c.id;

        // Writing back: the channel levels of noise reduction, the microphone level otherwise.
        TheSetup().ChannelNRLevel = {2001, 2002, 2003, 2004};
        TheSetup().MicNRLevel = 2100;
        ASSERT_TRUE(setup.UpdateDevice()) << c.id;
        const bool nr = c.channelsRead > 0;
        // Noise-reduction ids write their channel levels, and two-channel ids leave 2, 21 at 1004.
        // 526 and 529 write MicNRLevel to 2, 6 and leave 2, 11 and 2, 21 as the device had them.
        EXPECT_EQ(rig.device->ParameterValues(2, 6), std::vector<uint16_t>{static_cast<uint16_t>(nr ? 2001 : 2100)});
        EXPECT_EQ(rig.device->ParameterValues(2, 11), std::vector<uint16_t>{static_cast<uint16_t>(nr ? 2002 : 1002)});
        EXPECT_EQ(rig.device->ParameterValues(2, 21),
                  std::vector<uint16_t>{static_cast<uint16_t>(c.channelsRead == 4 ? 2004 : 1004)});
        EXPECT_FALSE(Contains(rig.Words(), 0x02AA)) << "no echo-canceller restart for " << c.id;
    }
}

TEST_F(SetupTransferTest, InvalidAlgorithmOnTheDeviceStaysInTheRecord) {
    SetupDeviceRig rig(Running(1023));  // started from its backup firmware
    CDeviceSetup setup;
    const SetupRecord before = TheSetup();
    // The device runs 1023: loading fails, only AlgorithmID changes in the record, and nothing is
    // written.
    EXPECT_FALSE(setup.LoadSetupFromDevice());
    EXPECT_EQ(TheSetup().AlgorithmID, 1023);
    SetupRecord expected = before;
    expected.AlgorithmID = 1023;
    EXPECT_EQ(TheSetup(), expected);
    EXPECT_FALSE(WroteSetup(rig.Sent()));
}

}  // namespace
}  // namespace kv
