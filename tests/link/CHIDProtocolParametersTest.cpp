/*
 * Checks CHIDProtocol's parameter calls byte for byte against a simulated firmware store. Each
 * table row sets up stored values, errors or answer plans, runs one call, and compares its return
 * with the exact 8-byte requests the device received. Every request has this layout, as Req builds
 * it: F0, a code, a flags byte, page, parameter, then three bytes holding an element index or
 * count and a big-endian value. Later tests check four things: writes land in the device store,
 * protocol level 12 refuses all but SetParameterBits, 7-byte input reports refuse before sending,
 * and strings stop at 119 characters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "link/CHIDProtocol.h"
#include "tests/link/LinkRig.h"

namespace kv {
namespace {

using test::LinkRig;
using Bytes = std::vector<uint8_t>;

// call returns the protocol result, or -100 when its own check on the output fails, so a wrong
// output shows up as a result mismatch.
struct ParameterCase {
    const char* name;
    std::function<void(SimulatedFirmware&)> arrange;
    std::function<int32_t(CHIDProtocol&)> call;
    int32_t result;
    std::vector<Bytes> sent;
};

// Bytes 5 to 7 default to zero, so single-value reads leave them empty.
Bytes Req(uint8_t code, uint8_t flags, uint8_t page, uint8_t param, uint8_t b5 = 0, uint8_t b6 = 0, uint8_t b7 = 0) {
    return {0xF0, code, flags, page, param, b5, b6, b7};
}

void Nothing(SimulatedFirmware&) {}

const std::vector<ParameterCase>& ParameterCases() {
    // Static so the lambdas can point at them for the life of the table. In a block write, three
    // is sent as a header with flags 3 and the count in byte 5, then one request per element with
    // its index in byte 5 and its value big-endian, e.g. 0x0304 as 0x03 0x04.
    static const uint16_t three[] = {0x0102, 0x0304, 0x0506};
    // five goes out centre first: index 2, then 3, 1, 4, 0. The -30 travels as the 16-bit two's
    // complement 0xFFE2.
    static const int16_t five[] = {10, 20, -30, 40, 50};
    // With -20001 (0xB1DF) as first value the rows expect plain index order.
    static const int16_t plainFive[] = {-20001, 20, -30, 40, 50};
    // A first value of 20000 (0x4E20) keeps the centre-out order.
    static const int16_t edgeFive[] = {20000, 20, -30, 40, 50};
    static const std::vector<ParameterCase> cases = {
        {"GetParameter one value", [](SimulatedFirmware& d) { d.SetParameterValues(1, 5, {0x1234}); },
         [](CHIDProtocol& p) {
             uint16_t out = 0;
             // A single value uses code 0x0D with no index, and success returns the bytes 0xF0 and
             // the code as one word, here 0xF00D.
             const int32_t r = p.GetParameter(1, 5, &out, 1);
             return out == 0x1234 ? r : -100;
         },
         0xF00D, {Req(0x0D, 0, 1, 5)}},
        {"GetParameter two values", [](SimulatedFirmware& d) { d.SetParameterValues(1, 5, {7, 8}); },
         [](CHIDProtocol& p) {
             uint16_t out[2] = {};
             // Two values switch to code 0x0F with one request per element, its index in byte 5.
             const int32_t r = p.GetParameter(1, 5, out, 2);
             return out[0] == 7 && out[1] == 8 ? r : -100;
         },
         0xF00F, {Req(0x0F, 0, 1, 5, 0), Req(0x0F, 0, 1, 5, 1)}},
        {"GetParameter alternate", [](SimulatedFirmware& d) { d.SetParameterValues(1, 5, {7}); },
         [](CHIDProtocol& p) {
             uint16_t out = 0;
             // The alternate form adds 4 to the flags byte; across the table, flags 0, 1, 2 and 3
             // become 4, 5, 6 and 7.
             return p.GetParameter(1, 5, &out, 1, true);
         },
         0xF00D, {Req(0x0D, 4, 1, 5)}},
        {"GetParameter error 254 leaves out untouched",
         [](SimulatedFirmware& d) { d.SetParameterError(1, 5, 254); },
         [](CHIDProtocol& p) {
             uint16_t out = 0xABCD;
             // Per the table, device errors 255, 254, 253, 252 and 251 map to -2 through -6, and
             // any other code maps to -1.
             const int32_t r = p.GetParameter(1, 5, &out, 1);
             return out == 0xABCD ? r : -100;
         },
         -3, {Req(0x0D, 0, 1, 5)}},
        {"GetParameter stops at the first failing element",
         [](SimulatedFirmware& d) {
             d.SetParameterValues(1, 5, {7, 8, 9});
             // The error on element 1 ends the read, so element 2 is never requested.
             d.SetParameterError(1, 5, 252, 1);
         },
         [](CHIDProtocol& p) {
             uint16_t out[3] = {};
             return p.GetParameter(1, 5, out, 3);
         },
         -5, {Req(0x0F, 0, 1, 5, 0), Req(0x0F, 0, 1, 5, 1)}},
        {"GetParameter of nothing", Nothing,
         [](CHIDProtocol& p) { return p.GetParameter(1, 5, nullptr, 0); }, 0, {}},
        {"GetParameter more than 256", Nothing,
         [](CHIDProtocol& p) {
             std::vector<uint16_t> out(300);
             // A count of 257 is refused before anything is sent.
             return p.GetParameter(1, 5, out.data(), 257);
         },
         -1, {}},
        {"GetParameterWord error 255", [](SimulatedFirmware& d) { d.SetParameterError(2, 3, 255); },
         [](CHIDProtocol& p) {
             uint16_t out = 0;
             return p.GetParameterWord(2, 3, 4, &out);
         },
         -2, {Req(0x0F, 0, 2, 3, 4)}},
        {"GetParameterWord error 253", [](SimulatedFirmware& d) { d.SetParameterError(2, 3, 253); },
         [](CHIDProtocol& p) {
             uint16_t out = 0;
             return p.GetParameterWord(2, 3, 4, &out, true);
         },
         -4, {Req(0x0F, 4, 2, 3, 4)}},
        {"GetParameterWord error 251", [](SimulatedFirmware& d) { d.SetParameterError(2, 3, 251); },
         [](CHIDProtocol& p) {
             uint16_t out = 0;
             return p.GetParameterWord(2, 3, 0, &out);
         },
         -6, {Req(0x0F, 0, 2, 3, 0)}},
        {"an unknown error code is a failure", [](SimulatedFirmware& d) { d.SetParameterError(2, 3, 17); },
         [](CHIDProtocol& p) {
             uint16_t out = 0;
             return p.GetParameterWord(2, 3, 0, &out);
         },
         -1, {Req(0x0F, 0, 2, 3, 0)}},
        {"SetParameter one value", Nothing, [](CHIDProtocol& p) { return p.SetParameter(3, 9, three, 1); }, 0xF00C,
         {Req(0x0C, 0, 3, 9, 0, 0x01, 0x02)}},
        {"SetParameter error 252", [](SimulatedFirmware& d) { d.SetParameterError(3, 9, 252); },
         [](CHIDProtocol& p) { return p.SetParameter(3, 9, three, 1); }, -5, {Req(0x0C, 0, 3, 9, 0, 0x01, 0x02)}},
        {"SetParameter alternate ignores the error bit", [](SimulatedFirmware& d) { d.SetParameterError(3, 9, 252); },
         [](CHIDProtocol& p) { return p.SetParameter(3, 9, three, 1, true); }, 0xF00C,
         {Req(0x0C, 4, 3, 9, 0, 0x01, 0x02)}},
        {"SetParameter block", Nothing, [](CHIDProtocol& p) { return p.SetParameter(3, 9, three, 3); }, 0xF00E,
         {Req(0x0E, 3, 3, 9, 3), Req(0x0E, 0, 3, 9, 0, 0x01, 0x02), Req(0x0E, 0, 3, 9, 1, 0x03, 0x04),
          Req(0x0E, 0, 3, 9, 2, 0x05, 0x06)}},
        {"SetParameter alternate block sends the header alone", Nothing,
         [](CHIDProtocol& p) { return p.SetParameter(3, 9, three, 3, true); }, 0xF00E, {Req(0x0E, 4, 3, 9, 3)}},
        {"SetParameter block refused at its header", [](SimulatedFirmware& d) { d.SetParameterError(3, 9, 251); },
         [](CHIDProtocol& p) { return p.SetParameter(3, 9, three, 3); }, -6, {Req(0x0E, 3, 3, 9, 3)}},
        {"SetParameter block fails in the middle",
         [](SimulatedFirmware& d) {
             // The two empty plans answer the header and element 0; the default silent plan leaves
             // element 1 unanswered at its send and its resend, which is why it appears twice.
             d.QueuePlan({});
             d.QueuePlan({});
             AnswerPlan silent;
             silent.silent = true;
             d.SetDefaultPlan(silent);
         },
         [](CHIDProtocol& p) { return p.SetParameter(3, 9, three, 3); }, -1,
         {Req(0x0E, 3, 3, 9, 3), Req(0x0E, 0, 3, 9, 0, 0x01, 0x02), Req(0x0E, 0, 3, 9, 1, 0x03, 0x04),
          Req(0x0E, 0, 3, 9, 1, 0x03, 0x04)}},
        {"SetParameter of 256 values", Nothing,
         [](CHIDProtocol& p) {
             // 256 values are refused without sending, while three go out as a block.
             std::vector<uint16_t> values(256);
             return p.SetParameter(3, 9, values.data(), 256);
         },
         -1, {}},
        {"SetParameterWord", Nothing, [](CHIDProtocol& p) { return p.SetParameterWord(3, 9, 7, 0xBEEF); }, 0xF00E,
         {Req(0x0E, 0, 3, 9, 7, 0xBE, 0xEF)}},
        {"GetParameterBlock longer than the caller's maximum",
         [](SimulatedFirmware& d) { d.SetParameterValues(4, 1, std::vector<uint16_t>(70, 1)); },
         [](CHIDProtocol& p) {
             uint16_t out[65] = {};
             uint16_t count = 0;
             // The device reports 70 values against a maximum of 65: count still gets 70, only the
             // header is sent, and the result is -7.
             const int32_t r = p.GetParameterBlock(4, 1, out, &count, 65);
             return count == 70 ? r : -100;
         },
         -7, {Req(0x0F, 3, 4, 1)}},
        {"GetParameterBlock keeps the first element error",
         [](SimulatedFirmware& d) {
             d.SetParameterValues(4, 1, {5, 6, 7});
             // Unlike GetParameter, the block read keeps the first element error but still reads
             // every element, so out[2] is filled.
             d.SetParameterError(4, 1, 253, 1);
         },
         [](CHIDProtocol& p) {
             uint16_t out[3] = {};
             uint16_t count = 0;
             const int32_t r = p.GetParameterBlock(4, 1, out, &count, 3, true);
             return count == 3 && out[0] == 5 && out[2] == 7 ? r : -100;
         },
         -4, {Req(0x0F, 7, 4, 1), Req(0x0F, 4, 4, 1, 0), Req(0x0F, 4, 4, 1, 1), Req(0x0F, 4, 4, 1, 2)}},
        {"GetParameterBlock of an empty block", [](SimulatedFirmware& d) { d.SetParameterValues(4, 1, {}); },
         [](CHIDProtocol& p) {
             uint16_t count = 9;
             // An empty block sets count to 0 and touches no output, so a null buffer is accepted.
             const int32_t r = p.GetParameterBlock(4, 1, nullptr, &count, 3);
             return count == 0 ? r : -100;
         },
         0xF00F, {Req(0x0F, 3, 4, 1)}},
        {"GetStringParameter", [](SimulatedFirmware& d) { d.SetStringParameter(0, 12, "Hi"); },
         [](CHIDProtocol& p) {
             std::string text = "old";
             // The string read sends a header with flags 3 and then element requests with flags 2.
             const int32_t r = p.GetStringParameter(0, 12, &text);
             return text == "Hi" ? r : -100;
         },
         0xF00F, {Req(0x0F, 3, 0, 12), Req(0x0F, 2, 0, 12, 0), Req(0x0F, 2, 0, 12, 1)}},
        {"GetStringParameter ends at a NUL",
         [](SimulatedFirmware& d) { d.SetStringParameter(0, 12, std::string("A\0B", 3)); },
         [](CHIDProtocol& p) {
             std::string text;
             // Text after an embedded NUL is dropped.
             const int32_t r = p.GetStringParameter(0, 12, &text, true);
             return text == "A" ? r : -100;
         },
         0xF00F, {Req(0x0F, 7, 0, 12), Req(0x0F, 6, 0, 12, 0), Req(0x0F, 6, 0, 12, 1)}},
        {"SetSymmetricBlock centre out", Nothing,
         [](CHIDProtocol& p) { return p.SetSymmetricBlock(5, 2, five, 5); }, 0xF00E,
         {Req(0x0E, 3, 5, 2, 5), Req(0x0E, 0, 5, 2, 2, 0xFF, 0xE2), Req(0x0E, 0, 5, 2, 3, 0x00, 40),
          Req(0x0E, 0, 5, 2, 1, 0x00, 20), Req(0x0E, 0, 5, 2, 4, 0x00, 50), Req(0x0E, 0, 5, 2, 0, 0x00, 10)}},
        {"SetSymmetricBlock at 20000 stays centre out", Nothing,
         [](CHIDProtocol& p) { return p.SetSymmetricBlock(5, 2, edgeFive, 5); }, 0xF00E,
         {Req(0x0E, 3, 5, 2, 5), Req(0x0E, 0, 5, 2, 2, 0xFF, 0xE2), Req(0x0E, 0, 5, 2, 3, 0x00, 40),
          Req(0x0E, 0, 5, 2, 1, 0x00, 20), Req(0x0E, 0, 5, 2, 4, 0x00, 50), Req(0x0E, 0, 5, 2, 0, 0x4E, 0x20)}},
        {"SetSymmetricBlock from -20001 goes out plainly", Nothing,
         [](CHIDProtocol& p) { return p.SetSymmetricBlock(5, 2, plainFive, 5); }, 0xF00E,
         {Req(0x0E, 3, 5, 2, 5), Req(0x0E, 0, 5, 2, 0, 0xB1, 0xDF), Req(0x0E, 0, 5, 2, 1, 0x00, 20),
          Req(0x0E, 0, 5, 2, 2, 0xFF, 0xE2), Req(0x0E, 0, 5, 2, 3, 0x00, 40), Req(0x0E, 0, 5, 2, 4, 0x00, 50)}},
        {"SetSymmetricBlock of one", Nothing, [](CHIDProtocol& p) { return p.SetSymmetricBlock(5, 2, five, 1); },
         0xF00C, {Req(0x0C, 0, 5, 2, 0, 0x00, 10)}},
        {"GetFloatParameter", [](SimulatedFirmware& d) { d.SetParameterValues(6, 1, {0, 96 << 8 | 2}); },
         [](CHIDProtocol& p) {
             float out = 0;
             // A float read uses flags 1 and the element index in byte 5.
             const int32_t r = p.GetFloatParameter(6, 1, 1, &out);
             return std::fabs(out - 3.0001f) < 1e-4f ? r : -100;
         },
         0xF00F, {Req(0x0F, 1, 6, 1, 1)}},
        {"SetFloatParameter one value", Nothing,
         [](CHIDProtocol& p) {
             const float value = 0.75f;
             // One alternate float goes as a single 0x0C request with flags 1 plus the alternate
             // 4.
             return p.SetFloatParameter(6, 1, &value, 1, true);
         },
         0xF00C, {Req(0x0C, 5, 6, 1, 0, 96, 0)}},
        {"SetFloatParameter block", Nothing,
         [](CHIDProtocol& p) {
             const float values[] = {1.0f, -0.3f};
             // Several floats go as a block with flags 1 on the header and on each element.
             return p.SetFloatParameter(6, 1, values, 2);
         },
         0xF00E, {Req(0x0E, 1, 6, 1, 2), Req(0x0E, 1, 6, 1, 0, 64, 1), Req(0x0E, 1, 6, 1, 1, 0xB3, 0xFF)}},
        {"SetFloatParameter refuses a value that is not finite", Nothing,
         [](CHIDProtocol& p) {
             const float values[] = {1.0f, std::numeric_limits<float>::infinity()};
             // A value that is not finite refuses the whole call before any request is sent.
             return p.SetFloatParameter(6, 1, values, 2);
         },
         -1, {}},
        {"SetParameterBits", Nothing, [](CHIDProtocol& p) { return p.SetParameterBits(6, 1, true); }, 0xF017,
         {Bytes{0xF0, 0x17, 0x06, 0x02, 0x00, 0x02, 0x00, 0x02}}},
        {"SetParameterBits clears", Nothing, [](CHIDProtocol& p) { return p.SetParameterBits(8, 15, false); }, 0xF017,
         {Bytes{0xF0, 0x17, 0x08, 0x02, 0x80, 0x00, 0x00, 0x00}}},
        {"SetParameterBits page 9", Nothing, [](CHIDProtocol& p) { return p.SetParameterBits(9, 1, true); }, -1, {}},
        {"SetParameterBits bit 16", Nothing, [](CHIDProtocol& p) { return p.SetParameterBits(1, 16, true); }, -1, {}},
        {"SetParameterBits bit -1", Nothing, [](CHIDProtocol& p) { return p.SetParameterBits(1, -1, true); }, -1, {}},
    };
    // The SetParameterBits rows expect page, then 2, then a big-endian mask and the new bits.
    // Setting bit 1 gives 00 02 00 02 and clearing bit 15 gives 80 00 00 00; page 9, bit 16 and
    // bit -1 are refused unsent.
    return cases;
}

TEST(ParameterAccess, RequestTable) {
    for (const ParameterCase& c : ParameterCases()) {
        SCOPED_TRACE(c.name);
        LinkRig rig;
        CHIDProtocol p;
        // The firmware is set up before Connect so stored values and plans are there for the first
        // request.
        c.arrange(*rig.device);
        rig.Connect(p);
        rig.Restart();
        EXPECT_EQ(c.call(p), c.result);
        // Sent() keeps all eight bytes of every write, resends included.
        EXPECT_EQ(rig.Sent(), c.sent);
    }
}

TEST(ParameterAccess, TheDeviceStoreFollowsTheWrites) {
    LinkRig rig;
    CHIDProtocol p;
    rig.Connect(p);
    const uint16_t values[] = {1, 2, 3, 4};
    ASSERT_GT(p.SetParameter(2, 2, values, 4), 0);
    ASSERT_GT(p.SetParameterWord(2, 2, 1, 0x2222), 0);
    ASSERT_GT(p.SetParameterBits(2, 4, true), 0);
    // SetParameterBits(2, 4, true) lands on the first value of parameter 2 on page 2, turning 1
    // into 0x11.
    EXPECT_EQ(rig.device->ParameterValues(2, 2), (std::vector<uint16_t>{1 | 0x10, 0x2222, 3, 4}));
    uint16_t out[4] = {};
    uint16_t count = 0;
    EXPECT_EQ(p.GetParameterBlock(2, 2, out, &count, 4), 0xF00F);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(out[1], 0x2222);
}

TEST(ParameterAccess, BelowProtocolLevel13NothingButBitsIsSent) {
    LinkRig rig;
    CHIDProtocol p;
    rig.device->SetParameterValues(1, 1, {1});
    rig.Connect(p);
    // Forced to 12 after Connect so the level check, not the link, refuses the calls.
    p.m_protocolLevel = 12;
    rig.Restart();
    uint16_t word = 0;
    uint16_t count = 0;
    std::string text;
    float value = 0.5f;
    const int16_t coefficients[] = {1, 2, 3};
    EXPECT_EQ(p.GetParameter(1, 1, &word, 1), -1);
    EXPECT_EQ(p.SetParameter(1, 1, &word, 1), -1);
    EXPECT_EQ(p.SetParameterWord(1, 1, 0, 1), -1);
    EXPECT_EQ(p.GetParameterWord(1, 1, 0, &word), -1);
    EXPECT_EQ(p.GetParameterBlock(1, 1, &word, &count, 1), -1);
    EXPECT_EQ(p.GetStringParameter(1, 1, &text), -1);
    EXPECT_EQ(p.SetSymmetricBlock(1, 1, coefficients, 3), -1);
    EXPECT_EQ(p.GetFloatParameter(1, 1, 0, &value), -1);
    EXPECT_EQ(p.SetFloatParameter(1, 1, &value, 1), -1);
    EXPECT_TRUE(rig.Sent().empty());
    // Bit writes still go out at this level.
    EXPECT_EQ(p.SetParameterBits(1, 1, true), 0xF017);
    EXPECT_EQ(rig.Sent().size(), 1u);
}

TEST(ParameterAccess, InputReportsWithoutRoomForEightAnswerBytesSendNothing) {
    // With 7-byte input reports the parameter calls send nothing, while 8 bytes is enough for an
    // answer.
    LinkRig rig(/*inputBytes=*/7);
    CHIDProtocol p;
    rig.Connect(p);
    ASSERT_TRUE(p.m_open);
    rig.Restart();
    const uint16_t value = 5;
    EXPECT_EQ(p.SetParameter(1, 1, &value, 1), -1);
    EXPECT_TRUE(rig.Sent().empty());

    LinkRig roomy(/*inputBytes=*/8);
    CHIDProtocol q;
    roomy.Connect(q);
    EXPECT_EQ(q.SetParameter(1, 1, &value, 1), 0xF00C);
}

TEST(ParameterAccess, LongStringsAreCutAt119Characters) {
    LinkRig rig;
    CHIDProtocol p;
    rig.device->SetStringParameter(0, 1, std::string(200, 'x'));
    rig.Connect(p);
    std::string text;
    EXPECT_EQ(p.GetStringParameter(0, 1, &text), 0xF00F);
    // Of the 200 stored characters only 119 reach the caller.
    EXPECT_EQ(text, std::string(119, 'x'));
}

}  // namespace
}  // namespace kv
