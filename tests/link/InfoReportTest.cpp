/*
 * Tests for CHIDProtocol::GetDeviceInfoText and the relay to a unit behind a controller, run
 * against simulated firmware on a LinkRig. Each test sets firmware values, connects, and then
 * compares the report or inspects the report, the controller's transcript of written reports, the
 * prompts shown and the protocol's fields. The ControllerTest fixture puts a controller on the
 * backend and builds a second unit that is reachable only once a test attaches it as the
 * controller's slave. RelayBitWrites scans the controller transcript for writes of the relay word.
 */
#include <gtest/gtest.h>

#include "link/CHIDProtocol.h"
#include "tests/link/LinkRig.h"
#include "tests/support/ScriptedPrompts.h"

namespace kv {
namespace {

using test::LinkRig;

// A unit that answers everything the report asks.
void Describe(SimulatedFirmware& unit) {
    // The last three values come back in the report as "Main PIC Software: ID-7, Version-2.5".
    unit.SetPicIdentity(1, 4, 2, 5, 7);
    // Parameter 1 of block 0 fills the "Audio Device Name" line, and parameter 12 (next line)
    // fills the "Description" line after a blank line.
    unit.SetStringParameter(0, 1, "KV210 Audio");
    unit.SetStringParameter(0, 12, "Lobby unit");
}

// The whole report is compared exactly, so any change to its labels, tab padding, spelling or line
// order fails this test.
TEST(DeviceInfoText, PlainUnitByteForByte) {
    LinkRig rig;
    // Product 24 is shown as "Product ID: 0x18", and the profile values 515, 5, 3 and 22 appear as
    // Product Type 515, Software Version 5.3 and Protocol Version 22.
    auto unit = rig.AddDevice(24, FirmwareProfile{515, 5, 3, 22, true});
    Describe(*unit);
    unit->SetSerialString("SN-0001");
    CHIDProtocol p;
    ASSERT_TRUE(p.Connect(kFamilyKV210));
    const std::string expected =
        "Connected to KV210"
        "\r\nS/N\t               \t\t: SN-0001"
        "\r\nUnit ID\t               \t\t: 1-03-05-018-0837"
        "\r\nDSP TYPE             \t\t: TMS320VC5509"
        "\r\nMemory Type        \t\t: Paralel"
        "\r\nHardware Version\t\t: 2"
        "\r\nProduct Type       \t\t: 515"
        "\r\nSoftware Version \t\t: 5.3"
        "\r\nProtocol Version \t\t: 22"
        "\r\nAlgorithm             \t\t: Acoustic Echo Canceller"
        "\r\nNumber of Channels           \t: 1"
        "\r\nSampling Frequency           \t: 16kHz"
        "\r\nHex File \t\t\t: Orvl_AEC3_5507_1CH_16Khz     "
        "\r\nMain PIC Software\t\t: ID-7, Version-2.5"
        "\r\nProduct ID              \t\t: 0x18"
        "\r\nAudio Device Name            \t: KV210 Audio"
        "\r\n\r\nDescription           \t\t: Lobby unit";
    EXPECT_EQ(p.GetDeviceInfoText(), expected);
    // m_infoStrings keeps seven report parts. Here index 1 is the hex file, 2 the algorithm, 3 the
    // channel count, 4 the sampling rate and 5 the PIC line, while 0 and 6 stay empty.
    EXPECT_EQ(p.m_infoStrings, (std::array<std::string, 7>{"", "Orvl_AEC3_5507_1CH_16Khz", "Acoustic Echo Canceller",
                                                          "1", "16kHz", "ID-7, Version-2.5", ""}));
}

// Product 1043 is reported as 0x413. The interface line follows the heading directly, joined by
// "\n\r", and m_infoStrings[0] holds it.
TEST(DeviceInfoText, SipUnitWithInterfaceLine) {
    LinkRig rig;
    auto unit = rig.AddDevice(1043, FirmwareProfile{515, 1, 0, 22, true});
    unit->SetInterfaceType(0x0300);
    unit->SetSipWords(4, {0x0012, 0x34AB, 0xCDEF, 0});
    unit->SetSipWords(6, {1, 2, 3, 4});
    unit->SetSipWords(8, {0, 0, 0, 0});
    // The serial is set as a number rather than a string, and the report then has no S/N line,
    // only the Unit ID line.
    unit->SetSerialNumber(0x147804D2);
    CHIDProtocol p;
    ASSERT_TRUE(p.Connect(1043));
    const std::string expected =
        "Connected to Mantle-PSTN\n\rInterface type    \t\t: KV635-SIP"
        "\r\nUnit ID\t               \t\t: 5-16-07-001234"
        "\r\nMAC Address         \t\t: 00:12:34:AB:CD:EF"
        "\r\nDSP TYPE             \t\t: TMS320VC5509"
        "\r\nMemory Type        \t\t: Paralel"
        "\r\nHardware Version\t\t: 2"
        "\r\nProduct Type       \t\t: 515"
        "\r\nSoftware Version \t\t: 1.0"
        "\r\nProtocol Version \t\t: 22"
        "\r\nSIP Version           \t\t: 1.2.3.4"
        "\r\nIP Address           \t\t: No IP"
        "\r\nProduct ID              \t\t: 0x413";
    EXPECT_EQ(p.GetDeviceInfoText(), expected);
    EXPECT_EQ(p.m_infoStrings[0], "\n\rInterface type    \t\t: KV635-SIP");
}

TEST(DeviceInfoText, AlgorithmLinesOnlyForKnownAlgorithmsOfTheKV210Family) {
    struct Case {
        uint16_t product;
        uint16_t algorithm;
        bool lines;
    };
    // Only products 32767 with algorithm 540 and 29 with 531 get Algorithm and Hex File lines;
    // 24/522 and 18/515 get neither.
    for (const Case& c : {Case{24, 522, false}, Case{18, 515, false}, Case{32767, 540, true}, Case{29, 531, true}}) {
        LinkRig rig;
        auto unit = rig.AddDevice(c.product, FirmwareProfile{c.algorithm, 6, 0, 22, true});
        unit->SetStatus(CMD_READ_STATUS_41, 0x84);
        CHIDProtocol p;
        ASSERT_TRUE(p.Connect(c.product));
        const std::string report = p.GetDeviceInfoText();
        // Streaming the product and algorithm names the failing case in the loop.
        EXPECT_EQ(report.find("Algorithm") != std::string::npos, c.lines) << c.product << " " << c.algorithm;
        EXPECT_EQ(report.find("Hex File") != std::string::npos, c.lines) << c.product << " " << c.algorithm;
    }
}

// Without Connect the report is the empty string, not a heading.
TEST(DeviceInfoText, NotConnectedIsEmpty) {
    LinkRig rig;
    CHIDProtocol p;
    EXPECT_EQ(p.GetDeviceInfoText(), "");
}

class ControllerTest : public testing::Test {
protected:
    void SetUp() override {
        // Product 786 is the controller (0x312 in kControllerLines). Its parameter 10 of block 0
        // starts at 0x0001, the word the relay bit is set in.
        m_controller = m_rig.AddDevice(786, FirmwareProfile{515, 5, 3, 22, true});
        m_controller->SetPicIdentity(1, 4, 1, 2, 6);
        m_controller->SetParameterValues(0, 10, {0x0001});
        // The unit gets the rig's clock but is not added to the backend, so the protocol reaches
        // it only through SetSlave.
        m_unit = std::make_shared<SimulatedFirmware>(
            m_rig.clock, SimulatedIdentity{0x3A52, 274, 0x100, SimulatedDevice::VendorReportDescriptor()});
        m_unit->ApplyProfile(FirmwareProfile{515, 6, 0, 22, true});
        m_unit->SetParameterValues(0, 2, {274});
        m_unit->SetStatus(CMD_READ_STATUS_41, 0x04);  // no board
        m_unit->SetStatus(CMD_READ_STATUS_40, 0x80);  // no second PIC
        m_unit->SetPicIdentity(1, 4, 3, 1, 9);
        m_unit->SetSerialNumber(0x26B12345);
        m_unit->SetStringParameter(0, 12, "Behind");
        // The assertion that follows shows the connection landed on the controller and not on the
        // rig's default device.
        ASSERT_TRUE(m_protocol.Connect(kAnyDevice));
        ASSERT_EQ(m_protocol.m_productId, 786u);
    }
    // A matching write has command 0x0C, block 0, parameter 10 (0x0A) and the value big-endian in
    // bytes 7 and 8; for example 0x4001 is sent as 0x40, 0x01.
    int RelayBitWrites(uint16_t value) const {
        int count = 0;
        for (const auto& entry : m_controller->Transcript()) {
            const std::vector<uint8_t> write{0x00, 0xF0, 0x0C, 0x00, 0x00, 0x0A, 0x00,
                                             static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
            if (std::equal(write.begin(), write.end(), entry.bytes.begin())) ++count;
        }
        return count;
    }

    LinkRig m_rig;
    test::ScriptedPrompts m_prompts;
    std::shared_ptr<SimulatedFirmware> m_controller;
    std::shared_ptr<SimulatedFirmware> m_unit;
    CHIDProtocol m_protocol;
};

// The controller's own lines; its "Hardware Version " label has a trailing space that the unit's
// line does not.
const char* const kControllerLines =
    "\r\nUnit ID\t               \t\t: 1-03-05-018-0837"
    "\r\nHardware Version \t\t: 2"
    "\r\nSoftware Version \t\t: 5.3"
    "\r\nProtocol Version \t\t: 22"
    "\r\nPIC Software        \t\t: ID-6, Version-1.2"
    "\r\nProduct ID              \t\t: 0x312";

TEST_F(ControllerTest, WithoutAUnitBehindOnlyTheControllerLines) {
    // A PIC version of 0 ends the report after the controller lines under "Connected to", and the
    // relay bit is never set.
    m_controller->SetPicVersion(1, 0x0000, 0x0000);
    EXPECT_EQ(m_protocol.GetDeviceInfoText(), std::string("Connected to Tessaly Controller") + kControllerLines);
    EXPECT_EQ(RelayBitWrites(0x4001), 0);
}

TEST_F(ControllerTest, WithAUnitBehindTheReportGoesOnThroughTheRelay) {
    // With 0x0008 and a slave, the heading becomes "Connected via", a dashed separator follows,
    // and then comes the unit's own report.
    m_controller->SetPicVersion(1, 0x0000, 0x0008);
    m_controller->SetSlave(m_unit);
    const std::string expected = std::string("Connected via Tessaly Controller") + kControllerLines +
                                 "\r\n---------------------------------------------------------\r\n"
                                 "Connected to Tessaly3"
                                 "\r\nUnit ID\t               \t\t: 1-03-05-018-0837 F"
                                 "\r\nDSP TYPE             \t\t: TMS320VC5509"
                                 "\r\nMemory Type        \t\t: Paralel"
                                 "\r\nHardware Version\t\t: 2"
                                 "\r\nProduct Type       \t\t: 515"
                                 "\r\nSoftware Version \t\t: 6.0"
                                 "\r\nProtocol Version \t\t: 22"
                                 "\r\nMain PIC Software\t\t: ID-9, Version-3.1"
                                 "\r\n\r\nDescription           \t\t: Behind";
    EXPECT_EQ(m_protocol.GetDeviceInfoText(), expected);
    EXPECT_EQ(m_protocol.m_slaveIndex, 0);
    // The relay bit is set once (0x4001) and cleared once (0x0001), leaving the parameter as it
    // started. The protocol then holds the controller's product and level again, and no prompt is
    // shown.
    EXPECT_EQ(RelayBitWrites(0x4001), 1);
    EXPECT_EQ(RelayBitWrites(0x0001), 1);
    EXPECT_EQ(m_controller->ParameterValues(0, 10), (std::vector<uint16_t>{0x0001}));
    // Connected to the controller again.
    EXPECT_EQ(m_protocol.m_productId, 786u);
    EXPECT_EQ(m_protocol.m_protocolLevel, 22);
    EXPECT_TRUE(m_prompts.Shown().empty());
}

TEST_F(ControllerTest, ARelayThatStopsAnsweringShowsItsMessages) {
    // Nothing answers through the relay, so six "WaitForSlaveAnswer" prompts come, one queued OK
    // each. The report still gets its separator, and the slave index and product fall back to the
    // controller's.
    m_controller->SetPicVersion(1, 0x0000, 0x0008);
    // No unit answers: the reply bit never comes.
    for (int i = 0; i < 6; ++i) m_prompts.QueueButton(IDOK);
    const std::string report = m_protocol.GetDeviceInfoText();
    EXPECT_EQ(report.substr(0, 32), "Connected via Tessaly Controller");
    EXPECT_NE(report.find("\r\n---------------------------------------------------------\r\nConnected to "),
              std::string::npos);
    ASSERT_EQ(m_prompts.Shown().size(), 6u);
    EXPECT_EQ(m_prompts.Shown()[0].title, "WaitForSlaveAnswer");
    EXPECT_EQ(m_prompts.Shown()[0].text, "There is no reply from slave (PIC_DATA_CONTROL_PAR = 2, bit 0x200 is low)\r\n");
    EXPECT_EQ(m_prompts.Shown()[0].style, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(m_protocol.m_slaveIndex, 0);
    EXPECT_EQ(m_protocol.m_productId, 786u);
}

TEST_F(ControllerTest, AReplyFromTheWrongSlaveFails) {
    m_controller->SetSlave(m_unit, 3);
    // Giving the controller the same level as the unit lets SendCommand go through the mailbox to
    // slave 16, while the slave answers as 3.
    m_protocol.m_controllerProtocolLevel = m_protocol.m_protocolLevel;
    m_protocol.m_slaveIndex = 16;
    m_prompts.QueueButton(IDOK);
    EXPECT_EQ(m_protocol.SendCommand(CMD_QUERY_MODE, 1000), CHIDProtocol::kFailed);
    ASSERT_EQ(m_prompts.Shown().size(), 1u);
    EXPECT_EQ(m_prompts.Shown()[0].text, "Replay from wrong slave: 3 instead of 16\r\n");
    EXPECT_EQ(m_protocol.m_slaveIndex, 16);
    // The control word went out twice: to send, and with the reply bit taken back.
    int controlWrites = 0;
    // Command 0x0C to block 7, parameter 1, value 0x0002.
    const std::vector<uint8_t> control{0x00, 0xF0, 0x0C, 0x00, 0x07, 0x01, 0x00, 0x00, 0x02};
    for (const auto& entry : m_controller->Transcript()) {
        if (std::equal(control.begin(), control.end(), entry.bytes.begin())) ++controlWrites;
    }
    EXPECT_EQ(controlWrites, 2);
}

TEST_F(ControllerTest, RelayWritesOnlyWhatChangedAndLogsBothWays) {
    m_controller->SetSlave(m_unit);
    m_protocol.m_controllerProtocolLevel = m_protocol.m_protocolLevel;
    m_protocol.m_slaveIndex = 16;
    m_rig.viewer->records.clear();
    // The first exchange fills the address and data caches; the second finds them unchanged.
    EXPECT_EQ(m_protocol.SendCommand(CMD_QUERY_MODE, 1000), 0x0555u);
    const size_t writesBefore = m_controller->Transcript().size();
    EXPECT_EQ(m_protocol.SendCommand(CMD_QUERY_MODE, 1000), 0x0555u);
    // The second time only the control word is written and polled, the header and answer read.
    int mailboxWrites = 0;
    for (size_t i = writesBefore; i < m_controller->Transcript().size(); ++i) {
        const auto& bytes = m_controller->Transcript()[i].bytes;
        // A mailbox write is command 0x0E to block 7, parameter 7.
        if (bytes[2] == 0x0E && bytes[4] == 7 && bytes[5] == 7) ++mailboxWrites;
    }
    EXPECT_EQ(mailboxWrites, 0);

    std::vector<std::string> texts;
    for (const ViewerRecord& record : m_rig.viewer->records) {
        if (record.type == ViewerRecord::kText) texts.push_back(record.text.data());
    }
    ASSERT_GE(texts.size(), 2u);
    // The viewer logs the relayed request and the answer, each as one text record.
    EXPECT_EQ(texts[0], "Send to  Slave:  0x33, 0x0A, 0x05, 0x55, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00\r\n");
    EXPECT_EQ(texts[1], "Get from Slave:  0x33, 0x0A, 0x05, 0x55, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00\r\n");
}

TEST_F(ControllerTest, WritesThatFailAreNotCached) {
    m_controller->SetSlave(m_unit);
    // After the failed write both caches still hold 0xFFFF, so nothing from it counts as already
    // written.
    m_protocol.m_controllerProtocolLevel = 12;  // the mailbox cannot be written at this level
    m_protocol.m_slaveIndex = 16;
    m_prompts.QueueButton(IDOK);
    EXPECT_EQ(m_protocol.SendCommand(CMD_QUERY_MODE, 1000), CHIDProtocol::kFailed);
    EXPECT_EQ(m_protocol.m_slaveAddressCache, 0xFFFF);
    EXPECT_EQ(m_protocol.m_slaveDataCache, (std::array<uint16_t, 4>{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}));
}

TEST_F(ControllerTest, RelayBitIsLeftAloneWhenItCannotBeRead) {
    m_controller->SetPicVersion(1, 0x0000, 0x0008);
    m_controller->SetSlave(m_unit);
    // The relay word cannot be read, yet the report still reaches the unit, and no write to
    // parameter 10 of block 0 is made.
    m_controller->SetParameterError(0, 10, 255);
    EXPECT_NE(m_protocol.GetDeviceInfoText().find("Connected to Tessaly3"), std::string::npos);
    for (const auto& entry : m_controller->Transcript()) {
        EXPECT_FALSE(entry.bytes[2] == 0x0C && entry.bytes[4] == 0 && entry.bytes[5] == 10);
    }
}

}  // namespace
}  // namespace kv
