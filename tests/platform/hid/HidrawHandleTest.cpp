/*
 * Tests HidrawHandle by giving it one end of a sequenced-packet socket pair while the test plays
 * the device on the other end. The tests check how WaitInputReport fills a caller-sized buffer: a
 * zero id byte is prepended when reports carry no ids, long reports are cut, and the tail is
 * zeroed. They also check one report per wait, an immediate Gone on hang-up, and whole-packet
 * writes.
 */
#include "platform/hid/HidrawHandle.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <vector>

namespace kv {
namespace {

// A stand-in hidraw node: a sequenced-packet socket keeps report boundaries, as hidraw reads do,
// and closing the far end gives the hang-up an unplugged device gives.
class HidrawHandleTest : public testing::Test {
protected:
    void Open(bool usesReportIds) {
        int pair[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair), 0);
        // The handle owns pair[0], and the fixture keeps pair[1] to send and receive as the
        // device.
        m_handle = std::make_unique<HidrawHandle>(UniqueFd(pair[0]), usesReportIds);
        m_device = UniqueFd(pair[1]);
    }
    void DeviceSends(std::vector<uint8_t> bytes) {
        // A short send would split a report, so the whole packet must go out in one call.
        ASSERT_EQ(::send(m_device.Get(), bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
    }

    std::unique_ptr<HidrawHandle> m_handle;
    UniqueFd m_device;
};

TEST_F(HidrawHandleTest, PayloadWithoutReportIdLandsAfterAZeroIdByte) {
    Open(false);
    DeviceSends({0x12, 0x34, 0x56});
    // The 0xEE fill shows that bytes past the payload are zeroed, not left as they were.
    std::vector<uint8_t> report(8, 0xEE);
    ASSERT_EQ(m_handle->WaitInputReport(report, 0), HidWaitResult::Report);
    EXPECT_EQ(report, (std::vector<uint8_t>{0x00, 0x12, 0x34, 0x56, 0, 0, 0, 0}));
}

TEST_F(HidrawHandleTest, ReportWithIdKeepsItsIdAndLongReportsAreCut) {
    Open(true);
    DeviceSends({0x02, 0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5});
    std::vector<uint8_t> report(4, 0xEE);
    ASSERT_EQ(m_handle->WaitInputReport(report, 0), HidWaitResult::Report);
    EXPECT_EQ(report, (std::vector<uint8_t>{0x02, 0xA0, 0xA1, 0xA2}));
}

TEST_F(HidrawHandleTest, LateReportIsTakenByTheNextWait) {
    Open(false);
    std::vector<uint8_t> report(4, 0);
    // A timeout of 0 only polls, and nothing has been sent yet.
    EXPECT_EQ(m_handle->WaitInputReport(report, 0), HidWaitResult::Timeout);
    DeviceSends({0x01, 0x02});
    // Two sends stay two packets. Each wait takes one, and the second report's unused tail is
    // zeroed again.
    DeviceSends({0x03});
    ASSERT_EQ(m_handle->WaitInputReport(report, 0), HidWaitResult::Report);
    EXPECT_EQ(report, (std::vector<uint8_t>{0, 0x01, 0x02, 0}));
    ASSERT_EQ(m_handle->WaitInputReport(report, 0), HidWaitResult::Report);
    EXPECT_EQ(report, (std::vector<uint8_t>{0, 0x03, 0, 0}));
    EXPECT_EQ(m_handle->WaitInputReport(report, 0), HidWaitResult::Timeout);
}

TEST_F(HidrawHandleTest, HangUpEndsEvenALongWaitAtOnce) {
    Open(false);
    // Closing the device end is the hang-up the handle must detect.
    m_device.Reset();
    std::vector<uint8_t> report(4, 0);
    // An hour: the test would hang if the hang-up did not end the wait.
    EXPECT_EQ(m_handle->WaitInputReport(report, 3600 * 1000), HidWaitResult::Gone);
}

TEST_F(HidrawHandleTest, ReportsQueuedBeforeTheHangUpAreStillRead) {
    Open(false);
    DeviceSends({0x55});
    m_device.Reset();
    std::vector<uint8_t> report(3, 0);
    // Data queued before the hang-up is returned first, and Gone comes only on the next wait.
    EXPECT_EQ(m_handle->WaitInputReport(report, 3600 * 1000), HidWaitResult::Report);
    EXPECT_EQ(report[1], 0x55);
    EXPECT_EQ(m_handle->WaitInputReport(report, 3600 * 1000), HidWaitResult::Gone);
}

TEST_F(HidrawHandleTest, WriteSendsTheWholeReportAsOnePacket) {
    Open(false);
    const std::vector<uint8_t> out{0x00, 0x05, 0x55, 0, 0, 0, 0, 0, 0};
    EXPECT_TRUE(m_handle->WriteReport(out));
    std::array<uint8_t, 64> got{};
    // Exactly nine bytes arrive in one packet, which includes the leading 0x00 id byte as it was
    // passed in.
    ASSERT_EQ(::recv(m_device.Get(), got.data(), got.size(), 0), static_cast<ssize_t>(out.size()));
    EXPECT_TRUE(std::equal(out.begin(), out.end(), got.begin()));
}

TEST(HidrawHandle, WithoutANodeNothingIsWrittenOrRead) {
    // A default UniqueFd holds no descriptor, so the write fails and the hour-long wait returns
    // Gone at once.
    HidrawHandle handle(UniqueFd(), false);
    std::vector<uint8_t> report(4, 0);
    EXPECT_FALSE(handle.WriteReport(report));
    EXPECT_EQ(handle.WaitInputReport(report, 3600 * 1000), HidWaitResult::Gone);
}

}  // namespace
}  // namespace kv
