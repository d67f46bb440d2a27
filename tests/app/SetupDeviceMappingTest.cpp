// The device forms of the setup values: switch masks, gain-control switches, mixer weights,
// inverse lengths and the band cap.
#include <gtest/gtest.h>

#include "app/SetupDeviceMapping.h"

namespace kv {
namespace {

TEST(SwitchMasks, SwitchNIsBitNBigEndianInBytesFourToSeven) {
    SwitchArray s{};
    s[0] = 1;   // byte 7 bit 0
    s[9] = 1;   // byte 6 bit 1
    s[31] = 1;  // byte 4 bit 7
    EXPECT_EQ(SwitchesOnMask(s), 0x80000201u);
    EXPECT_EQ(SwitchesOffMask(s), 0x7FFFFDFEu);
    EXPECT_EQ(SwitchWriteRequest(false, SwitchesOffMask(s)),
              (Request8{0xF0, 0x0A, 0x80, 0x00, 0x7F, 0xFF, 0xFD, 0xFE}));
    EXPECT_EQ(SwitchWriteRequest(true, SwitchesOnMask(s)),
              (Request8{0xF0, 0x0A, 0x00, 0x00, 0x80, 0x00, 0x02, 0x01}));
    EXPECT_EQ(SwitchReadRequest(), (Request8{0xF0, 0x0B, 0x40, 0, 0, 0, 0, 0}));

    // Read back: a clear bit is a switch that is on.
    const SwitchArray back = SwitchesFromAnswer({0xF0, 0x0B, 0x40, 0x00, 0x7F, 0xFF, 0xFD, 0xFE});
    EXPECT_EQ(back, s);
    // Any non-zero record byte counts as on.
    SwitchArray odd{};
    odd[3] = 7;
    EXPECT_EQ(SwitchesOnMask(odd), 0x8u);
}

TEST(GainControlSwitches, ConvertBetweenDeviceAndRecordForms) {
    struct Case {
        int s14, s21, s28;     // device form
        int r14, r21, r28;     // record form after reading
        int w14, w21, w28;     // device form written back from that record
    } cases[] = {
        // Both on: gain control inactive, the choice in switch 28.
        {1, 1, 1, 0, 1, 0, 1, 1, 1},
        {1, 1, 0, 1, 0, 0, 1, 1, 0},
        // Both off reads like both on.
        {0, 0, 1, 0, 1, 0, 1, 1, 1},
        // Exactly one on: active, the record keeps 14 and 21 as they are.
        {1, 0, 0, 1, 0, 1, 1, 0, 1},
        {0, 1, 0, 0, 1, 1, 0, 1, 1},
        // A switch 28 that is neither 0 nor 1 is not "1".
        {1, 1, 2, 1, 2, 0, 1, 1, 2},
    };
    for (const Case& c : cases) {
        SwitchArray s{};
        s[14] = static_cast<std::uint8_t>(c.s14);
        s[21] = static_cast<std::uint8_t>(c.s21);
        s[28] = static_cast<std::uint8_t>(c.s28);
        GainControlFromDevice(s);
        EXPECT_EQ((std::array<int, 3>{s[14], s[21], s[28]}), (std::array<int, 3>{c.r14, c.r21, c.r28}))
            << "device " << c.s14 << c.s21 << c.s28;
        GainControlToDevice(s);
        EXPECT_EQ((std::array<int, 3>{s[14], s[21], s[28]}), (std::array<int, 3>{c.w14, c.w21, c.w28}))
            << "device " << c.s14 << c.s21 << c.s28;
    }
}

TEST(MixerWeights, RequestAndAnswerBytes) {
    EXPECT_EQ(MixerWeightRequest(1, false, 24), (Request8{0xF0, 0x00, 1, 0x00, 0x01, 24, 0x82, 0x00}));
    EXPECT_EQ(MixerWeightRequest(4, true, 0xFF), (Request8{0xF0, 0x00, 4, 0x00, 0x81, 0x7F, 0x82, 0x00}));
    EXPECT_EQ(MixerWeightReadRequest(3), (Request8{0xF0, 0x01, 3, 0x00, 0x01, 0, 0, 0}));
    EXPECT_EQ(MixerWeightFromAnswer({0xF0, 0x01, 3, 0, 0x81, 0x98, 0, 0}), 0x98);
    EXPECT_EQ(MixerWeightFromAnswer({0xF0, 0x01, 3, 0, 0x01, 0x98, 0, 0}), 0x18);
}

TEST(SectionLengths, InverseRule) {
    struct Case {
        std::int16_t length;
        std::int16_t inverse;
    } cases[] = {{126, 260}, {50, 655}, {40, 819}, {200, 164}, {1, 32767},
                 {2, 16384}, {32767, 1}, {0, 0}, {-5, 0}, {-32768, 0}};
    for (const Case& c : cases) EXPECT_EQ(InverseLength(c.length), c.inverse) << c.length;
}

TEST(SectionLengths, FirstBandIsCappedThenCopied) {
    struct Case {
        std::int16_t w1, w2, w3, memory, bands, w1After;
    } cases[] = {
        {150, 50, 40, 6912, 32, 126},  // 216 per band
        {100, 50, 40, 6912, 32, 100},  // fits
        {126, 50, 40, 6912, 32, 126},  // exactly full
        {150, 200, 40, 6912, 32, 0},   // W2 + W3 alone too large: W1 stops at 0
        {300, 0, 0, 6912, 64, 108},
        {300, 0, 0, 100, 1, 100},
    };
    for (const Case& c : cases) {
        SetupRecord r;
        r.AECW1.fill(7);
        r.AECW1[0] = c.w1;
        r.AECW2[0] = c.w2;
        r.AECW3[0] = c.w3;
        CapSectionLengths(r, c.memory, c.bands);
        for (int b = 0; b < 64; ++b) {
            EXPECT_EQ(r.AECW1[b], b < c.bands ? c.w1After : 7) << "band " << b << " w1 " << c.w1;
        }
        EXPECT_EQ(r.AECW2[0], c.w2);
        EXPECT_EQ(r.AECW3[0], c.w3);
    }
}

TEST(ColorFilterLength, ClampedToTheArrays) {
    for (auto [in, out] : {std::pair{-1, 0}, {0, 0}, {65, 65}, {66, 65}, {40000, 65}, {12, 12}}) {
        EXPECT_EQ(ClampColorFilterLength(in), out) << in;
    }
}

}  // namespace
}  // namespace kv
