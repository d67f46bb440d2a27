/*
 * Pins the byte-level rules of the link protocol and the viewer record to fixed numbers. It covers
 * the masks that decide which answer word belongs to a request word, the echo rule for 8-byte
 * requests, the 188-byte record layout, the one-byte mantissa and exponent float format, and the
 * centre-out order of indices. Each test calls the static functions of CHIDProtocol, or the
 * record's setters and ToBytes, directly and with no device. The tables here are therefore the
 * exact values a change must keep.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "link/CHIDProtocol.h"
#include "link/ViewerRecord.h"

namespace kv {
namespace {

TEST(AnswerMask, EveryHighNibbleAndTheSerialWords) {
    const uint16_t byNibble[16] = {0xF000, 0xF000, 0xF000, 0xF600, 0xF100, 0xF700, 0xF700, 0xF600,
                                   0xF5FF, 0xF000, 0xF400, 0xF700, 0xF000, 0xF000, 0xF000, 0xFFFF};
    // The low twelve bits stay at 0x0123 so only the high nibble varies from one call to the next.
    for (uint16_t nibble = 0; nibble < 16; ++nibble) {
        EXPECT_EQ(CHIDProtocol::GetAnswerMask(static_cast<uint16_t>(nibble << 12 | 0x0123)), byNibble[nibble])
            << nibble;
    }
    // For high nibble B the mask also depends on the next nibble: 2 and 3 widen it to 0xF7F0,
    // while 1 and 4, like the 0xB123 of the loop, keep 0xF700.
    EXPECT_EQ(CHIDProtocol::GetAnswerMask(0xB200), 0xF7F0);
    EXPECT_EQ(CHIDProtocol::GetAnswerMask(0xB3FF), 0xF7F0);
    EXPECT_EQ(CHIDProtocol::GetAnswerMask(0xB100), 0xF700);
    EXPECT_EQ(CHIDProtocol::GetAnswerMask(0xB400), 0xF700);
}

TEST(AnswerMask, DecidesWhichAnswersMatch) {
    struct Case {
        uint16_t word;
        uint16_t answer;
        bool matches;
    };
    const Case cases[] = {
        {0x5012, 0x5099, true},  {0x5012, 0x5112, false}, {0xB312, 0xB31F, true}, {0xB312, 0xB322, false},
        {0x9000, 0x9607, true},  {0x9000, 0xA000, false}, {0x8012, 0x8212, true}, {0x8012, 0x8013, false},
        {0xA000, 0xA053, true},  {0xA000, 0xA453, false}, {0x0555, 0x0696, true}, {0xF012, 0xF013, false},
    };
    for (const Case& c : cases) {
        const uint16_t mask = CHIDProtocol::GetAnswerMask(c.word);
        // An answer matches when it agrees with the request on every masked bit. For example,
        // 0x5012 has mask 0xF700; 0x5099 & 0xF700 = 0x5000 = 0x5012 & 0xF700, a match, while
        // 0x5112 gives 0x5100, no match.
        EXPECT_EQ((c.answer & mask) == (c.word & mask), c.matches) << std::hex << c.word << " " << c.answer;
    }
}

TEST(EchoRule, ByRequestWord) {
    struct Case {
        std::array<uint8_t, 8> request;
        std::array<uint8_t, 8> answer;
        bool matches;
    };
    // Which bytes must come back depends on request byte 1. For 0x0D a changed byte 3 or 4 fails
    // while the trailing bytes are free; for 0x01 byte 2 is checked. For 0x07 a changed byte 6 is
    // accepted where 0x15 rejects it, and 0x11 accepts an answer that differs from byte 2 on.
    const Case cases[] = {
        {{0xF0, 0x0D, 0, 1, 5, 0, 0, 0}, {0xF0, 0x0D, 0, 1, 5, 0, 0x12, 0x34}, true},
        {{0xF0, 0x0D, 0, 1, 5, 0, 0, 0}, {0xF0, 0x0D, 0, 1, 6, 0, 0x12, 0x34}, false},
        {{0xF0, 0x0D, 0, 1, 5, 0, 0, 0}, {0xF0, 0x0D, 0, 2, 5, 0, 0x12, 0x34}, false},
        {{0xF0, 0x0F, 0, 1, 5, 7, 0, 0}, {0xF0, 0x0F, 0, 1, 5, 9, 0, 0}, true},  // no index check
        {{0xF0, 0x17, 6, 2, 0, 2, 0, 2}, {0xF0, 0x17, 6, 2, 0, 2, 0, 0}, true},
        {{0xF0, 0x17, 6, 2, 0, 2, 0, 2}, {0xF0, 0x17, 6, 3, 0, 2, 0, 2}, false},
        {{0xF0, 0x00, 3, 0, 0, 0, 0, 0}, {0xF0, 0x00, 3, 9, 9, 9, 9, 9}, true},
        {{0xF0, 0x01, 3, 0, 0, 0, 0, 0}, {0xF0, 0x01, 4, 0, 0, 0, 0, 0}, false},
        {{0xF0, 0x06, 0, 0, 0, 0, 1, 9}, {0xF0, 0x06, 0, 0, 0, 0, 1, 9}, true},
        {{0xF0, 0x15, 0, 0, 0, 0, 1, 9}, {0xF0, 0x15, 0, 0, 0, 0, 2, 9}, false},
        {{0xF0, 0x07, 0, 0, 0, 0, 1, 9}, {0xF0, 0x07, 0, 0, 0, 0, 2, 9}, true},
        {{0xF0, 0x16, 0, 0, 0, 0, 1, 9}, {0xF0, 0x16, 0, 0, 0, 0, 1, 8}, false},
        {{0xF0, 0x18, 0, 4, 5, 0, 0, 0}, {0xF0, 0x18, 0, 4, 6, 0, 0, 0}, false},
        {{0xF0, 0x11, 0, 4, 5, 0, 0, 0}, {0xF0, 0x11, 9, 9, 9, 9, 9, 9}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CHIDProtocol::EchoMatches(c.request, c.answer), c.matches)
            << std::hex << int(c.request[1]) << " " << int(c.answer[3]) << int(c.answer[4]);
    }
}

TEST(ViewerRecord, LayoutOfTheWire) {
    ViewerRecord record;
    record.type = ViewerRecord::kForeignReport;
    record.time = {2026, 12, 6, 12, 13, 45, 59, 999};
    record.SetExeName(std::string(80, 'n'));
    record.SetText(std::string(150, 't'));
    const uint8_t shortRequest[] = {0x90, 0x00};
    record.SetBytes(shortRequest);

    // The traced layout is byte 0 for the type, bytes 1–3 zero, and bytes 4–19 for the eight time
    // fields as little-endian 16-bit words (2026 at 4–5, 999 at 18–19). Then come 20–79 for the
    // name, 80–179 for the text and 180–187 for the request bytes, 188 in all.
    const auto bytes = record.ToBytes();
    ASSERT_EQ(bytes.size(), 188u);
    EXPECT_EQ(bytes[0], 4);
    EXPECT_EQ(bytes[1] | bytes[2] | bytes[3], 0);
    EXPECT_EQ(bytes[4], 2026 & 0xFF);
    EXPECT_EQ(bytes[5], 2026 >> 8);
    EXPECT_EQ(bytes[18], 999 & 0xFF);
    EXPECT_EQ(bytes[19], 999 >> 8);
    // Name cut to 59 characters and terminated; text cut to 99.
    EXPECT_EQ(bytes[20 + 58], 'n');
    EXPECT_EQ(bytes[20 + 59], 0);
    EXPECT_EQ(bytes[80 + 98], 't');
    EXPECT_EQ(bytes[80 + 99], 0);
    // A short request is zero-filled to 8 bytes.
    EXPECT_EQ(bytes[180], 0x90);
    for (size_t i = 181; i < 188; ++i) EXPECT_EQ(bytes[i], 0) << i;

    // A shorter name must clear the old one: after 80 'n's, "tool" is followed by zeros, not
    // leftover 'n's.
    record.SetExeName("tool");
    const auto again = record.ToBytes();
    EXPECT_EQ(std::memcmp(&again[20], "tool\0\0", 6), 0);
}

// One row of the float table: the input, the byte pair EncodeFloat should give, and the value
// DecodeFloat returns for that pair.
struct FloatCase {
    float x;
    int8_t mantissa;
    int8_t exponent;
    float decoded;
};

TEST(FloatEncoding, EncodesAndDecodesAsTheDeviceExpects) {
    // Decoding takes mantissa·256, shifts it by the exponent and divides by 32767, as the shift
    // loop below also does. So 0.5 gives (64, 0) and 16384/32767, and 3.0 gives (96, 2) and
    // 24576·4/32767. For -0.3 = -0.6·2^-1, -0.6·128 = -76.8 is stored as -77, giving -19712 >> 1 =
    // -9856.
    const FloatCase cases[] = {
        {0.0f, 0, 0, 0.0f},           {1.0f, 64, 1, 16384.0f * 2 / 32767},
        {0.5f, 64, 0, 16384.0f / 32767}, {-0.5f, -64, 0, -16384.0f / 32767},
        {-0.3f, -77, -1, -9856.0f / 32767}, {0.75f, 96, 0, 24576.0f / 32767},
        {3.0f, 96, 2, 98304.0f / 32767},
    };
    for (const FloatCase& c : cases) {
        // e and m start at 99 so that a call leaving them untouched cannot pass on the zero row by
        // chance.
        int8_t e = 99;
        int8_t m = 99;
        ASSERT_TRUE(CHIDProtocol::EncodeFloat(c.x, &e, &m)) << c.x;
        EXPECT_EQ(m, c.mantissa) << c.x;
        EXPECT_EQ(e, c.exponent) << c.x;
        EXPECT_FLOAT_EQ(CHIDProtocol::DecodeFloat(m, e), c.decoded) << c.x;
    }
    // Dividing by 32767 rather than 32768 leaves decoded values slightly above the input, 0.75002
    // for 0.75.
    EXPECT_NEAR(CHIDProtocol::DecodeFloat(96, 0), 0.75002f, 1e-5);
    EXPECT_NEAR(CHIDProtocol::DecodeFloat(96, 2), 3.0001f, 1e-4);
}

TEST(FloatEncoding, ExtremesNeitherHangNorOverflow) {
    int8_t e = 0;
    int8_t m = 0;
    for (float bad : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                      std::numeric_limits<float>::quiet_NaN()}) {
        // Infinities and NaN are refused rather than encoded.
        EXPECT_FALSE(CHIDProtocol::EncodeFloat(bad, &e, &m));
    }
    // A value far below the smallest step encodes as (0, 0), while ±max saturates to mantissa 127
    // or -128 with exponent 127.
    ASSERT_TRUE(CHIDProtocol::EncodeFloat(std::numeric_limits<float>::denorm_min(), &e, &m));
    EXPECT_EQ(m, 0);
    EXPECT_EQ(e, 0);
    ASSERT_TRUE(CHIDProtocol::EncodeFloat(std::numeric_limits<float>::max(), &e, &m));
    EXPECT_EQ(m, 127);
    EXPECT_EQ(e, 127);
    ASSERT_TRUE(CHIDProtocol::EncodeFloat(-std::numeric_limits<float>::max(), &e, &m));
    EXPECT_EQ(m, -128);
    EXPECT_EQ(e, 127);
    // Decoding any byte pair stays finite and keeps its sign.
    for (int mantissa = -128; mantissa <= 127; ++mantissa) {
        for (int exponent = -128; exponent <= 127; ++exponent) {
            const float value = CHIDProtocol::DecodeFloat(static_cast<int8_t>(mantissa), static_cast<int8_t>(exponent));
            ASSERT_TRUE(std::isfinite(value));
            ASSERT_FALSE(mantissa > 0 && value < 0);
            ASSERT_FALSE(mantissa < 0 && value > 0);
        }
    }
    // Within the shifts a 32-bit number holds, decoding is the plain shift.
    for (int exponent = -15; exponent <= 16; ++exponent) {
        const int32_t w = -77 * 256;
        const int32_t shifted = exponent >= 1 ? w * (1 << exponent) : (w >> -exponent);
        EXPECT_EQ(CHIDProtocol::DecodeFloat(-77, static_cast<int8_t>(exponent)), static_cast<float>(shifted) / 32767.0f);
    }
}

TEST(SymmetricOrder, CentreOutEveryIndexOnce) {
    // The order starts at count / 2 and alternates one above and one below. For 65 that is 32, 33,
    // 31, 34, 30, ending with 64 then 0; for 4 it is 2, 3, 1 and then 0 with no partner.
    const auto order65 = CHIDProtocol::SymmetricOrder(65);
    ASSERT_EQ(order65.size(), 65u);
    EXPECT_EQ(std::vector<int32_t>(order65.begin(), order65.begin() + 5), (std::vector<int32_t>{32, 33, 31, 34, 30}));
    EXPECT_EQ(order65[63], 64);
    EXPECT_EQ(order65[64], 0);
    EXPECT_EQ(CHIDProtocol::SymmetricOrder(4), (std::vector<int32_t>{2, 3, 1, 0}));
    EXPECT_EQ(CHIDProtocol::SymmetricOrder(2), (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(CHIDProtocol::SymmetricOrder(1), (std::vector<int32_t>{0}));
    // For each size the sorted order must be exactly 0..count-1, so no index is skipped or
    // repeated.
    for (int32_t count : {2, 3, 10, 64, 65, 255}) {
        auto order = CHIDProtocol::SymmetricOrder(count);
        std::sort(order.begin(), order.end());
        std::vector<int32_t> all(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i) all[static_cast<size_t>(i)] = i;
        EXPECT_EQ(order, all) << count;
    }
}

}  // namespace
}  // namespace kv
