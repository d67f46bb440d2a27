/*
 * Tests how CHIDProtocol identifies a connected unit: serial number layout and reading,
 * configuration lock, and hardware configuration with its retry prompts. It also covers the serial
 * string, PIC versions and identities, interface board detection, line presence and SIP board
 * texts. Each case builds a LinkRig with one simulated unit and scripts its status words and
 * answers. Where needed, a test overwrites fields that Connect filled, such as level or firmware
 * number, to reach one exact branch. ScriptedPrompts answers and records the message boxes a read
 * may show.
 */
#include <gtest/gtest.h>

#include "link/CHIDProtocol.h"
#include "tests/link/LinkRig.h"
#include "tests/support/ScriptedPrompts.h"

namespace kv {
namespace {

using test::LinkRig;

TEST(FormatSerialNumber, EveryLayout) {
    struct Case {
        uint32_t product;
        bool alternative;
        uint32_t serial;
        const char* text;
    };
    // Standard layout, traced for 0x26A12345: bits 29-31 give 1, 25-28 give 03, 21-24 give 05,
    // 12-19 give 018 and 0-11 give 0837 (0x345). Bit 20 adds " F". The alternative layout keeps
    // bits 29-31 and bit 20 but shows bits 21-28 as 53 and the low 20 bits as 74565 (0x12345).
    // Products 1042 and 1044 give the same text whatever the flag. 0xFFFFFFFE and 0xFFFFFFFF are
    // the named values.
    const Case cases[] = {
        {24, false, 0x26A12345, "1-03-05-018-0837"},  {24, false, 0x26B12345, "1-03-05-018-0837 F"},
        {20, true, 0x26A12345, "1-53-74565"},         {20, true, 0x26B12345, "1-53-74565 F"},
        {1042, false, 0x147804D2, "5-16-07-001234"},  {1044, true, 0x147804D2, "5-16-07-001234"},
        {24, false, 0xFFFFFFFE, "Not Supported"},     {24, false, 0xFFFFFFFF, "New Board"},
        {24, false, 0, "0-00-00-000-0000"},           {20, true, 0xFFFFFFFD, "7-255-1048573 F"}, {20, true, 0xFFEFFFFD, "7-255-1048573"}, {20, true, 0x001FFFFF, "0-0-1048575 F"},
    };
    // Formatting reads only the product id and layout flag, so no device is needed.
    CHIDProtocol p;
    for (const Case& c : cases) {
        p.m_productId = c.product;
        p.m_altSerialLayout = c.alternative;
        EXPECT_EQ(p.FormatSerialNumber(c.serial), c.text) << std::hex << c.serial;
    }
}

// A unit connected at the given level, its serial number read both ways.
TEST(ReadSerialNumber, AlternativeLayoutByProductAndBothWaysOfReading) {
    struct Case {
        uint16_t product;
        int level;
        uint32_t serial;
        bool alternative;
    };
    // ReadSerialNumber sets the layout flag from the product: 20, 18 and 0xD101 use the
    // alternative layout, while 21, 19 and 24 do not. Word 0xB370 is sent once only when the level
    // is below 11.
    const Case cases[] = {
        {20, 22, 0x03E00000, true},  {21, 22, 0x03E00000, false}, {20, 10, 0x03E00000, true},
        {18, 22, 0x00200000, true},  {19, 22, 0x00200000, false}, {24, 10, 0x26A12345, false},
        {0xD101, 22, 0x03E12345, true},
    };
    for (const Case& c : cases) {
        LinkRig rig;
        auto device = rig.AddDevice(c.product, FirmwareProfile{515, 6, 0, c.level, true});
        device->SetCommandData(CMD_GET_PROTOCOL_LEVEL, static_cast<uint16_t>(c.level));
        // Both status words are set so no case reads as locked before the serial is fetched.
        device->SetStatus(CMD_READ_STATUS_41, 0x80);  // product 18: not held
        device->SetStatus(CMD_READ_STATUS_36, 0x00);  // no jumper
        device->SetSerialNumber(c.serial);
        CHIDProtocol p;
        ASSERT_TRUE(p.Connect(c.product));
        // Connect stored whatever level the unit reported, so it is reset to the case's level to
        // choose the read path.
        p.m_protocolLevel = c.level;
        EXPECT_EQ(p.ReadSerialNumber(), c.serial) << c.product;
        EXPECT_EQ(p.m_serialNumber, c.serial);
        EXPECT_EQ(p.m_altSerialLayout, c.alternative) << c.product;
        EXPECT_EQ(device->CountWord(0xB370), c.level < 11 ? 1 : 0);
    }
}

// With this descriptor's short input reports, the serial is read through word 0xB300, sent once,
// and word 0xF005 is never used.
TEST(ReadSerialNumber, ShortInputReportsReadTheNibbles) {
    LinkRig rig;
    auto device = rig.AddDevice(24, FirmwareProfile{515, 5, 3, 22, true}, 0x3A52,
                                SimulatedDevice::VendorReportDescriptor(7, 64));
    device->SetSerialNumber(0x12345678);
    CHIDProtocol p;
    ASSERT_TRUE(p.Connect(24));
    EXPECT_EQ(p.ReadSerialNumber(), 0x12345678u);
    EXPECT_EQ(device->CountWord(0xB300), 1);
    EXPECT_EQ(device->CountWord(0xF005), 0);
}

TEST(ReadSerialNumber, LockedAndSilentUnits) {
    LinkRig rig;
    // Product 18 below firmware 6.0 reports the held button with bit 7 clear.
    auto device = rig.AddDevice(18, FirmwareProfile{515, 5, 5, 22, true});
    device->SetStatus(CMD_READ_STATUS_41, 0x00);
    CHIDProtocol p;
    ASSERT_TRUE(p.Connect(18));
    EXPECT_TRUE(p.IsConfigurationLocked());
    // A locked unit returns 0xFFFFFFFD but stores 0xFFFFFFFF, which is why the serial text reads
    // "New Board".
    EXPECT_EQ(p.ReadSerialNumber(), 0xFFFFFFFDu);
    EXPECT_EQ(p.GetSerialNumberText(), "New Board");

    device->SetStatus(CMD_READ_STATUS_41, 0x80);
    AnswerPlan silent;
    silent.silent = true;
    device->SetDefaultPlan(silent);
    p.m_serialNumber = 0x12345678;
    EXPECT_EQ(p.ReadSerialNumber(), 0xFFFFFFFDu);  // the status word went unanswered: locked
    EXPECT_EQ(p.m_serialNumber, 0xFFFFFFFFu);
    device->SetDefaultPlan({});
    // When only the serial word goes unanswered, the call returns 0xFFFFFFFE and leaves the stored
    // serial untouched.
    device->SetCommand(0xB600, [](uint16_t) { return std::nullopt; });
    p.m_serialNumber = 0x12345678;
    EXPECT_EQ(p.ReadSerialNumber(), 0xFFFFFFFEu);
    EXPECT_EQ(p.m_serialNumber, 0x12345678u);
}

// Product 18 below 6.0 is locked when status 41 bit 7 is clear. Product 19 at 4000 is locked when
// that bit is set or unanswered, but not at 5000. Products 274 and 1043 are not locked. Product 24
// at level 20 is never locked. At levels 10 and 12 it is locked only when status 36 bit 7 is set
// and the serial is blank.
TEST(IsConfigurationLocked, ByProductAndStatus) {
    struct Case {
        uint16_t product;
        int major, minor;
        int level;
        std::optional<uint8_t> status41;
        std::optional<uint8_t> status36;
        uint32_t serial;
        bool locked;
    };
    const Case cases[] = {
        {18, 5, 500, 22, 0x00, {}, 0, true},    // product 18 at 5500 with bit 7 clear
        {18, 5, 500, 22, 0x80, {}, 0, false},
        {18, 6, 0, 22, 0x00, {}, 0, false},     // from 6.0 on never
        {19, 4, 0, 22, 0x00, {}, 0, false},     // product 19 at 4000 with bit 7 clear
        {19, 4, 0, 22, 0x80, {}, 0, true},
        {19, 4, 0, 22, {}, {}, 0, true},        // no answer: locked
        {19, 5, 0, 22, 0x80, {}, 0, false},
        {274, 1, 0, 10, 0x80, 0x80, 0x00010000, false},
        {1043, 1, 0, 10, 0x80, 0x80, 0x00010000, false},
        {24, 1, 0, 20, {}, 0x80, 0x00010000, false},  // level 20: never
        {24, 1, 0, 12, {}, 0x80, 0x00010000, true},   // jumper fitted, serial blank (request)
        {24, 1, 0, 10, {}, 0x80, 0x00010000, true},   // the same read by nibbles
        {24, 1, 0, 12, {}, 0x80, 0x00010001, false},  // a serial is stored
        {24, 1, 0, 10, {}, 0x00, 0x00010000, false},  // no jumper
        {24, 1, 0, 10, {}, {}, 0x00010000, false},    // no answer to the jumper word
    };
    for (const Case& c : cases) {
        LinkRig rig;
        auto device = rig.AddDevice(c.product, FirmwareProfile{515, c.major, c.minor, c.level, true});
        if (c.status41) device->SetStatus(CMD_READ_STATUS_41, *c.status41);
        if (c.status36) device->SetStatus(CMD_READ_STATUS_36, *c.status36);
        device->SetSerialNumber(c.serial);
        CHIDProtocol p;
        ASSERT_TRUE(p.Connect(c.product));
        // The firmware number is rebuilt as major*1000+minor, so the row (5, 500) gives 5500,
        // which sits past 5000 but below 6000.
        p.m_firmwareNumber = c.major * 1000 + c.minor;
        p.m_protocolLevel = c.level;
        EXPECT_EQ(p.IsConfigurationLocked(), c.locked) << c.product << " at " << p.m_firmwareNumber << " level " << c.level;
    }
}

// The fixture's unit runs at level 12 with status 36 clear, so reads start unlocked unless a test
// sets the jumper or the held-button status.
class HardwareConfigurationTest : public testing::Test {
protected:
    void Connect(uint16_t product) {
        m_device = m_rig.AddDevice(product, FirmwareProfile{515, 5, 3, 12, true});
        m_device->SetStatus(CMD_READ_STATUS_36, 0x00);
        ASSERT_TRUE(m_protocol.Connect(product));
    }

    LinkRig m_rig;
    test::ScriptedPrompts m_prompts;
    std::shared_ptr<SimulatedFirmware> m_device;
    CHIDProtocol m_protocol;
};

// The fourth byte becomes the hardware version, 0x07 giving 7 and 0x01 giving 1. The first byte
// selects the DSP, clock and memory type, so changing only that byte moves all three.
TEST_F(HardwareConfigurationTest, DecodesTheConfigurationByte) {
    Connect(24);
    m_device->SetHardwareConfiguration({0x06, 0x00, 0x00, 0x07, 0x00, 0x00});
    HardwareConfiguration out;
    ASSERT_TRUE(m_protocol.ReadHardwareConfiguration(out));
    EXPECT_EQ(out.dspType, 5509u);
    EXPECT_EQ(out.dspName, "TMS320VC5509");
    EXPECT_EQ(out.clockMHz, 192u);
    EXPECT_EQ(out.memoryType, 0u);
    EXPECT_EQ(out.hardwareVersion, 7u);

    m_device->SetHardwareConfiguration({0x2F, 0x00, 0x00, 0x01, 0x00, 0x00});
    ASSERT_TRUE(m_protocol.ReadHardwareConfiguration(out));
    EXPECT_EQ(out.dspName, "TMS320C6746");
    EXPECT_EQ(out.clockMHz, 108u);  // clock code 3 keeps the default
    EXPECT_EQ(out.memoryType, 2u);
}

// An all-0xFF block gives type 0, 108 MHz and an empty name that replaces the old one. No prompt
// is shown.
TEST_F(HardwareConfigurationTest, UnconfiguredUnitGivesTheDefaults) {
    Connect(24);
    m_device->SetHardwareConfiguration({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    HardwareConfiguration out;
    out.dspName = "stale";
    ASSERT_TRUE(m_protocol.ReadHardwareConfiguration(out));
    EXPECT_EQ(out.dspType, 0u);
    EXPECT_EQ(out.dspName, "");
    EXPECT_EQ(out.clockMHz, 108u);
    EXPECT_TRUE(m_prompts.Shown().empty());
}

// The jumper is fitted and the serial is blank, so the unit stays locked. Each OK shows the same
// prompt again, and the read gives up after the fifth.
TEST_F(HardwareConfigurationTest, ALockedUnitIsPromptedFiveTimesAtMost) {
    Connect(24);
    m_device->SetStatus(CMD_READ_STATUS_36, 0x80);
    m_device->SetSerialNumber(0x00010000);
    for (int i = 0; i < 5; ++i) m_prompts.QueueButton(IDOK);
    HardwareConfiguration out;
    EXPECT_FALSE(m_protocol.ReadHardwareConfiguration(out));
    ASSERT_EQ(m_prompts.Shown().size(), 5u);
    EXPECT_EQ(m_prompts.Shown()[0].text,
              "You should remove protection jumper J5 for reading the hardware configuration.   ");
    EXPECT_EQ(m_prompts.Shown()[0].title, "Reading Configuration");
    EXPECT_EQ(m_prompts.Shown()[0].style, MB_OKCANCEL | MB_ICONEXCLAMATION);
}

// Product 19 at 4000 with status 41 bit 7 set is locked. Cancel ends the read after a single
// prompt.
TEST_F(HardwareConfigurationTest, CancelEndsAtOnce) {
    Connect(19);
    m_device->SetStatus(CMD_READ_STATUS_41, 0x80);  // volume-up held
    m_protocol.m_firmwareNumber = 4000;
    m_prompts.QueueButton(IDCANCEL);
    HardwareConfiguration out;
    EXPECT_FALSE(m_protocol.ReadHardwareConfiguration(out));
    ASSERT_EQ(m_prompts.Shown().size(), 1u);
    EXPECT_EQ(m_prompts.Shown()[0].text,
              "You should release the volume up button for reading the hardware configuration.   ");
}

// Below level 11 nothing is read. After OpenDevice(false) closes the link, level 12 reads nothing
// either.
TEST_F(HardwareConfigurationTest, LevelBelow11OrNotConnectedReadsNothing) {
    Connect(24);
    HardwareConfiguration out;
    m_protocol.m_protocolLevel = 10;
    EXPECT_FALSE(m_protocol.ReadHardwareConfiguration(out));
    m_protocol.m_protocolLevel = 12;
    m_protocol.OpenDevice(false);
    EXPECT_FALSE(m_protocol.ReadHardwareConfiguration(out));
}

// The string comes in chunks through word 0xF01A, so seven bytes take two reads. The 0xFF byte is
// dropped, giving "AB1234". A 30-character string is cut to 20. Level 21 returns an empty string
// without sending anything, and an unanswering unit gives "Read Error".
TEST(ReadSerialNumberString, ChunksUntilAZeroByte) {
    LinkRig rig;
    auto device = rig.AddDevice(24);
    device->SetSerialString(std::string("AB12\xFF" "34", 7));
    CHIDProtocol p;
    ASSERT_TRUE(p.Connect(24));
    EXPECT_EQ(p.ReadSerialNumberString(), "AB1234");
    EXPECT_EQ(device->CountWord(0xF01A), 2);

    device->SetSerialString(std::string(30, 'x'));
    EXPECT_EQ(p.ReadSerialNumberString(), std::string(20, 'x'));
    p.m_protocolLevel = 21;
    EXPECT_EQ(p.ReadSerialNumberString(), "");
    p.m_protocolLevel = 22;
    AnswerPlan silent;
    silent.silent = true;
    device->SetDefaultPlan(silent);
    EXPECT_EQ(p.ReadSerialNumberString(), "Read Error");
}

// PIC 1 answers both version words. An error answer from PIC 2 makes the call fail and leaves the
// error code in version[0] with version[1] set to 0. For identity, minor 255 from selector 4
// causes a second ask with selector 1, and a 255 in that answer makes the whole call fail.
TEST(PicVersionAndIdentity, AnswersErrorsAndRetries) {
    LinkRig rig;
    auto device = rig.AddDevice(274, FirmwareProfile{515, 6, 0, 22, true});
    device->SetPicVersion(1, 0x0102, 0x0304);
    device->SetPicVersionError(2, 0x33);
    CHIDProtocol p;
    ASSERT_TRUE(p.Connect(274));
    uint16_t version[2] = {9, 9};
    EXPECT_TRUE(p.GetPicVersion(version, 1));
    EXPECT_EQ(version[0], 0x0102);
    EXPECT_EQ(version[1], 0x0304);
    EXPECT_FALSE(p.GetPicVersion(version, 2));
    EXPECT_EQ(version[0], 0x33);
    EXPECT_EQ(version[1], 0);

    uint32_t id = 0, major = 0, minor = 0;
    device->SetPicIdentity(1, 4, 2, 7, 9);
    EXPECT_TRUE(p.GetPicIdentity(1, &id, &major, &minor));
    EXPECT_EQ(id, 9u);
    EXPECT_EQ(major, 2u);
    EXPECT_EQ(minor, 7u);

    // Minor 255: asked again with selector 1.
    device->SetPicIdentity(2, 4, 1, 255, 9);
    device->SetPicIdentity(2, 1, 3, 4, 0);
    // Status 40 0x00 means a second PIC is fitted. With 0x80 the PIC 2 query fails and the id
    // becomes 0xFFFFFFFF.
    device->SetStatus(CMD_READ_STATUS_40, 0x00);  // a second PIC is fitted
    EXPECT_TRUE(p.GetPicIdentity(2, &id, &major, &minor));
    EXPECT_EQ(id, 5u);
    EXPECT_EQ(major, 3u);
    EXPECT_EQ(minor, 4u);

    // The retry that fails is a failure.
    device->SetPicIdentity(1, 4, 1, 255, 9);
    EXPECT_FALSE(p.GetPicIdentity(1, &id, &major, &minor));

    // No second PIC.
    device->SetStatus(CMD_READ_STATUS_40, 0x80);
    EXPECT_FALSE(p.GetPicIdentity(2, &id, &major, &minor));
    EXPECT_EQ(id, 0xFFFFFFFFu);

    // Families that never tell.
    p.m_productId = 20;
    const size_t before = device->Transcript().size();
    EXPECT_FALSE(p.GetPicIdentity(1, &id, &major, &minor));
    EXPECT_EQ(device->Transcript().size(), before);
}

// An absent optional leaves that status word, line table or PIC 2 answer unset on the unit.
// pulses1 and pulses2 are the expected Pulses counts for 1 and 2.
struct BoardCase {
    const char* name;
    uint16_t product;
    int major, minor, level;
    std::optional<uint8_t> status41, status40;
    std::optional<std::array<bool, 4>> line;
    std::optional<uint16_t> pic2Low;  // PIC 2 version word 2; absent: PIC 2 does not answer
    uint16_t interfaceType;
    int32_t code;
    const char* board;
    int pulses1, pulses2;
};

// From 6.0 on, status 41 0x04 means no board (3010). Otherwise status 40 0x00 reads PIC 2: word 0
// gives PSTN (3020), 4 gives smart (3030) and silence gives 0. Status 40 0x80, 0x84 and 0x88 give
// 3040, 3050 and 3010. Below 6.0, status 41 0x00 is a daisy chain. 0x08 probes the line through
// the relays, with 3021/3022 for one or two lines and 3030 for no line, but level 9 only looks
// once. Mantle units go by interface type.
TEST(DetectInterfaceBoard, BothFirmwarePathsAndTheOtherFamilies) {
    using Line = std::array<bool, 4>;
    const BoardCase cases[] = {
        // From firmware 6.0 on, the status words tell.
        {"no board", 274, 6, 0, 22, 0x04, {}, {}, {}, 0, 3010, "", 0, 0},
        {"PSTN by PIC 2", 274, 6, 0, 22, 0x00, 0x00, {}, 0x0000, 0, 3020, "KV412 - PSTN Line Analog Interface", 0, 0},
        {"smart by PIC 2", 18, 6, 0, 22, 0x00, 0x00, {}, 0x0004, 0, 3030, "KV413 - Smart", 0, 0},
        {"PIC 2 silent", 274, 6, 0, 22, 0x00, 0x00, {}, {}, 0, 0, "", 0, 0},
        {"external power", 530, 6, 0, 22, 0x00, 0x80, {}, {}, 0, 3040, "KV414 - External Power Interface", 0, 0},
        {"SIP", 274, 6, 0, 22, 0x00, 0x84, {}, {}, 0, 3050, "KV415 - SIP Interface", 0, 0},
        {"board code 8", 274, 6, 0, 22, 0x00, 0x88, {}, {}, 0, 3010, "", 0, 0},
        // Below 6.0, the relays and the line tell.
        {"daisy chain", 18, 5, 0, 22, 0x00, 0x00, {}, {}, 0, 3040, "KV414 - Daisy Chain Interface", 0, 0},
        {"line at once, old level", 18, 5, 0, 9, 0x08, 0x00, Line{true, true, true, true}, {}, 0, 3020,
         "KV412-L - PSTN Line Analog Interface", 0, 0},
        {"line on both", 18, 5, 0, 22, 0x08, 0x00, Line{true, true, true, true}, {}, 0, 3022,
         "KV412-2L - PSTN 2 Line Analog Interface", 1, 1},
        {"line on relay 1 only", 18, 5, 0, 22, 0x08, 0x00, Line{true, false, false, false}, {}, 0, 3021,
         "KV412-1L - PSTN 1 Line Analog Interface", 2, 1},
        {"line after relay 2", 18, 5, 0, 22, 0x08, 0x00, Line{false, false, true, false}, {}, 0, 3022,
         "KV412-2L - PSTN 2 Line Analog Interface", 0, 2},
        {"line after both relays", 18, 5, 0, 22, 0x08, 0x00, Line{false, false, false, true}, {}, 0, 3021,
         "KV412-1L - PSTN 1 Line Analog Interface", 2, 1},
        {"no line, no board", 18, 5, 0, 22, 0x0C, 0x00, Line{false, false, false, false}, {}, 0, 3010, "", 2, 1},
        {"no line, codec", 18, 5, 0, 22, 0x08, 0x00, Line{false, false, false, false}, {}, 0, 3030,
         "KV413/KV415 - Video Codec or Digital phone interface", 2, 1},
        {"no line, old level", 18, 5, 0, 9, 0x08, 0x00, Line{false, false, false, false}, {}, 0, 0, "", 0, 0},
        // The other families.
        {"KV520 line", 23, 2, 1, 22, {}, 0x00, Line{true, true, true, true}, {}, 0, 4020,
         "KV522-L - PSTN Line Analog Interface", 0, 0},
        {"KV520 line after relay 1", 23, 5, 0, 22, 0x00, {}, Line{false, true, false, false}, {}, 0, 4020,
         "KV522-L - PSTN Line Analog Interface", 2, 0},
        {"KV520 no line", 23, 2, 1, 22, {}, 0x00, Line{false, false, false, false}, {}, 0, 0, "", 1, 0},
        {"KV520 old", 23, 2, 0, 22, {}, {}, {}, {}, 0, 4010, "", 0, 0},
        {"other product", 24, 5, 3, 22, {}, {}, {}, {}, 0, 4010, "", 0, 0},
        {"Mantle SIP", 1043, 1, 0, 22, {}, {}, {}, {}, 0x0300, 5050, "KV635-SIP", 0, 0},
        {"Mantle PSTN", 1044, 1, 0, 22, {}, {}, {}, {}, 0x0100, 5020, "KV630-PSTN", 0, 0},
        {"Mantle unknown", 1044, 1, 0, 22, {}, {}, {}, {}, 0x0200, 0, "", 0, 0},
    };
    for (const BoardCase& c : cases) {
        SCOPED_TRACE(c.name);
        LinkRig rig;
        auto device = rig.AddDevice(c.product, FirmwareProfile{515, c.major, c.minor, c.level, true});
        if (c.status41) device->SetStatus(CMD_READ_STATUS_41, *c.status41);
        if (c.status40) device->SetStatus(CMD_READ_STATUS_40, *c.status40);
        if (c.line) device->SetLineTable(*c.line);
        if (c.pic2Low) device->SetPicVersion(2, 0, *c.pic2Low);
        device->SetInterfaceType(c.interfaceType);
        CHIDProtocol p;
        ASSERT_TRUE(p.Connect(c.product));
        p.m_protocolLevel = c.level;
        // DetectInterfaceBoard returns the board name and also stores both the code and the name.
        EXPECT_EQ(p.DetectInterfaceBoard(), c.board);
        EXPECT_EQ(p.m_interfaceCode, c.code);
        EXPECT_EQ(p.m_interfaceName, c.board);
        EXPECT_EQ(device->Pulses(1), c.pulses1);
        EXPECT_EQ(device->Pulses(2), c.pulses2);
    }
}

// The second call returns the stored name without sending anything to the unit.
TEST(DetectInterfaceBoard, ANameOnceFoundIsKept) {
    LinkRig rig;
    auto device = rig.AddDevice(1043, FirmwareProfile{515, 1, 0, 22, true});
    device->SetInterfaceType(0x0300);
    CHIDProtocol p;
    ASSERT_TRUE(p.Connect(1043));
    EXPECT_EQ(p.DetectInterfaceBoard(), "KV635-SIP");
    const size_t sent = device->Transcript().size();
    EXPECT_EQ(p.DetectInterfaceBoard(), "KV635-SIP");
    EXPECT_EQ(device->Transcript().size(), sent);
}

// Product 1042 with interface type 0x0100 gets algorithm 1 and the name "Mantle-PSTN" without
// CMD_GET_ALGORITHM_ID being sent.
TEST(Connect, MantleWithThePstnBoardRunsAlgorithm1) {
    LinkRig rig;
    auto device = rig.AddDevice(1042, FirmwareProfile{515, 1, 0, 22, true});
    device->SetInterfaceType(0x0100);
    CHIDProtocol p;
    ASSERT_TRUE(p.Connect(1042));
    EXPECT_EQ(p.m_algorithmId, 1u);
    EXPECT_EQ(p.GetProductName(), "Mantle-PSTN");
    EXPECT_EQ(device->CountWord(CMD_GET_ALGORITHM_ID), 0);
}

// Product 274 follows its line table, and product 24 always reports no line.
TEST(IsLinePresent, ByProduct) {
    LinkRig rig;
    auto device = rig.AddDevice(274, FirmwareProfile{515, 6, 0, 22, true});
    device->SetLineTable({true, true, true, true});
    CHIDProtocol p;
    ASSERT_TRUE(p.Connect(274));
    EXPECT_TRUE(p.IsLinePresent());
    device->SetLineTable({false, false, false, false});
    EXPECT_FALSE(p.IsLinePresent());
    p.m_productId = 24;
    EXPECT_FALSE(p.IsLinePresent());
    // A KV520 whose status word goes unanswered has no line.
    p.m_productId = 23;
    p.m_firmwareNumber = 4000;
    EXPECT_FALSE(p.IsLinePresent());
}

// The MAC is built from the three words of item 4 as hex byte pairs: 0x0012, 0x34AB, 0xCDEF gives
// 00:12:34:AB:CD:EF. The version and address words are joined with dots. An all-zero address is
// "No IP", and 0xFFFF prints as -1, a signed 16-bit value. After an error answer is set, the
// address text is "Reading Error". Level 21 gives empty texts.
TEST(SipBoardTexts, MacVersionAndAddress) {
    LinkRig rig;
    auto device = rig.AddDevice(1043, FirmwareProfile{515, 1, 0, 22, true});
    device->SetInterfaceType(0x0300);
    device->SetSipWords(4, {0x0012, 0x34AB, 0xCDEF, 0});
    device->SetSipWords(6, {1, 2, 3, 40});
    device->SetSipWords(8, {192, 168, 1, 20});
    CHIDProtocol p;
    ASSERT_TRUE(p.Connect(1043));
    EXPECT_EQ(p.GetMacAddressText(), "00:12:34:AB:CD:EF");
    EXPECT_EQ(p.GetSipVersionText(), "1.2.3.40");
    EXPECT_EQ(p.GetIpAddressText(), "192.168.1.20");
    device->SetSipWords(8, {0, 0, 0, 0});
    EXPECT_EQ(p.GetIpAddressText(), "No IP");
    device->SetSipWords(8, {0xFFFF, 168, 1, 20});
    EXPECT_EQ(p.GetIpAddressText(), "-1.168.1.20");
    device->SetParameterError(6, 13, 253, 2);
    EXPECT_EQ(p.GetIpAddressText(), "Reading Error");
    p.m_protocolLevel = 21;
    EXPECT_EQ(p.GetMacAddressText(), "");
}

// Product 24 ends with code 4010 and no SIP board, so both texts stay empty.
TEST(SipBoardTexts, OnlyWithTheSipBoard) {
    LinkRig rig;
    auto device = rig.AddDevice(24, FirmwareProfile{515, 5, 3, 22, true});
    CHIDProtocol p;
    ASSERT_TRUE(p.Connect(24));
    EXPECT_EQ(p.GetMacAddressText(), "");
    EXPECT_EQ(p.m_interfaceCode, 4010);
    EXPECT_EQ(p.GetIpAddressText(), "");
}

}  // namespace
}  // namespace kv
