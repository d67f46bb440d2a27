/*
 * Tests a simulated HID device registered with a simulated backend and timed by a virtual clock,
 * so waits advance simulated time rather than real time. The fixture builds one device with a
 * fixed identity and the vendor report descriptor, adds it to the backend to get its path, and
 * opens handles only through that backend. The tests cover enumeration, the copying of input
 * reports to read handles, the write transcript, delayed and ordered reports, and fault switches
 * ending in an unplug and a replug under a new path.
 */
#include "sim/SimulatedDevice.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/system/VirtualClock.h"
#include "sim/SimulatedHidBackend.h"

namespace kv {
namespace {

using std::chrono::milliseconds;

class SimulatedDeviceTest : public testing::Test {
protected:
    // The initializers run in member declaration order: m_clock, then m_backend, then m_device,
    // then m_path. Moving m_path or m_backend above m_device would make AddDevice run on an
    // unconstructed member.
    SimulatedDeviceTest()
        : m_device(std::make_shared<SimulatedDevice>(
              m_clock, SimulatedIdentity{0x3A52, 0x0042, 0x0100, SimulatedDevice::VendorReportDescriptor()})),
          m_path(m_backend.AddDevice(m_device)) {}

    std::unique_ptr<HidHandle> Open(bool read, bool write) {
        // A refused open is recorded as a test failure, and a null handle is returned to the
        // caller.
        auto opened = m_backend.Open(m_path, read, write);
        EXPECT_NE(opened.handle, nullptr);
        return std::move(opened.handle);
    }

    VirtualClock m_clock;
    SimulatedHidBackend m_backend;
    std::shared_ptr<SimulatedDevice> m_device;
    std::string m_path;
    // Filled with 0xEE so that a zero in byte 3 after a wait proves a short report was padded, not
    // left over.
    std::vector<uint8_t> m_report = std::vector<uint8_t>(65, 0xEE);
};

TEST_F(SimulatedDeviceTest, ListsItsIdentityAndCaps) {
    const auto list = m_backend.Enumerate();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].path, m_path);
    EXPECT_EQ(list[0].attributes.VendorID, 0x3A52);
    EXPECT_EQ(list[0].attributes.ProductID, 0x0042);
    EXPECT_EQ(list[0].attributes.VersionNumber, 0x0100);
    EXPECT_EQ(list[0].caps.InputReportByteLength, 65);
    EXPECT_EQ(list[0].caps.OutputReportByteLength, 65);
}

TEST_F(SimulatedDeviceTest, EveryInputReportReachesEveryOpenReadHandle) {
    auto first = Open(true, false);
    auto second = Open(true, false);
    const uint8_t answer[] = {0, 0x90, 0x23};
    m_device->SendInputReport(answer);
    // A handle opened afterwards starts with an empty queue.
    auto late = Open(true, false);

    for (HidHandle* handle : {first.get(), second.get()}) {
        ASSERT_EQ(handle->WaitInputReport(m_report, 1000), HidWaitResult::Report);
        EXPECT_EQ(m_report[1], 0x90);
        EXPECT_EQ(m_report[2], 0x23);
        EXPECT_EQ(m_report[3], 0x00);
    }
    // The 1000 ms wait runs on the virtual clock, so ending in a timeout costs no real time.
    EXPECT_EQ(late->WaitInputReport(m_report, 1000), HidWaitResult::Timeout);
}

TEST_F(SimulatedDeviceTest, TranscriptKeepsTimeHandleAndBytes) {
    auto writer = Open(false, true);
    auto other = Open(false, true);
    const std::vector<uint8_t> a{0, 0xA0, 0x00};
    const std::vector<uint8_t> b{0, 0x90, 0x00};
    EXPECT_TRUE(writer->WriteReport(a));
    m_clock.Advance(milliseconds(7));
    EXPECT_TRUE(other->WriteReport(b));

    const auto& transcript = m_device->Transcript();
    ASSERT_EQ(transcript.size(), 2u);
    EXPECT_EQ(transcript[0].time, Clock::Duration{0});
    EXPECT_EQ(transcript[0].bytes, a);
    EXPECT_EQ(transcript[1].time, milliseconds(7));
    EXPECT_EQ(transcript[1].bytes, b);
    // Each entry keeps which handle wrote it, so two handles give two different values.
    EXPECT_NE(transcript[0].handle, transcript[1].handle);

    // A read-only handle cannot write.
    auto reader = Open(true, false);
    EXPECT_FALSE(reader->WriteReport(a));
    EXPECT_EQ(m_device->Transcript().size(), 2u);
}

TEST_F(SimulatedDeviceTest, LateReportWaitsOnTheVirtualClockForTheNextWait) {
    auto reader = Open(true, false);
    const uint8_t answer[] = {0, 0x12, 0x34};
    m_device->SendInputReport(answer, milliseconds(1500));

    // The report falls due at 1500 ms. This wait gives up at 1000 ms, and the next one stops at
    // 1500 ms rather than running its full second.
    EXPECT_EQ(reader->WaitInputReport(m_report, 1000), HidWaitResult::Timeout);
    EXPECT_EQ(m_clock.Now(), milliseconds(1000));
    ASSERT_EQ(reader->WaitInputReport(m_report, 1000), HidWaitResult::Report);
    EXPECT_EQ(m_clock.Now(), milliseconds(1500));
    EXPECT_EQ(m_report[1], 0x12);
}

TEST_F(SimulatedDeviceTest, ReportsComeInTheOrderTheyAreDue) {
    auto reader = Open(true, false);
    const uint8_t slow[] = {0, 0x01};
    const uint8_t fast[] = {0, 0x02};
    const uint8_t alsoFast[] = {0, 0x03};
    m_device->SendInputReport(slow, milliseconds(5));
    m_device->SendInputReport(fast, milliseconds(1));
    m_device->SendInputReport(alsoFast, milliseconds(1));
    // Reports come out by due time, and reports due at the same time keep their sending order:
    // 0x02 and 0x03 at 1 ms, then 0x01 at 5 ms.
    for (uint8_t expected : {0x02, 0x03, 0x01}) {
        ASSERT_EQ(reader->WaitInputReport(m_report, 1000), HidWaitResult::Report);
        EXPECT_EQ(m_report[1], expected);
    }
}

TEST_F(SimulatedDeviceTest, FaultSwitches) {
    auto reader = Open(true, false);
    auto writer = Open(false, true);
    const std::vector<uint8_t> word{0, 0x05, 0x55};

    m_device->SetFailWrites(true);
    EXPECT_FALSE(writer->WriteReport(word));
    EXPECT_TRUE(m_device->Transcript().empty());
    m_device->SetFailWrites(false);

    m_device->SetRefuseReadOpens(true);
    EXPECT_EQ(m_backend.Open(m_path, true, false).handle, nullptr);
    // Only read opens are refused; a write-only open still succeeds.
    EXPECT_NE(m_backend.Open(m_path, false, true).handle, nullptr);
    m_device->SetRefuseReadOpens(false);

    m_device->SetDenyAccess(true);
    EXPECT_EQ(m_backend.Open(m_path, false, true).error, HidOpenError::AccessDenied);
    m_device->SetDenyAccess(false);

    m_device->SendInputReport(word);
    m_device->Unplug();
    // A report was queued before the unplug, yet the wait returns Gone at once, with the clock
    // still at zero.
    EXPECT_EQ(reader->WaitInputReport(m_report, 1000), HidWaitResult::Gone);
    EXPECT_EQ(m_clock.Now(), Clock::Duration{0});
    EXPECT_FALSE(writer->WriteReport(word));
    EXPECT_TRUE(m_backend.Enumerate().empty());
    EXPECT_EQ(m_backend.Open(m_path, true, false).error, HidOpenError::NotFound);

    m_device->Replug();
    // After the replug the device is listed under a new path, and only that path enumerates.
    const std::string moved = m_backend.MoveDevice(*m_device);
    EXPECT_NE(moved, m_path);
    ASSERT_EQ(m_backend.Enumerate().size(), 1u);
    EXPECT_EQ(m_backend.Enumerate()[0].path, moved);
    // The handles of before the unplug stay dead.
    m_device->SendInputReport(word);
    EXPECT_EQ(reader->WaitInputReport(m_report, 1000), HidWaitResult::Gone);
    EXPECT_FALSE(writer->WriteReport(word));
}

}  // namespace
}  // namespace kv
