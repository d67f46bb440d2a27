// The simulated unit's way into its boot loader and back: short reports in normal running, the
// burn word, the loader's identification, erase, programming reports into flash, the boot area,
// starting the programmed image (or the backup), and the fault knobs. Driven through raw handles
// of the simulated backend on the virtual clock, as the device layer would.
#include "sim/SimulatedBootLoader.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "link/WireFormat.h"
#include "platform/system/VirtualClock.h"
#include "sim/SimulatedHidBackend.h"
#include "sim/SimulatedImageSignature.h"
#include "sim/SimulatedSetupDevice.h"

namespace kv {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using Bytes = std::vector<uint8_t>;

// The word that takes the unit from normal running into its loader. In normal running it is
// answered with 0xB500, the same as SimulatedFirmware::ComposeAnswer(kBurn, 0), and the unit then
// leaves the bus and comes back in the loader.
constexpr uint16_t kBurn = 0xB5FE;
// The loader's erase word. It is answered with 0xB100 only after 4 to 10 s of virtual time, so
// every caller passes a 10000 ms time-out to Command.
constexpr uint16_t kErase = 0xB143;

// A programming report as the tool builds it: B5 00, length, address high and low, type, data,
// checksum over length to data.
Bytes RecordReport(uint8_t type, uint16_t address, const Bytes& data) {
    // 39 bytes hold the 6 bytes before the data, at most 32 data bytes and the checksum: 6 + 32 +
    // 1 = 39. A shorter record leaves zeros after its checksum, and r[1] always stays 0.
    Bytes r(39, 0);
    r[0] = 0xB5;
    r[2] = static_cast<uint8_t>(data.size());
    r[3] = static_cast<uint8_t>(address >> 8);
    r[4] = static_cast<uint8_t>(address);
    r[5] = type;
    // The checksum is the negated byte sum truncated to 8 bits, so length through checksum add up
    // to 0 mod 256. For example, 3 data bytes {1, 2, 3} of type 0 at 0x0010 sum to 3 + 0x10 + 6 =
    // 25, and the checksum is 256 - 25 = 0xE7.
    unsigned sum = r[2] + r[3] + r[4] + r[5];
    for (size_t i = 0; i < data.size(); ++i) {
        r[6 + i] = data[i];
        sum += data[i];
    }
    r[6 + data.size()] = static_cast<uint8_t>(-sum);
    return r;
}

// A type 4 record at address 0 whose two data bytes are 00 and the segment. It picks the 64 KiB
// block that later type 0 records land in: segment 2 followed by address 0x1234 is stored at
// 0x021234.
Bytes SegmentReport(uint8_t segment) { return RecordReport(4, 0, {0x00, segment}); }

class BootLoaderTest : public testing::Test {
protected:
    // m_clock is declared before m_device, so it is already built when the device is given it. The
    // derived fixture passes 23 to simulate the other product line.
    explicit BootLoaderTest(uint16_t productId = 24)
        : m_device(std::make_shared<SimulatedSetupDevice>(m_clock, SimulatedSetupDevice::DefaultProfile(), productId)) {
        m_backend.AddDevice(m_device);
    }

    HidInterfaceInfo Listed() {
        const auto list = m_backend.Enumerate();
        // When nothing is listed, this returns a default info whose empty path makes Open fail its
        // assertion.
        return list.empty() ? HidInterfaceInfo{} : list.front();
    }
    bool Present() { return !m_backend.Enumerate().empty(); }

    // Fresh handles on the device as it is listed now.
    void Open() {
        const HidInterfaceInfo info = Listed();
        ASSERT_FALSE(info.path.empty()) << "the unit is not on the bus";
        // The lengths are read each time because they change with the mode: 33 in normal running
        // and 65 in the loader.
        m_outputLength = info.caps.OutputReportByteLength;
        m_inputLength = info.caps.InputReportByteLength;
        m_reader = m_backend.Open(info.path, true, false).handle;
        m_writer = m_backend.Open(info.path, false, true).handle;
        ASSERT_TRUE(m_reader && m_writer);
    }

    // Writes the payload after a report id of 0 and returns the answer's payload, if one comes.
    std::optional<Bytes> Send(const Bytes& payload, uint32_t timeoutMs = 1000) {
        // Byte 0 stays the report id 0 and the payload starts at byte 1. The answer is returned
        // without its id byte, or nullopt when the write fails or no report comes within the
        // time-out.
        Bytes report(m_outputLength, 0);
        std::copy(payload.begin(), payload.end(), report.begin() + 1);
        if (!m_writer->WriteReport(report)) return std::nullopt;
        Bytes input(m_inputLength, 0);
        if (m_reader->WaitInputReport(input, timeoutMs) != HidWaitResult::Report) return std::nullopt;
        return Bytes(input.begin() + 1, input.end());
    }
    std::optional<uint16_t> Command(uint16_t word, uint32_t timeoutMs = 1000) {
        // The word goes high byte first; kBurn is sent as B5 FE. The answer's first two payload
        // bytes are read back the same way.
        const auto answer = Send({static_cast<uint8_t>(word >> 8), static_cast<uint8_t>(word)}, timeoutMs);
        if (!answer) return std::nullopt;
        return static_cast<uint16_t>((*answer)[0] << 8 | (*answer)[1]);
    }

    // Waits (virtually) until the unit has left and is back, then opens it again.
    void WaitForReturn() {
        // Advances in 100 ms steps, at most 10 s of virtual time for the unit to leave and again
        // for it to return. Handles from before the unit left are dead, which is why Open is
        // called again.
        for (int i = 0; i < 100 && Present(); ++i) m_clock.Advance(milliseconds(100));
        ASSERT_FALSE(Present()) << "the unit did not leave";
        for (int i = 0; i < 100 && !Present(); ++i) m_clock.Advance(milliseconds(100));
        ASSERT_TRUE(Present()) << "the unit did not come back";
        Open();
    }
    void EnterBootLoader() {
        Open();
        ASSERT_EQ(Command(kBurn), SimulatedFirmware::ComposeAnswer(kBurn, 0));
        WaitForReturn();
        ASSERT_TRUE(m_device->InBootLoader());
    }

    // Sends the records of a whole image, a segment record before each 64 KiB.
    void SendImage(const Bytes& image) {
        // Each record carries 32 bytes, and only the last may be shorter. The address is cut to 16
        // bits, so in a 70000-byte image the bytes at 65536 go out as segment 1 followed by a
        // record at address 0. Every echo must repeat the whole report.
        for (size_t at = 0; at < image.size(); at += 32) {
            if (at % 0x10000 == 0) {
                ASSERT_TRUE(Send(SegmentReport(static_cast<uint8_t>(at >> 16))));
            }
            const Bytes data(image.begin() + static_cast<std::ptrdiff_t>(at),
                             image.begin() + static_cast<std::ptrdiff_t>(std::min(at + 32, image.size())));
            const Bytes report = RecordReport(0, static_cast<uint16_t>(at), data);
            const auto answer = Send(report);
            ASSERT_TRUE(answer);
            ASSERT_TRUE(std::equal(report.begin(), report.end(), answer->begin())) << "record at " << at;
        }
    }

    static Bytes Body(size_t n) {
        Bytes body(n);
        // A repeatable pattern that wraps at 256, so a misplaced or dropped record changes what
        // the flash holds.
        for (size_t i = 0; i < n; ++i) body[i] = static_cast<uint8_t>(i * 7 + 3);
        return body;
    }

    VirtualClock m_clock;
    SimulatedHidBackend m_backend;
    std::shared_ptr<SimulatedSetupDevice> m_device;
    std::unique_ptr<HidHandle> m_reader;
    std::unique_ptr<HidHandle> m_writer;
    size_t m_outputLength = 0;
    size_t m_inputLength = 0;
};

TEST_F(BootLoaderTest, BurnWordBringsTheUnitBackInItsLoaderWithLongReportsAndItsOwnIdentity) {
    // Normal running: reports too short for a programming record, prepare words answered.
    EXPECT_EQ(Listed().caps.InputReportByteLength, 33);
    EXPECT_EQ(Listed().caps.OutputReportByteLength, 33);
    Open();
    for (uint16_t word : {0xB140, 0xB141, 0xB142}) EXPECT_EQ(Command(word), word);

    ASSERT_EQ(Command(kBurn), 0xB500);
    // The writer is kept aside so that, once the unit is back, the test can show a handle from
    // before the burn word no longer writes.
    std::unique_ptr<HidHandle> before = std::move(m_writer);
    m_clock.Advance(milliseconds(298));  // the answer took 1 ms
    EXPECT_TRUE(Present());
    m_clock.Advance(milliseconds(2));
    EXPECT_FALSE(Present());
    m_clock.Advance(milliseconds(1500));
    ASSERT_TRUE(Present());

    const HidInterfaceInfo loader = Listed();
    EXPECT_EQ(loader.attributes.ProductID, 24);
    EXPECT_EQ(loader.caps.InputReportByteLength, 65);
    EXPECT_EQ(loader.caps.OutputReportByteLength, 65);
    EXPECT_FALSE(before->WriteReport(Bytes(33, 0))) << "a handle from before the burn word is dead";

    Open();
    EXPECT_EQ(Command(CMD_QUERY_MODE), 0x0555);
    EXPECT_EQ(Command(CMD_GET_ALGORITHM_ID), 0x97FF);     // backup algorithm 1023
    EXPECT_EQ(Command(CMD_GET_FIRMWARE_VERSION), 0xA012);  // loader 1.2
    EXPECT_EQ(Command(CMD_GET_PROTOCOL_LEVEL), 0xA40E);    // level 14
    EXPECT_EQ(Command(0xB140), 0xFFFF) << "the loader knows no setup words";
}

TEST_F(BootLoaderTest, RecordsAreStoredAtSegmentAndAddressAndEchoed) {
    EnterBootLoader();
    SimulatedBootLoader& loader = m_device->BootLoader();
    ASSERT_TRUE(Send(SegmentReport(2)));
    const Bytes record = RecordReport(0, 0x1234, {0xDE, 0xAD, 0xBE, 0xEF});
    const auto answer = Send(record);
    ASSERT_TRUE(answer);
    EXPECT_EQ(Bytes(answer->begin(), answer->begin() + 39), record);
    EXPECT_EQ(loader.Flash().Read(0x021234, 4), (Bytes{0xDE, 0xAD, 0xBE, 0xEF}));
    // The byte just before the record was never written and reads as nullopt, not as any value.
    EXPECT_EQ(loader.Flash().Read(0x021233, 1), std::nullopt);

    struct Case {
        const char* name;
        Bytes report;
    } refused[] = {
        {"bad checksum", [] {
             Bytes r = RecordReport(0, 0x0010, {1, 2, 3});
             // With three data bytes at indices 6 to 8, index 9 is the checksum, so flipping its
             // low bit breaks the sum.
             r[9] ^= 1;
             return r;
         }()},
        {"33 bytes", [] {
             // A length byte of 33 claims one byte more than the 32 data bytes a record can carry.
             Bytes r{0xB5, 0x00, 33, 0x00, 0x20, 0x00};
             r.resize(39, 0);
             return r;
         }()},
    };
    for (const Case& c : refused) {
        const auto a = Send(c.report);
        ASSERT_TRUE(a) << c.name;
        EXPECT_EQ((*a)[0], 0xB5) << c.name;
        // A refused record is still answered with 0xB5 first, but bytes 2 to 7 differ from the
        // report, so the answer cannot pass for an echo.
        EXPECT_NE(Bytes(a->begin() + 2, a->begin() + 8), Bytes(c.report.begin() + 2, c.report.begin() + 8)) << c.name;
    }
    EXPECT_EQ(loader.RefusedRecords(), 2);
    // Only the four bytes of the accepted record reached the flash.
    EXPECT_EQ(loader.Flash().WrittenBytes(), 4u);
}

TEST_F(BootLoaderTest, SpiBoardsNeverLetTheBootAreaBeWritten) {
    m_device->SetBoard(1, 1);
    EnterBootLoader();
    const SimulatedFlash& flash = m_device->BootLoader().Flash();
    // On this board one segment, segment 0, is boot area. A record sent there is refused and
    // counted, while the same record sent to segment 1 is stored.
    EXPECT_EQ(flash.BootSegments(), 1);
    ASSERT_TRUE(Send(SegmentReport(0)));
    const Bytes record = RecordReport(0, 0x0000, {1, 2});
    const auto answer = Send(record);
    ASSERT_TRUE(answer);
    EXPECT_NE(Bytes(answer->begin(), answer->begin() + 39), record);
    EXPECT_EQ(flash.BootAreaWrites(), 1);
    EXPECT_EQ(flash.WrittenBytes(), 0u);

    ASSERT_TRUE(Send(SegmentReport(1)));
    ASSERT_TRUE(Send(record));
    EXPECT_EQ(flash.Read(0x010000, 2), (Bytes{1, 2}));
    ASSERT_TRUE(Command(kErase, 10000));
    // The erase also clears the record written into segment 1.
    EXPECT_EQ(flash.WrittenBytes(), 0u);
}

TEST_F(BootLoaderTest, EraseIsAnsweredWithinTenSecondsAndClearsTheProgram) {
    ASSERT_TRUE(m_device->BootLoader().Flash().Write(0x000100, Bytes{1, 2, 3}));
    EnterBootLoader();
    // The bytes written before the unit entered its loader survive entry at the default level.
    EXPECT_EQ(m_device->BootLoader().Flash().WrittenBytes(), 3u) << "a level 14 loader waits for the erase word";
    const auto before = m_clock.Now();
    EXPECT_EQ(Command(kErase, 10000), 0xB100);
    // Both readings come from the virtual clock, so the bounds test the unit's erase time, not the
    // host's.
    const auto took = m_clock.Now() - before;
    EXPECT_GE(took, seconds(4));
    EXPECT_LT(took, seconds(10));
    EXPECT_EQ(m_device->BootLoader().Flash().WrittenBytes(), 0u);
    EXPECT_EQ(m_device->BootLoader().Flash().Erases(), 1);
}

TEST_F(BootLoaderTest, Level13LoaderErasesWhenItStarts) {
    // The level is set before entry, so the loader that starts already behaves as level 13 and
    // clears the flash on its own. The level word is 0xA400 plus the level: 13 gives 0xA40D.
    m_device->BootLoader().Settings().protocolLevel = 13;
    ASSERT_TRUE(m_device->BootLoader().Flash().Write(0x000100, Bytes{1, 2, 3}));
    EnterBootLoader();
    EXPECT_EQ(m_device->BootLoader().Flash().WrittenBytes(), 0u);
    EXPECT_EQ(Command(CMD_GET_PROTOCOL_LEVEL), 0xA40D);
}

// What the unit runs after the reset word in its loader, by what the flash holds.
TEST_F(BootLoaderTest, ResetStartsACompleteImageAndOtherwiseTheBackup) {
    SimulatedImageSignature signature;
    signature.algorithmId = 516;
    signature.firmwareMajor = 3;
    signature.firmwareMinor = 4;
    signature.protocolLevel = 22;
    const Bytes image = signature.Image(Body(70000));  // crosses into the second segment

    struct Case {
        const char* name;
        size_t sentBytes;  // of the image
        bool corrupt;      // one body byte differs from what the signature adds up to
        uint16_t algorithm;
        uint16_t version;
        uint16_t level;
    } cases[] = {
        {"complete", image.size(), false, 516, 0xA034, 0xA416},
        {"incomplete", image.size() - 32, false, 1023, 0xA012, 0xA40E},
        {"erased", 0, false, 1023, 0xA012, 0xA40E},
        {"does not add up", image.size(), true, 1023, 0xA012, 0xA40E},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case enters the loader again from whatever the previous case left running, and
        // erases before sending.
        EnterBootLoader();
        ASSERT_TRUE(Command(kErase, 10000));
        Bytes sent(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(c.sentBytes));
        // "incomplete" drops the image's last 32 bytes; "does not add up" flips one bit at index
        // 100 of what is sent.
        if (c.corrupt) sent[100] ^= 1;
        SendImage(sent);
        ASSERT_TRUE(Command(CMD_RESET_DEVICE));
        WaitForReturn();
        EXPECT_FALSE(m_device->InBootLoader());
        EXPECT_EQ(Listed().caps.InputReportByteLength, 33);
        EXPECT_EQ(Listed().attributes.ProductID, 24);
        // Algorithm ids above 31 are answered as 0x9400 OR their low 10 bits: 516 gives 0x9604,
        // and the backup's 1023 gives 0x97FF. The version word is 0xA0 followed by the major and
        // minor digits, so 3.4 gives 0xA034.
        const uint16_t id = c.algorithm > 31 ? static_cast<uint16_t>(0x9400 | (c.algorithm & 0x3FF)) : c.algorithm;
        EXPECT_EQ(Command(CMD_GET_ALGORITHM_ID), id);
        EXPECT_EQ(Command(CMD_GET_FIRMWARE_VERSION), c.version);
        EXPECT_EQ(Command(CMD_GET_PROTOCOL_LEVEL), c.level);
    }
}

class OtherLineBootLoaderTest : public BootLoaderTest {
protected:
    OtherLineBootLoaderTest() : BootLoaderTest(23) {}
};

TEST_F(OtherLineBootLoaderTest, AnImageOfTheMainLineMakesTheUnitAMainLineProduct) {
    EnterBootLoader();
    EXPECT_EQ(Listed().attributes.ProductID, 23) << "the loader keeps the family";
    SimulatedImageSignature signature;
    signature.productId = 24;
    signature.algorithmId = 514;
    signature.firmwareMajor = 2;
    signature.firmwareMinor = 5;
    signature.protocolLevel = 13;
    ASSERT_TRUE(Command(kErase, 10000));
    SendImage(signature.Image(Body(100)));
    ASSERT_TRUE(Command(CMD_RESET_DEVICE));
    WaitForReturn();
    EXPECT_EQ(Listed().attributes.ProductID, 24);
    // The signature's product id decides the id the unit comes back under, and algorithm 514
    // answers 0x9602.
    EXPECT_EQ(Command(CMD_GET_ALGORITHM_ID), 0x9602);
}

TEST_F(BootLoaderTest, PassesBeginAfterIdentificationAndTheEchoAndHangKnobsHitTheirReport) {
    SimulatedBootLoader& loader = m_device->BootLoader();
    // Judging by the results, the first argument is the pass and the second the report: pass 2
    // echoes its report 3 wrongly, and pass 3 stops answering records from its report 2 on.
    loader.SetWrongEcho(2, 3);
    loader.SetHangAt(3, 2);
    EnterBootLoader();
    const auto pass = [&](int reports) {
        std::vector<bool> echoed;
        // Each pass begins with an identification word, which is what the loader counts as a new
        // pass; that is why three calls make Passes() equal 3.
        Command(CMD_GET_ALGORITHM_ID);
        for (int k = 1; k <= reports; ++k) {
            const Bytes record = RecordReport(0, static_cast<uint16_t>(0x100 * k), {static_cast<uint8_t>(k)});
            const auto answer = Send(record);
            echoed.push_back(answer && std::equal(record.begin(), record.end(), answer->begin()));
        }
        return echoed;
    };
    EXPECT_EQ(pass(4), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(pass(4), (std::vector<bool>{true, true, false, true}));
    EXPECT_EQ(pass(3), (std::vector<bool>{true, false, false})) << "no answer from the hang on";
    EXPECT_EQ(loader.Passes(), 3);
    EXPECT_TRUE(Command(CMD_QUERY_MODE)) << "command words are still answered";
}

TEST_F(BootLoaderTest, BurnKnobs) {
    {
        SCOPED_TRACE("no answer to the burn word");
        // With the burn word unanswered, the unit stays listed in normal running even 5 virtual
        // seconds later. The knob is switched back so the next block can enter the loader.
        m_device->SetAnswersBurn(false);
        Open();
        EXPECT_EQ(Command(kBurn), std::nullopt);
        m_clock.Advance(seconds(5));
        EXPECT_TRUE(Present());
        EXPECT_FALSE(m_device->InBootLoader());
        m_device->SetAnswersBurn(true);
    }
    {
        SCOPED_TRACE("comes back with short reports");
        m_device->BootLoader().Settings().reportBytes = 38;
        EnterBootLoader();
        // The listed length includes the report-id byte that Send strips, so a setting of 38 shows
        // as 39.
        EXPECT_EQ(Listed().caps.InputReportByteLength, 39);
        ASSERT_TRUE(Command(CMD_RESET_DEVICE));
        WaitForReturn();
    }
    {
        SCOPED_TRACE("never comes back");
        // With this behaviour the unit leaves the bus and is still absent ten virtual minutes
        // later.
        m_device->SetBurnBehaviour(ResetBehaviour{true, milliseconds(300), std::nullopt, false});
        Open();
        ASSERT_TRUE(Command(0xB5FF));
        m_clock.Advance(std::chrono::minutes(10));
        EXPECT_FALSE(Present());
    }
}

TEST_F(BootLoaderTest, JumperJ5ShowsInBit7OfTheStatus) {
    m_device->outAmpBits = 0x12;
    Open();
    // The high byte of the answer is 0x36 and the low byte is outAmpBits. J5 adds bit 7, so 0x12
    // becomes 0x92.
    EXPECT_EQ(Command(CMD_READ_STATUS_36), 0x3612);
    m_device->SetJumperJ5(true);
    EXPECT_EQ(Command(CMD_READ_STATUS_36), 0x3692);
}

}  // namespace
}  // namespace kv
