#include "sim/SimulatedDeviceSession.h"

#include <gtest/gtest.h>

#include "link/CHIDProtocol.h"
#include "link/WireFormat.h"
#include "platform/system/Clock.h"
#include "platform/system/DeviceChangeNotice.h"
#include "platform/system/VirtualClock.h"

namespace kv {
namespace {

// On the real clock the unit answers within its 1-ms latency: connecting costs a few ms.
TEST(SimulatedDeviceSession, TheToolConnectsToItLikeToAUnit) {
    SimulatedDeviceSession session;
    CHIDProtocol p;
    ASSERT_TRUE(p.Connect(kFamilyKV210));
    EXPECT_TRUE(p.IsConnected());
    EXPECT_EQ(p.GetProductName(), "KV210");
    EXPECT_EQ(p.m_firmwareText, "5.3");
    EXPECT_EQ(p.m_algorithmId, 515u);
    EXPECT_EQ(p.m_protocolLevel, 22);
}

class CapturePoster final : public MessagePoster {
public:
    bool Post(HWND, UINT message, WPARAM wParam, LPARAM, std::unique_ptr<MessagePayload>) override {
        if (message == WM_DEVICECHANGE) codes.push_back(wParam);
        return true;
    }
    std::vector<WPARAM> codes;
};

// The session on a virtual clock, with a window that watches for device changes.
class SimulatedDeviceSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetCurrentClock(&clock);
        m_previous = GetMessagePoster();
        SetMessagePoster(&poster);
        RegisterDeviceChangeWindow(this, reinterpret_cast<HWND>(this));
    }
    void TearDown() override {
        UnregisterDeviceChangeWindow(this);
        SetMessagePoster(m_previous);
        SetCurrentClock(nullptr);
    }

    VirtualClock clock;
    CapturePoster poster;

private:
    MessagePoster* m_previous = nullptr;
};

// A reset takes the unit off the bus and back, and the window watching for device changes hears
// of each when its time comes, not before, in that order.
TEST_F(SimulatedDeviceSessionTest, AResetRaisesRemovalThenArrivalWhenTheyFallDue) {
    SimulatedDeviceSession session(clock);
    CHIDProtocol p;
    ASSERT_TRUE(p.Connect(kFamilyKV210));
    EXPECT_EQ(session.RaiseDueNotices(), 0);
    p.SendCommand(CMD_RESET_DEVICE);
    EXPECT_EQ(session.RaiseDueNotices(), 0);  // answered; still on the bus
    clock.Advance(std::chrono::milliseconds(300));
    EXPECT_EQ(session.RaiseDueNotices(), 1);
    EXPECT_EQ(poster.codes, (std::vector<WPARAM>{DBT_DEVICEREMOVECOMPLETE}));
    clock.Advance(std::chrono::milliseconds(200));
    EXPECT_EQ(session.RaiseDueNotices(), 1);
    EXPECT_EQ(poster.codes, (std::vector<WPARAM>{DBT_DEVICEREMOVECOMPLETE, DBT_DEVICEARRIVAL}));
    EXPECT_TRUE(p.Connect(kFamilyKV210));
    p.CloseDevice();
}

// A user of a simulated run can unplug the unit and plug it in again (by sending the tool
// SIGUSR1), and start it with older firmware; the window watching for device changes hears of
// each change at once.
TEST_F(SimulatedDeviceSessionTest, TheUnitCanBeUnpluggedAndReplugged) {
    SimulatedDeviceSession session(clock);
    CHIDProtocol p;
    ASSERT_TRUE(p.Connect(kFamilyKV210));
    EXPECT_FALSE(session.TogglePlug());
    EXPECT_EQ(poster.codes, (std::vector<WPARAM>{DBT_DEVICEREMOVECOMPLETE}));
    EXPECT_FALSE(p.IsDevicePresent(kFamilyKV210));
    EXPECT_FALSE(p.Connect(kFamilyKV210));
    EXPECT_TRUE(session.TogglePlug());
    EXPECT_EQ(poster.codes, (std::vector<WPARAM>{DBT_DEVICEREMOVECOMPLETE, DBT_DEVICEARRIVAL}));
    EXPECT_TRUE(p.Connect(kFamilyKV210));
    EXPECT_EQ(p.m_algorithmId, 515u);
    p.CloseDevice();
}

TEST_F(SimulatedDeviceSessionTest, TheUnitCanRunOlderFirmware) {
    SimulatedDeviceSession session(clock, SimulatedFirmwareVersion{4, 1});
    CHIDProtocol p;
    ASSERT_TRUE(p.Connect(kFamilyKV210));
    EXPECT_EQ(p.m_firmwareText, "4.1");
    EXPECT_EQ(p.m_firmwareNumber, 4001);
    EXPECT_EQ(p.m_algorithmId, 515u);
    p.CloseDevice();
    EXPECT_TRUE(poster.codes.empty());
}

// The identification box's report reads the unit's serial number, its micro-controllers and its
// board: the unit answers each request at once, as a unit from the box does, and the report
// names both micro-controllers.
TEST_F(SimulatedDeviceSessionTest, TheUnitAnswersEveryRequestOfTheIdentificationReport) {
    SimulatedDeviceSession session(clock);
    CHIDProtocol p;
    ASSERT_TRUE(p.Connect(kFamilyKV210));
    session.Device().SetKeepTranscript(true);
    const Clock::Duration start = clock.Now();
    const std::string report = p.GetDeviceInfoText();
    EXPECT_NE(report.find("\r\nMain PIC Software\t\t: ID-"), std::string::npos) << report;
    EXPECT_NE(report.find("\r\nInterface PIC Software\t: ID-"), std::string::npos) << report;
    // Nothing was sent again for want of an answer.
    const auto& sent = session.Device().Transcript();
    EXPECT_GT(sent.size(), 5u);
    for (std::size_t i = 1; i < sent.size(); ++i) EXPECT_NE(sent[i].bytes, sent[i - 1].bytes) << i;
    EXPECT_LT(clock.Now() - start, std::chrono::milliseconds(100));
}

}  // namespace
}  // namespace kv
