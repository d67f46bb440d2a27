#include "sim/SimulatedDeviceSession.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <thread>

#include "link/CHIDProtocol.h"
#include "link/WireFormat.h"
#include "platform/system/Clock.h"
#include "platform/hid/HidBackend.h"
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
    // Away for a second, as a unit that starts again and re-enumerates is: long enough for the
    // reset's polls to see it gone while the window handles its leaving.
    clock.Advance(std::chrono::milliseconds(900));
    EXPECT_EQ(session.RaiseDueNotices(), 0);
    EXPECT_FALSE(p.IsDevicePresent(kFamilyKV210));
    clock.Advance(std::chrono::milliseconds(100));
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

// The cable is pulled while the unit is away for a reset it was sent: it stays away, also once
// its reset is over, until the cable is put back; the user is told it is unplugged, not plugged in.
TEST_F(SimulatedDeviceSessionTest, ACablePulledWhileTheUnitResetsKeepsItAway) {
    SimulatedDeviceSession session(clock);
    CHIDProtocol p;
    ASSERT_TRUE(p.Connect(kFamilyKV210));
    p.SendCommand(CMD_RESET_DEVICE);
    clock.Advance(std::chrono::milliseconds(350));  // it left 0.3 s after the word
    ASSERT_FALSE(p.IsDevicePresent(kFamilyKV210));
    EXPECT_FALSE(session.TogglePlug());
    clock.Advance(std::chrono::seconds(5));  // long past the reset's return
    session.RaiseDueNotices();
    EXPECT_FALSE(p.IsDevicePresent(kFamilyKV210));
    EXPECT_TRUE(session.TogglePlug());
    EXPECT_TRUE(p.Connect(kFamilyKV210));
    p.CloseDevice();
}

// SIGUSR1 is read on a thread of its own, which only asks for the unplug; the unit leaves at the
// next thing the tool does with it, as a pulled cable fails the very next write, though the
// user-interface thread does not pump meanwhile (it does not while a setup loads).
TEST_F(SimulatedDeviceSessionTest, AnUnplugAskedFromAnotherThreadTakesEffectAtTheNextUseOfTheUnit) {
    const std::array<std::uint8_t, 65> report{0, 0x05, 0x55};
    const struct Case {
        const char* use;
        std::function<bool(HidHandle& handle, const std::string& path)> seesTheUnit;
    } cases[] = {
        {"a write", [&](HidHandle& h, const std::string&) { return h.WriteReport(report); }},
        {"a wait for a report",
         [](HidHandle& h, const std::string&) {
             std::array<std::uint8_t, 65> in{};
             return h.WaitInputReport(in, 50) != HidWaitResult::Gone;
         }},
        {"a look at the device list", [](HidHandle&, const std::string&) { return !CurrentHidBackend().Enumerate().empty(); }},
        {"an open", [](HidHandle&, const std::string& path) { return CurrentHidBackend().Open(path, true, true).handle != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.use);
        poster.codes.clear();
        SimulatedDeviceSession session(clock);
        std::vector<bool> told;
        session.SetPlugObserver([&](bool plugged) { told.push_back(plugged); });
        const std::vector<HidInterfaceInfo> listed = CurrentHidBackend().Enumerate();
        ASSERT_EQ(listed.size(), 1u);
        HidOpenResult opened = CurrentHidBackend().Open(listed[0].path, true, true);
        ASSERT_NE(opened.handle, nullptr);

        std::thread([&] { session.RequestTogglePlug(); }).join();
        EXPECT_TRUE(session.Device().IsPlugged());  // nothing happens on the asking thread
        EXPECT_FALSE(c.seesTheUnit(*opened.handle, listed[0].path));
        EXPECT_FALSE(session.Device().IsPlugged());
        EXPECT_EQ(told, std::vector<bool>{false});
        EXPECT_EQ(poster.codes, (std::vector<WPARAM>{DBT_DEVICEREMOVECOMPLETE}));

        // Plugged in again the same way: listed, and a new handle talks to it.
        std::thread([&] { session.RequestTogglePlug(); }).join();
        ASSERT_EQ(CurrentHidBackend().Enumerate().size(), 1u);
        EXPECT_EQ(told, (std::vector<bool>{false, true}));
        EXPECT_EQ(poster.codes, (std::vector<WPARAM>{DBT_DEVICEREMOVECOMPLETE, DBT_DEVICEARRIVAL}));
        HidOpenResult again = CurrentHidBackend().Open(listed[0].path, true, true);
        ASSERT_NE(again.handle, nullptr);
        EXPECT_TRUE(again.handle->WriteReport(report));
    }
}

// Each request toggles the cable once, whether the next use of the unit or the function posted to
// the user-interface thread gets to it first, and however many came before either did.
TEST_F(SimulatedDeviceSessionTest, EachRequestTogglesThePlugExactlyOnce) {
    const struct Case {
        const char* name;
        int requests;
        bool pumped;  // the posted function ran before the unit was next used
        bool plugged;
        std::vector<WPARAM> notices;
    } cases[] = {
        {"one request, then the unit is used", 1, false, false, {DBT_DEVICEREMOVECOMPLETE}},
        {"one request, a pump, then the unit is used", 1, true, false, {DBT_DEVICEREMOVECOMPLETE}},
        {"two requests, then the unit is used", 2, false, true, {DBT_DEVICEREMOVECOMPLETE, DBT_DEVICEARRIVAL}},
        {"two requests, a pump, then the unit is used", 2, true, true,
         {DBT_DEVICEREMOVECOMPLETE, DBT_DEVICEARRIVAL}},
        {"three requests, then the unit is used", 3, false, false,
         {DBT_DEVICEREMOVECOMPLETE, DBT_DEVICEARRIVAL, DBT_DEVICEREMOVECOMPLETE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        poster.codes.clear();
        SimulatedDeviceSession session(clock);
        std::vector<bool> reported;  // what the one who asked is told, after each notice
        session.SetPlugRequestObserver([&](bool plugged) { reported.push_back(plugged); });
        std::thread([&] {
            for (int n = 0; n < c.requests; ++n) session.RequestTogglePlug();
        }).join();
        if (c.pumped) {
            EXPECT_EQ(session.CarryOutPlugRequests(), c.requests);
            EXPECT_EQ(session.CarryOutPlugRequests(), 0);  // a second posted function finds none
        }
        EXPECT_EQ(CurrentHidBackend().Enumerate().size(), c.plugged ? 1u : 0u);
        EXPECT_EQ(CurrentHidBackend().Enumerate().size(), c.plugged ? 1u : 0u);
        EXPECT_EQ(session.CarryOutPlugRequests(), 0);
        EXPECT_EQ(session.Device().IsPlugged(), c.plugged);
        EXPECT_EQ(poster.codes, c.notices);
        std::vector<bool> each;
        for (const WPARAM code : c.notices) each.push_back(code == DBT_DEVICEARRIVAL);
        EXPECT_EQ(reported, each);
    }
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
