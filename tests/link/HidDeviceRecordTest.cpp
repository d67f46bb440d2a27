/*
 * Tests the HID device-record layer. It checks the vendor/product/button acceptance rule and that
 * the packaged udev rule grants access to exactly the accepted vendors. It checks enumeration and
 * open/read/write/close of report records, mostly against a simulated backend driven by a
 * VirtualClock and swapped in through SetHidBackend. One test runs the hidraw backend over a fake
 * sysfs tree instead. Reads with a timeout advance the virtual clock rather than waiting in real
 * time.
 */
#include "link/HidDeviceRecord.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "link/DeviceIds.h"
#include "platform/hid/HidrawBackend.h"
#include "platform/system/VirtualClock.h"
#include "sim/SimulatedDevice.h"
#include "sim/SimulatedHidBackend.h"
#include "tests/platform/hid/FakeHidrawTree.h"

namespace kv {
namespace {

struct AcceptanceCase {
    uint16_t vendor;
    uint16_t product;
    uint16_t buttons;
    bool accepted;
};

// kVendorA accepts only products 0x12 to 0x15, and kVendorB accepts any product. kVendorC accepts
// only 0xD100, 0xD101 and 0x1102. Any nonzero button-cap count refuses an otherwise accepted
// device, and every other vendor, including 0, is refused.
TEST(IsAcceptedDevice, FollowsTheVendorAndProductRows) {
    const AcceptanceCase cases[] = {
        {kVendorA, 0x11, 0, false}, {kVendorA, 0x12, 0, true},  {kVendorA, 0x13, 0, true},
        {kVendorA, 0x14, 0, true},  {kVendorA, 0x15, 0, true},  {kVendorA, 0x16, 0, false},
        {kVendorA, 0x15, 1, false}, {kVendorB, 0x0000, 0, true}, {kVendorB, 0xFFFF, 0, true},
        {kVendorB, 0x1234, 2, false}, {kVendorC, 0xD100, 0, true}, {kVendorC, 0xD101, 0, true},
        {kVendorC, 0x1102, 0, true}, {kVendorC, 0xD102, 0, false}, {kVendorC, 0xD100, 1, false},
        {kVendorC, 0x0012, 0, false}, {0x046D, 0x0015, 0, false}, {0x0000, 0x0000, 0, false},
    };
    for (const AcceptanceCase& c : cases) {
        EXPECT_EQ(IsAcceptedDevice(c.vendor, c.product, c.buttons), c.accepted)
            << std::hex << c.vendor << ":" << c.product << " buttons " << c.buttons;
    }
}

// The udev rule lists its vendors by hand; it must give access to exactly the accepted ones.
TEST(IsAcceptedDevice, UdevRuleCoversEveryAcceptedVendor) {
    // The rule file is read from the source tree. Every line that is neither empty nor a comment
    // must match one vendor id and grant uaccess.
    std::ifstream in(std::string(KV_SOURCE_DIR) + "/packaging/70-kv210control.rules");
    ASSERT_TRUE(in.good());
    std::set<uint16_t> vendors;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const auto at = line.find("ATTRS{idVendor}==\"");
        ASSERT_NE(at, std::string::npos) << line;
        EXPECT_NE(line.find("TAG+=\"uaccess\""), std::string::npos) << line;
        // at + 18 skips the 18 characters of ATTRS{idVendor}==" to reach the four hex digits of
        // the vendor id.
        vendors.insert(static_cast<uint16_t>(std::stoul(line.substr(at + 18, 4), nullptr, 16)));
    }
    // Comparing whole sets catches both a vendor missing from the file and an extra one.
    EXPECT_EQ(vendors, (std::set<uint16_t>{kVendorA, kVendorB, kVendorC}));
}

// This descriptor gives an accepted vendor's interface input button caps, which is what makes
// IsAcceptedDevice refuse it.
std::vector<uint8_t> ConsumerButtonsDescriptor() {
    return {0x05, 0x0C, 0x09, 0x01, 0xA1, 0x01, 0x15, 0x00, 0x25, 0x01, 0x75, 0x01,
            0x95, 0x08, 0x81, 0x02, 0x95, 0x10, 0x91, 0x02, 0xC0};
}

// Reports of one byte after the id byte: too short for a command word.
std::vector<uint8_t> TinyDescriptor() { return {0x75, 0x08, 0x95, 0x01, 0x81, 0x02, 0x91, 0x02}; }

// The fixture installs a simulated backend for each test and restores the previous global backend
// on teardown, so other tests keep their own.
class HidDeviceRecordTest : public testing::Test {
protected:
    void SetUp() override {
        m_backend = std::make_shared<SimulatedHidBackend>();
        m_previous = SetHidBackend(m_backend);
    }
    void TearDown() override { SetHidBackend(m_previous); }

    // Each simulated device shares the fixture's clock and reports version 0x0102. Its path is
    // handed back only when the caller asks for it.
    std::shared_ptr<SimulatedDevice> Add(uint16_t vendor, uint16_t product, std::vector<uint8_t> descriptor,
                                         std::string* path = nullptr) {
        auto device = std::make_shared<SimulatedDevice>(
            m_clock, SimulatedIdentity{vendor, product, 0x0102, std::move(descriptor)});
        const std::string added = m_backend->AddDevice(device);
        if (path) *path = added;
        return device;
    }

    VirtualClock m_clock;
    std::shared_ptr<SimulatedHidBackend> m_backend;
    std::shared_ptr<HidBackend> m_previous;
};

// Enumeration clears a list that already held entries. An empty machine is a success with an empty
// list, not a failure.
TEST_F(HidDeviceRecordTest, EmptyMachineGivesEmptyListAndTrue) {
    std::vector<HidDeviceRecord> list(3);
    EXPECT_TRUE(EnumerateHidDevices(list));
    EXPECT_TRUE(list.empty());
}

// Records come back in the order devices were added. Only an accepted vendor's interface gets
// 65-byte report buffers, and the input buffer is zeroed. A foreign interface still has its caps
// read, with a 65-byte input length but no buffers. The accepted vendor's button interface gets
// buffers yet is refused by its button caps.
TEST_F(HidDeviceRecordTest, OnlyAcceptedVendorsGetReportBuffers) {
    Add(kVendorA, 0x15, SimulatedDevice::VendorReportDescriptor());
    Add(0x046D, 0xC52B, SimulatedDevice::VendorReportDescriptor());
    Add(kVendorB, 0x0001, ConsumerButtonsDescriptor());

    std::vector<HidDeviceRecord> list;
    ASSERT_TRUE(EnumerateHidDevices(list));
    ASSERT_EQ(list.size(), 3u);

    EXPECT_EQ(list[0].attributes.VendorID, kVendorA);
    EXPECT_EQ(list[0].attributes.VersionNumber, 0x0102);
    EXPECT_EQ(list[0].inputReport, std::vector<uint8_t>(65, 0));
    EXPECT_EQ(list[0].outputReport.size(), 65u);
    EXPECT_FALSE(list[0].IsOpen());  // the list holds no handles here

    // Another vendor: listed with what it is, but no buffers, and refused.
    EXPECT_EQ(list[1].attributes.VendorID, 0x046D);
    EXPECT_EQ(list[1].caps.InputReportByteLength, 65);
    EXPECT_FALSE(list[1].HasReportBuffers());
    EXPECT_FALSE(IsAcceptedDevice(list[1].attributes.VendorID, list[1].attributes.ProductID,
                                  list[1].caps.NumberInputButtonCaps));

    // The accepted vendor's button interface has buffers but is refused.
    EXPECT_TRUE(list[2].HasReportBuffers());
    EXPECT_FALSE(IsAcceptedDevice(list[2].attributes.VendorID, list[2].attributes.ProductID,
                                  list[2].caps.NumberInputButtonCaps));
}

// The hidraw backend still lists a node whose descriptor cannot be read, but with an empty path,
// vendor 0 and no buffers. The readable node gets its /dev path.
TEST_F(HidDeviceRecordTest, UnreadableNodeIsListedWithoutPathOrAttributes) {
    test::FakeHidrawTree tree;
    tree.AddNode(0, {test::FakeHidrawTree::Uevent(kVendorA, 0x12), std::nullopt, "0100", true});
    tree.AddNode(1, {test::FakeHidrawTree::Uevent(kVendorA, 0x13), test::FakeHidrawTree::VendorDescriptor64(),
                     "0100", true});
    SetHidBackend(std::make_shared<HidrawBackend>(tree.SysRoot(), tree.DevRoot()));

    std::vector<HidDeviceRecord> list;
    ASSERT_TRUE(EnumerateHidDevices(list));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].devicePath, "");
    EXPECT_EQ(list[0].attributes.VendorID, 0);
    EXPECT_FALSE(list[0].HasReportBuffers());
    EXPECT_EQ(list[1].devicePath, tree.DevRoot() + "/hidraw1");
    EXPECT_TRUE(list[1].HasReportBuffers());
}

// One read record, opened overlapped, and one write record share one path. The written output
// report reaches the device byte for byte. A read with nothing queued times out and moves the
// virtual clock the full 1000 ms. A queued report is copied in, and the bytes past it stay zero.
TEST_F(HidDeviceRecordTest, ExchangeThroughAReadAndAWriteRecord) {
    std::string path;
    auto device = Add(kVendorC, 0xD100, SimulatedDevice::VendorReportDescriptor(), &path);

    HidDeviceRecord reader;
    HidDeviceRecord writer;
    ASSERT_TRUE(OpenHidDeviceRecord(path, true, false, true, false, true, reader));
    ASSERT_TRUE(OpenHidDeviceRecord(path, false, true, false, false, true, writer));
    EXPECT_TRUE(reader.readAccess && reader.overlapped && !reader.writeAccess);
    EXPECT_TRUE(writer.writeAccess && !writer.readAccess);
    EXPECT_EQ(writer.devicePath, path);

    writer.outputReport[1] = 0x05;
    writer.outputReport[2] = 0x55;
    EXPECT_TRUE(WriteHidOutputReport(writer));
    ASSERT_EQ(device->Transcript().size(), 1u);
    EXPECT_EQ(device->Transcript()[0].bytes, writer.outputReport);

    EXPECT_EQ(ReadHidInputReport(reader, 1000), HidWaitResult::Timeout);
    EXPECT_EQ(m_clock.Now(), std::chrono::milliseconds(1000));
    const uint8_t answer[] = {0x00, 0x06, 0x96};
    device->SendInputReport(answer);
    ASSERT_EQ(ReadHidInputReport(reader, 1000), HidWaitResult::Report);
    EXPECT_EQ(reader.inputReport[1], 0x06);
    EXPECT_EQ(reader.inputReport[2], 0x96);
    EXPECT_EQ(reader.inputReport[3], 0x00);

    // Closing with true also drops the path and the input buffer, not just the handle.
    CloseHidDeviceRecord(reader, true);
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_EQ(reader.devicePath, "");
    EXPECT_TRUE(reader.inputReport.empty());
}

// Opening a foreign interface for exchange fails without setting accessDenied. Opened with neither
// read nor write, it succeeds and its attributes can be read. A device that refuses access sets
// accessDenied, and a failed open on a path that does not exist clears it again.
TEST_F(HidDeviceRecordTest, OpenFailuresLeaveTheRecordClosedWithoutBuffers) {
    std::string foreign;
    std::string denied;
    Add(0x046D, 0xC52B, SimulatedDevice::VendorReportDescriptor(), &foreign);
    Add(kVendorB, 0x0001, SimulatedDevice::VendorReportDescriptor(), &denied)->SetDenyAccess(true);

    HidDeviceRecord record;
    // Another vendor's interface has no report buffers, so it is never opened for an exchange.
    EXPECT_FALSE(OpenHidDeviceRecord(foreign, true, false, true, false, true, record));
    EXPECT_FALSE(record.IsOpen());
    EXPECT_EQ(record.devicePath, "");
    EXPECT_FALSE(record.HasReportBuffers());
    EXPECT_FALSE(record.accessDenied);
    // Without access it opens, to read its information.
    EXPECT_TRUE(OpenHidDeviceRecord(foreign, false, false, false, false, true, record));
    EXPECT_EQ(record.attributes.VendorID, 0x046D);

    EXPECT_FALSE(OpenHidDeviceRecord(denied, false, true, false, false, true, record));
    EXPECT_TRUE(record.accessDenied);
    EXPECT_FALSE(record.IsOpen());

    EXPECT_FALSE(OpenHidDeviceRecord("/dev/simulated/none", true, false, true, false, true, record));
    EXPECT_FALSE(record.accessDenied);
}

// With a descriptor this small the output report is only 2 bytes. The write is refused before
// anything reaches the device, and the read reports Gone at once.
TEST_F(HidDeviceRecordTest, ReportsTooShortForACommandWordCannotExchange) {
    std::string path;
    auto device = Add(kVendorB, 0x0002, TinyDescriptor(), &path);
    HidDeviceRecord reader;
    HidDeviceRecord writer;
    ASSERT_TRUE(OpenHidDeviceRecord(path, true, false, true, false, true, reader));
    ASSERT_TRUE(OpenHidDeviceRecord(path, false, true, false, false, true, writer));
    EXPECT_EQ(writer.outputReport.size(), 2u);
    EXPECT_FALSE(WriteHidOutputReport(writer));
    EXPECT_TRUE(device->Transcript().empty());
    EXPECT_EQ(ReadHidInputReport(reader, 1000), HidWaitResult::Gone);
}

// A closed record fails both ways even though it has full buffers. The read returns Gone without
// moving the clock.
TEST_F(HidDeviceRecordTest, ClosedRecordNeitherWritesNorWaits) {
    HidDeviceRecord record;
    record.outputReport.assign(65, 0);
    record.inputReport.assign(65, 0);
    EXPECT_FALSE(WriteHidOutputReport(record));
    EXPECT_EQ(ReadHidInputReport(record, 1000), HidWaitResult::Gone);
    EXPECT_EQ(m_clock.Now(), Clock::Duration{0});
}

}  // namespace
}  // namespace kv
