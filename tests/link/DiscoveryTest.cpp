/*
 * Tests CHIDProtocol's device discovery and connection against simulated devices held by a
 * LinkRig. They cover how product ids match selectors and families, and how product names and
 * protocol levels depend on firmware. They also cover which listed interface Connect picks, and
 * what it reads. ResetDevice is checked for how long it polls while the unit leaves and returns.
 * Each case builds its own rig, so devices and the rig's elapsed time never carry over. Timing
 * checks call Restart first, so Elapsed measures only the call under test.
 */
#include <gtest/gtest.h>

#include <functional>

#include "link/CHIDProtocol.h"
#include "platform/system/MessagePump.h"
#include "platform/system/ProgramEnding.h"
#include "tests/link/LinkRig.h"

namespace kv {
namespace {

using std::chrono::milliseconds;
using test::LinkRig;

// Positive selectors match one product id exactly, so 24 accepts 24 but not 25. Negative selectors
// name product groups: -1 accepts any id, -2 to -10 each accept their own set, and -11 or lower
// accepts nothing.
TEST(DeviceSelector, MatchesProductsAndFamilies) {
    struct Case {
        int32_t selector;
        uint32_t product;
        bool matches;
    };
    const Case cases[] = {
        {24, 24, true},       {24, 25, false},      {0, 0, true},          {-1, 12345, true},
        {-2, 19, true},       {-2, 278, true},      {-2, 0xD101, true},    {-2, 23, false},
        {-3, 24, true},       {-3, 29, true},       {-3, 28, false},       {-3, 32767, false},
        {-4, 0x1102, true},   {-4, 20, false},      {-5, 276, true},       {-5, 0xD100, true},
        {-5, 19, false},      {-6, 4119, true},     {-6, 24, false},       {-7, 0xD300, true},
        {-7, 786, false},     {-8, 4113, true},     {-9, 340, true},       {-9, 1042, true},
        {-10, 1044, true},    {-10, 81, false},     {-11, 24, false},      {-100, 24, false},
    };
    for (const Case& c : cases) {
        // The streamed selector and product name the failing row, because every row shares one
        // EXPECT.
        EXPECT_EQ(CHIDProtocol::MatchesSelector(c.selector, c.product), c.matches) << c.selector << " " << c.product;
    }
}

// Every row sets at most one family flag. Products such as 786 and 0 belong to no family, so all
// five predicates must stay false for them.
TEST(DeviceFamilies, FiveFamilyTests) {
    struct Case {
        uint32_t product;
        bool pavo, tessaly, mantle, kv210, kv520;
    };
    const Case cases[] = {
        {19, true, false, false, false, false},   {22, true, false, false, false, false},
        {275, true, false, false, false, false},  {278, true, false, false, false, false},
        {0xD100, true, false, false, false, false}, {0x1102, true, false, false, false, false},
        {23, false, false, false, false, true},   {18, false, true, false, false, false},
        {0xD300, false, true, false, false, false}, {786, false, false, false, false, false},
        {1043, false, false, true, false, false}, {32767, false, false, false, true, false},
        {29, false, false, false, true, false},   {4119, false, false, false, false, true},
        {279 + 256, false, false, false, false, true}, {0x117, false, false, false, false, true},
        {0, false, false, false, false, false},
    };
    // One object serves all rows and only m_productId is set. The family predicates are checked
    // with no device connected.
    CHIDProtocol p;
    for (const Case& c : cases) {
        p.m_productId = c.product;
        EXPECT_EQ(p.IsPavoFamily(), c.pavo) << c.product;
        EXPECT_EQ(p.IsTessalyFamily(), c.tessaly) << c.product;
        EXPECT_EQ(p.IsMantleFamily(), c.mantle) << c.product;
        EXPECT_EQ(p.IsKV210Family(), c.kv210) << c.product;
        EXPECT_EQ(p.IsKV520Family(), c.kv520) << c.product;
    }
}

// ProductNameOf is a plain table lookup, and an unknown id such as 9999 gives an empty string
// rather than failing.
TEST(ProductNames, TableAndRenamesAtTheirFirmwareLimits) {
    EXPECT_EQ(CHIDProtocol::ProductNameOf(28), "KV520_32kHZ");
    EXPECT_EQ(CHIDProtocol::ProductNameOf(273), "Vela KV302");
    EXPECT_EQ(CHIDProtocol::ProductNameOf(0xD101), "J615");
    EXPECT_EQ(CHIDProtocol::ProductNameOf(4119), "GL 250/500");
    EXPECT_EQ(CHIDProtocol::ProductNameOf(32767), "KV210 TF");
    EXPECT_EQ(CHIDProtocol::ProductNameOf(9999), "");

    // After Connect, the product name can change with firmware. Product 28 keeps its table name at
    // 4.15 but reports "Lumaris" from 5.0, and product 18 is "Tessaly" at 5.15 and "Tessaly3" from
    // 6.0. Product 24 keeps "KV210" even at 9.9.
    struct Case {
        uint16_t product;
        int major, minor;
        const char* name;
    };
    const Case cases[] = {
        {28, 4, 15, "KV520_32kHZ"}, {28, 5, 0, "Lumaris"}, {18, 5, 15, "Tessaly"}, {18, 6, 0, "Tessaly3"},
        {24, 9, 9, "KV210"},
    };
    for (const Case& c : cases) {
        LinkRig rig;
        // FirmwareProfile fields are used in this order: algorithm id, major, minor, protocol
        // level, and whether the unit answers at all.
        rig.AddDevice(c.product, FirmwareProfile{515, c.major, c.minor, 22, true});
        CHIDProtocol p;
        ASSERT_TRUE(p.Connect(c.product));
        EXPECT_EQ(p.GetProductName(), c.name) << c.product << " " << c.major << "." << c.minor;
    }
}

TEST(Connect, DecodesFirmwareAndAlgorithm) {
    struct Case {
        uint16_t algorithm;
        uint32_t expectedAlgorithm;
    };
    for (const Case& c : {Case{0x207, 0x207}, Case{3, 3}, Case{1023, 1023}}) {
        LinkRig rig;
        auto device = rig.AddDevice(24, FirmwareProfile{c.algorithm, 5, 3, 22, true});
        CHIDProtocol p;
        ASSERT_TRUE(p.Connect(kFamilyKV210));
        EXPECT_TRUE(p.m_open);
        EXPECT_EQ(p.m_algorithmId, c.expectedAlgorithm);
        EXPECT_EQ(p.m_firmwareMajor, 5);
        EXPECT_EQ(p.m_firmwareMinor, 3);
        EXPECT_EQ(p.m_firmwareNumber, 5003);
        EXPECT_EQ(p.m_firmwareText, "5.3");
        EXPECT_EQ(p.m_protocolLevel, 22);
        EXPECT_EQ(p.m_productId, 24u);
        EXPECT_EQ(p.GetProductName(), "KV210");
    }
}

TEST(Connect, WithoutFullReadsNothing) {
    LinkRig rig;
    auto device = rig.AddDevice(24);
    CHIDProtocol p;
    // With both trailing flags false, Connect opens the device but sends no word. The identity
    // stays empty, the level stays 0 and the device transcript is empty.
    ASSERT_TRUE(p.Connect(24, false, false));
    EXPECT_TRUE(p.m_open);
    EXPECT_EQ(p.m_firmwareText, "");
    EXPECT_EQ(p.m_protocolLevel, 0);
    EXPECT_TRUE(device->Transcript().empty());
}

// Both 24 and 25 belong to the KV210 family, and the later listed device is the one kept. Indices
// start at 1, so the second device is index 2.
TEST(Connect, TheLaterOfTwoDevicesOfAFamilyWins) {
    LinkRig rig;
    rig.AddDevice(24);
    rig.AddDevice(25);
    CHIDProtocol p;
    ASSERT_TRUE(p.Connect(kFamilyKV210));
    EXPECT_EQ(p.m_productId, 25u);
    EXPECT_EQ(p.m_deviceIndex, 2);
}

// Both devices carry product 24, but one is the accepted vendor's button interface and the other
// has another vendor id, so neither is acceptable. Connect fails, leaving index -1 and nothing
// open. Selector -11 matches nothing, and IsDevicePresent applies the same rule.
TEST(Connect, NeverSelectsAButtonInterfaceOrAnotherVendor) {
    LinkRig rig;
    const std::vector<uint8_t> buttons = {0x05, 0x0C, 0x09, 0x01, 0xA1, 0x01, 0x15, 0x00, 0x25, 0x01, 0x75, 0x01,
                                          0x95, 0x08, 0x81, 0x02, 0x95, 0x10, 0x91, 0x02, 0xC0};
    rig.AddDevice(24, {}, 0x3A52, buttons);
    rig.AddDevice(24, {}, 0x046D);
    CHIDProtocol p;
    EXPECT_FALSE(p.Connect(24));
    EXPECT_EQ(p.m_deviceIndex, -1);
    EXPECT_FALSE(p.m_open);
    EXPECT_FALSE(p.Connect(-11));
    EXPECT_FALSE(p.IsDevicePresent(24));
}

// A unit that never answers still connects, because opening needs no answer. Its algorithm and
// level stay 0. Product 18 still ends with firmware number 1 and text "0.1", while product 24
// keeps 0 and empty text.
TEST(Connect, SilentDeviceKeepsAnEmptyIdentity) {
    for (const uint16_t product : {uint16_t{24}, uint16_t{18}}) {
        LinkRig rig;
        auto device = rig.AddDevice(product, FirmwareProfile{515, 5, 3, 22, false});
        CHIDProtocol p;
        ASSERT_TRUE(p.Connect(product));
        EXPECT_EQ(p.m_algorithmId, 0u);
        EXPECT_EQ(p.m_protocolLevel, 0);
        if (product == 18) {
            EXPECT_EQ(p.m_firmwareNumber, 1);
            EXPECT_EQ(p.m_firmwareText, "0.1");
        } else {
            EXPECT_EQ(p.m_firmwareNumber, 0);
            EXPECT_EQ(p.m_firmwareText, "");
        }
    }
}

// When access is denied, Connect still returns true and keeps the product id and device path, but
// nothing is open. IsConnected is false and m_accessDenied records the refusal. A later Connect,
// once access is allowed, opens the device and clears the flag.
TEST(Connect, FailedOpenStillSelects) {
    LinkRig rig;
    auto device = rig.AddDevice(24);
    device->SetDenyAccess(true);
    CHIDProtocol p;
    EXPECT_TRUE(p.Connect(kFamilyKV210));
    EXPECT_FALSE(p.m_open);
    EXPECT_EQ(p.m_productId, 24u);
    EXPECT_EQ(p.m_algorithmId, 0u);
    EXPECT_FALSE(p.IsConnected());
    EXPECT_TRUE(p.m_accessDenied);  // present, but not ours to open
    EXPECT_TRUE(p.m_devices[1].devicePath.size() > 0);

    device->SetDenyAccess(false);
    EXPECT_TRUE(p.Connect(kFamilyKV210));
    EXPECT_TRUE(p.m_open);
    EXPECT_FALSE(p.m_accessDenied);
}

// Connecting by index uses the list that RefreshDeviceList built, and the first device sits at
// index 1. Index 2 is past the only device, so Connect fails, leaves the link closed and resets
// the product id to 0.
TEST(Connect, ByIndexAndAStaleIndex) {
    LinkRig rig;
    rig.AddDevice(24);
    CHIDProtocol p;
    p.RefreshDeviceList();
    EXPECT_TRUE(p.Connect(1, true));
    EXPECT_EQ(p.m_productId, 24u);
    EXPECT_FALSE(p.Connect(2, true));
    EXPECT_FALSE(p.m_open);
    EXPECT_EQ(p.m_productId, 0u);
}

// Once the unit stops answering, IsConnected waits 2000 ms of rig time and then closes both report
// records. It keeps the product id and firmware text, so the identity survives the loss of the
// handles.
TEST(IsConnected, SilentDeviceClosesTheHandlesButKeepsTheIdentity) {
    LinkRig rig;
    auto device = rig.AddDevice(24);
    CHIDProtocol p;
    ASSERT_TRUE(p.Connect(24));
    EXPECT_TRUE(p.IsConnected());
    AnswerPlan silent;
    silent.silent = true;
    device->SetDefaultPlan(silent);
    // Restart sets the rig's elapsed time back to zero, so the 2000 ms measures only the
    // IsConnected call that follows.
    rig.Restart();
    EXPECT_FALSE(p.IsConnected());
    EXPECT_EQ(rig.Elapsed(), milliseconds(2000));
    EXPECT_FALSE(p.m_open);
    EXPECT_FALSE(p.m_readRecord.IsOpen() || p.m_writeRecord.IsOpen());
    EXPECT_EQ(p.m_productId, 24u);
    EXPECT_EQ(p.m_firmwareText, "5.3");
    // The first failed check left the link closed, so this call returns at once and the elapsed
    // time stays at 2000 ms.
    EXPECT_FALSE(p.IsConnected());  // not open: nothing is sent
    EXPECT_EQ(rig.Elapsed(), milliseconds(2000));
}

// Presence is judged from enumeration alone. A device that refuses access still counts as present,
// and the protocol's own list m_devices is never filled.
TEST(IsDevicePresent, OpensNothing) {
    LinkRig rig;
    rig.AddDevice(24)->SetDenyAccess(true);  // an open would fail; presence needs none
    CHIDProtocol p;
    EXPECT_TRUE(p.IsDevicePresent(kFamilyKV210));
    EXPECT_TRUE(p.IsDevicePresent(24));
    EXPECT_FALSE(p.IsDevicePresent(25));
    EXPECT_FALSE(p.IsDevicePresent(kFamilyKV520));
    EXPECT_TRUE(p.m_devices.empty());
}

// The other vendor's device also has product 24 and is listed first. The open device sits at index
// 2, and m_deviceCount is 3 because it counts one slot more than the two devices.
TEST(RefreshDeviceList, FollowsTheOpenDeviceWithTheWholeAcceptanceRule) {
    LinkRig rig;
    rig.AddDevice(24, {}, 0x046D);  // same product id, another vendor, listed first
    rig.AddDevice(24);
    CHIDProtocol p;
    ASSERT_TRUE(p.Connect(24));
    EXPECT_EQ(p.m_deviceIndex, 2);
    // The index is disturbed on purpose. RefreshDeviceList must find the open device again by the
    // full acceptance rule, not by product id alone, or it would stop at the foreign device at
    // index 1.
    p.m_deviceIndex = 0;
    p.RefreshDeviceList();
    EXPECT_EQ(p.m_deviceIndex, 2);
    EXPECT_EQ(p.m_deviceCount, 3);
}

// In this struct, asked says whether CMD_GET_PROTOCOL_LEVEL must be sent, and algorithm defaults
// to 0 for rows that leave it out.
struct LevelCase {
    uint32_t product;
    int32_t firmware;
    int32_t level;  // 30 when the device was asked
    bool asked;
    uint32_t algorithm = 0;
};

// Each product has two firmware thresholds. Below the first the level is 0, and between them a
// fixed 6 or 9 is set without asking the unit. From the second threshold on, the unit is asked.
// For product 18: 2001 gives 0, 2002 to 4999 give 6, and 5000 asks. Product 20 gets 9 at 4001 and
// asks at 4002. Firmware 0 on products 18 and 24 asks. Algorithm 1023 makes product 19 at 3000 ask
// instead of taking 6.
TEST(SetProtocolLevel, ByProductAndFirmware) {
    const LevelCase cases[] = {
        {18, 2001, 0, false},   {18, 2002, 6, false},   {18, 4999, 6, false},   {18, 5000, 30, true},
        {18, 0, 30, true},      {19, 2999, 0, false},   {19, 3000, 6, false},   {19, 4000, 6, false},
        {19, 4001, 30, true},   {20, 1999, 0, false},   {20, 2000, 6, false},   {20, 4000, 6, false},
        {20, 4001, 9, false},   {21, 4001, 9, false},   {20, 4002, 30, true},   {0xD100, 1999, 0, false},
        {0xD100, 2000, 6, false}, {0xD100, 4001, 9, false}, {0xD100, 4007, 9, false}, {0xD100, 4008, 30, true},
        {0xD101, 999, 0, false}, {0xD101, 1000, 9, false}, {0xD101, 1999, 9, false}, {0xD101, 2000, 30, true},
        {22, 1999, 0, false},   {22, 2000, 6, false},   {22, 2999, 6, false},   {22, 3000, 30, true},
        {23, 2000, 6, false},   {4119, 3000, 6, false}, {791, 3001, 30, true},  {279, 1999, 0, false},
        {24, 0, 30, true},      {1042, 9000, 30, true}, {19, 3000, 30, true, 1023},
    };
    for (const LevelCase& c : cases) {
        LinkRig rig;
        // The unit answers 30, which no fixed level uses, so an asked level stands out from a
        // fixed one.
        rig.device->SetCommandData(CMD_GET_PROTOCOL_LEVEL, 30);
        CHIDProtocol p;
        rig.Connect(p);
        // The product, firmware and algorithm read at connect are overwritten, so SetProtocolLevel
        // sees only the case's values.
        p.m_productId = c.product;
        p.m_firmwareNumber = c.firmware;
        p.m_algorithmId = c.algorithm;
        p.SetProtocolLevel();
        EXPECT_EQ(p.m_protocolLevel, c.level) << c.product << " at " << c.firmware;
        EXPECT_EQ(rig.device->CountWord(CMD_GET_PROTOCOL_LEVEL), c.asked ? 1 : 0) << c.product << " at " << c.firmware;
    }
}

// No data is set for the level word here, so the query goes unanswered and the level stays 0.
TEST(SetProtocolLevel, ASilentDeviceHasLevel0) {
    LinkRig rig;
    CHIDProtocol p;
    rig.Connect(p);
    p.m_productId = 24;
    p.SetProtocolLevel();
    EXPECT_EQ(p.m_protocolLevel, 0);
}

// Most products need a minimum firmware number: 19 needs 4000, 22 needs 3000, 0xD100 needs 3002,
// 0xD101 needs 1000 and 18 needs 5000. Product 20 fails at 4000 where 21 passes at 4001. Products
// 24 and 32767 are judged by protocol level instead, needing at least 10. Product 28 passes at
// zero, and algorithm 1023 passes whatever the firmware.
TEST(HasMinimumFirmware, AtEachMinimum) {
    struct Case {
        uint32_t product;
        int32_t firmware;
        int32_t level;
        uint32_t algorithm;
        bool passes;
    };
    const Case cases[] = {
        {19, 3999, 20, 0, false},    {19, 4000, 20, 0, true},      {20, 4000, 20, 0, false},
        {21, 4001, 20, 0, true},     {22, 2999, 20, 0, false},     {22, 3000, 20, 0, true},
        {0xD100, 3001, 20, 0, false}, {0xD100, 3002, 20, 0, true},  {0xD101, 999, 20, 0, false},
        {0xD101, 1000, 20, 0, true}, {18, 4999, 20, 0, false},     {18, 5000, 20, 0, true},
        {23, 3999, 20, 0, false},    {4119, 4000, 20, 0, true},    {24, 9000, 9, 0, false},
        {24, 9000, 10, 0, true},     {32767, 0, 9, 0, false},      {28, 0, 0, 0, true},
        {19, 0, 0, 1023, true},      {24, 0, 0, 1023, true},
    };
    // One object is reused, and every row sets all four fields, so no value from an earlier row
    // can leak in.
    CHIDProtocol p;
    for (const Case& c : cases) {
        p.m_productId = c.product;
        p.m_firmwareNumber = c.firmware;
        p.m_protocolLevel = c.level;
        p.m_algorithmId = c.algorithm;
        EXPECT_EQ(p.HasMinimumFirmware(), c.passes) << c.product << " at " << c.firmware;
    }
}

// The fixture connects to one KV210-family unit and counts every message-pump call through the
// hook. It then restarts the rig clock, so Elapsed covers only the ResetDevice call.
class ResetDeviceTest : public testing::Test {
protected:
    void SetUp() override {
        m_device = m_rig.AddDevice(24);
        ASSERT_TRUE(m_protocol.Connect(kFamilyKV210));
        SetPumpHook([this] { ++m_pumped; });
        m_rig.Restart();
    }
    // The hook captures this, so it must be cleared before the fixture is destroyed, or a later
    // pump would write to a dead counter.
    void TearDown() override { SetPumpHook(nullptr); }
    // The unit always leaves 300 ms after the reset word. back is measured from that leave, and
    // nullopt means it never returns. newPath makes it come back under a different device node.
    void Behave(bool leaves, std::optional<milliseconds> back, bool newPath = false) {
        ResetBehaviour behaviour;
        behaviour.leaves = leaves;
        behaviour.leaveAfter = milliseconds(300);
        behaviour.backAfter = back;
        behaviour.newPath = newPath;
        m_device->SetResetBehaviour(behaviour);
    }

    LinkRig m_rig;
    std::shared_ptr<SimulatedFirmware> m_device;
    CHIDProtocol m_protocol;
    int m_pumped = 0;
};

// The unit leaves at 300 ms and is seen gone at the second 200-ms poll (400 ms); the returning
// polls come every 500 ms from there, the 240th at 120.4 s.
TEST_F(ResetDeviceTest, BackOnTheLastPoll) {
    // Return delay 120400-300 puts the unit back exactly at the 240th 500-ms poll, at 120.4 s.
    // Success then adds 1000 ms, giving 121400. The pump count is 2 leave polls, plus 240 return
    // polls, plus 1.
    Behave(true, milliseconds(120400 - 300));
    EXPECT_TRUE(m_protocol.ResetDevice(kFamilyKV210));
    EXPECT_EQ(m_rig.Elapsed(), milliseconds(120400 + 1000));
    EXPECT_EQ(m_pumped, 2 + 240 + 1);
    EXPECT_EQ(m_device->CountWord(CMD_RESET_DEVICE), 1);
    ASSERT_EQ(m_rig.viewer->records.size(), 1u);
    EXPECT_EQ(std::string(m_rig.viewer->records[0].text.data()), "Reset Device");
}

TEST_F(ResetDeviceTest, BackOneMillisecondTooLate) {
    // Arriving 1 ms after the last poll is missed. The reset fails once the 240th poll finds
    // nothing, at 120400 ms.
    Behave(true, milliseconds(120400 - 300 + 1));
    EXPECT_FALSE(m_protocol.ResetDevice(kFamilyKV210));
    EXPECT_EQ(m_rig.Elapsed(), milliseconds(120400));
}

TEST_F(ResetDeviceTest, NeverBack) {
    Behave(true, std::nullopt);
    EXPECT_FALSE(m_protocol.ResetDevice(kFamilyKV210));
    EXPECT_EQ(m_rig.Elapsed(), milliseconds(120400));
}

// A unit that never leaves still counts as reset. The wait ends at 12000+500+1000 = 13500 ms of
// rig time instead of running the full 120.4 s of return polls.
TEST_F(ResetDeviceTest, NeverLeftAfterTheWordWentOut) {
    Behave(false, std::nullopt);
    EXPECT_TRUE(m_protocol.ResetDevice(kFamilyKV210));
    EXPECT_EQ(m_rig.Elapsed(), milliseconds(12000 + 500 + 1000));
}

// A reset word the unit never got resets nothing: nothing will leave or come back, so the reset
// says so at once instead of polling for a unit that was never reset.
TEST(ResetDevice, AWordThatCouldNotBeWrittenEndsTheResetAtOnce) {
    // Each case stops the reset word from reaching the unit in a different way: the link is
    // closed, the unit is unplugged, or writes fail. Every case must return false with no time
    // spent, no pump and no reset word recorded.
    const struct Case {
        const char* name;
        std::function<void(CHIDProtocol&, SimulatedFirmware&)> cut;
    } cases[] = {
        {"the link is not open", [](CHIDProtocol& p, SimulatedFirmware&) { p.OpenDevice(false); }},
        {"the unit was unplugged", [](CHIDProtocol&, SimulatedFirmware& d) { d.Unplug(); }},
        {"its writes fail", [](CHIDProtocol&, SimulatedFirmware& d) { d.SetFailWrites(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LinkRig rig;
        const auto device = rig.AddDevice(24);
        CHIDProtocol protocol;
        ASSERT_TRUE(protocol.Connect(kFamilyKV210));
        c.cut(protocol, *device);
        rig.Restart();
        int pumped = 0;
        // The hook is installed only after the cut, so the count covers nothing but ResetDevice.
        SetPumpHook([&pumped] { ++pumped; });
        EXPECT_FALSE(protocol.ResetDevice(kFamilyKV210));
        SetPumpHook(nullptr);
        EXPECT_EQ(rig.Elapsed(), milliseconds(0));
        EXPECT_EQ(pumped, 0);
        EXPECT_EQ(device->CountWord(CMD_RESET_DEVICE), 0);
    }
}

// Once the program is ending nobody waits for the unit: a reset asked for then writes nothing,
// and one under way ends at the poll whose pump saw the ending begin (the unit leaves at 300 ms
// and never comes back).
TEST(ResetDevice, EndsOnceTheProgramIsEnding) {
    // The pump number fixes the time of the ending. The leave polls run at 200 and 400 ms, and the
    // return polls every 500 ms after that, so pump 5 falls at 400+3*500 = 1900 ms. An ending
    // before the reset writes no word at all.
    const struct Case {
        int endingAtPump;  // 0: before the reset
        int64_t ms;
        int words;
    } cases[] = {{0, 0, 0}, {1, 200, 1}, {2, 400, 1}, {5, 1900, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.endingAtPump);
        LinkRig rig;
        const auto device = rig.AddDevice(24);
        ResetBehaviour never;
        never.leaveAfter = milliseconds(300);
        never.backAfter = std::nullopt;
        device->SetResetBehaviour(never);
        CHIDProtocol protocol;
        ASSERT_TRUE(protocol.Connect(kFamilyKV210));
        rig.Restart();
        int pumped = 0;
        SetPumpHook([&] {
            if (++pumped == c.endingAtPump) SetProgramEnding(true);
        });
        if (c.endingAtPump == 0) SetProgramEnding(true);
        EXPECT_FALSE(protocol.ResetDevice(kFamilyKV210));
        // The ending flag and pump hook are process-wide, so both are reset before the next case
        // starts.
        SetProgramEnding(false);
        SetPumpHook(nullptr);
        EXPECT_EQ(rig.Elapsed(), milliseconds(c.ms));
        EXPECT_EQ(device->CountWord(CMD_RESET_DEVICE), c.words);
    }
}

// After the unit returns under a new node, SendCommand on the old handles fails. A fresh Connect
// finds the new path and the link answers again.
TEST_F(ResetDeviceTest, BackUnderANewNodeConnectsThere) {
    const std::string before = m_protocol.m_devices[1].devicePath;
    Behave(true, milliseconds(2000), true);
    EXPECT_TRUE(m_protocol.ResetDevice(kFamilyKV210));
    // The old handles refer to the device that left.
    EXPECT_EQ(m_protocol.SendCommand(CMD_QUERY_MODE, 1000), CHIDProtocol::kFailed);
    ASSERT_TRUE(m_protocol.Connect(kFamilyKV210));
    EXPECT_NE(m_protocol.m_devices[1].devicePath, before);
    EXPECT_TRUE(m_protocol.IsConnected());
}

}  // namespace
}  // namespace kv
