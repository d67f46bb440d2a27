// What the simulated unit answers the panels: audio routes, the connector-info status, the
// resume word, the DSP load and the volume channels, through the real link on the virtual clock.
#include <gtest/gtest.h>

#include <array>

#include "link/CHIDProtocol.h"
#include "link/WireFormat.h"
#include "platform/system/VirtualClock.h"
#include "sim/SimulatedDeviceSession.h"

namespace kv {
namespace {

class SimulatedUnitTest : public ::testing::Test {
protected:
    SimulatedUnitTest() : session(clock) { SetCurrentClock(&clock); }
    ~SimulatedUnitTest() override { SetCurrentClock(nullptr); }
    void SetUp() override { ASSERT_TRUE(link.Connect(kFamilyKV210) && link.IsConnected()); }

    int Route(int a, int b) {
        std::array<std::uint8_t, 8> answer{};
        const std::array<std::uint8_t, 8> request{0xF0, 0x06, 0, 0, 0, 0, static_cast<std::uint8_t>(a),
                                                  static_cast<std::uint8_t>(b)};
        return link.SendReceive(request, answer);
    }

    VirtualClock clock;
    SimulatedDeviceSession session;
    SimulatedSetupDevice& unit = session.Device();
    CHIDProtocol link;
};

TEST_F(SimulatedUnitTest, RouteRequestsAreAnsweredAndSetWhatFeedsEachPoint) {
    SimulatedRoutes& routes = unit.Routes();
    EXPECT_EQ(routes.SourceOf(9), 9);
    EXPECT_NE(Route(3, 9), -1);  // the link takes the echo of bytes 6 and 7
    EXPECT_NE(Route(1, 11), -1);
    EXPECT_EQ(routes.SourceOf(9), 3);
    EXPECT_EQ(routes.SourceOf(11), 1);
    EXPECT_EQ(routes.SourceOf(10), 10);
    EXPECT_NE(Route(9, 9), -1);  // a→a: the point's own signal again
    EXPECT_EQ(routes.SourceOf(9), 9);
    using R = SimulatedRoutes::Route;
    EXPECT_EQ(routes.Log(), (std::vector<R>{{3, 9}, {1, 11}, {9, 9}}));
    // A power cycle gives every point its own signal back.
    unit.PowerCycle();
    EXPECT_EQ(routes.SourceOf(11), 11);
}

TEST_F(SimulatedUnitTest, ConnectorInfoBitAndResumeWord) {
    EXPECT_EQ(link.SendCommand(CMD_READ_STATUS_41) & 0x10, 0x10u);
    unit.SetConnectorInfo(false);
    EXPECT_EQ(link.SendCommand(CMD_READ_STATUS_41), 0x4100u);
    unit.SetStatus41Silent(true);
    EXPECT_EQ(link.SendCommand(CMD_READ_STATUS_41), CHIDProtocol::kFailed);
    const int before = unit.resumes;
    EXPECT_EQ(link.SendCommand(CMD_RESUME), CMD_RESUME);
    EXPECT_EQ(unit.resumes, before + 1);
}

TEST_F(SimulatedUnitTest, DspLoadModelKeepsThePeakSinceItWasLastWrittenWithZero) {
    SimulatedDspLoad& load = unit.DspLoad();
    auto read = [&](std::uint8_t index) {
        std::uint16_t value = 0;
        EXPECT_GE(link.GetParameterWord(0, 6, index, &value), 0);
        return static_cast<std::int16_t>(value);
    };
    EXPECT_EQ(read(0), 20000);
    load.fullScale = -5;
    EXPECT_EQ(read(0), -5);

    // Every block on, the USB playback reaching the speaker (channel 1 unmuted).
    const int all = load.LoadFor(32, true);
    EXPECT_EQ(read(2), all);
    // Fewer blocks and the path muted: the peak stays until element 2 is written with 0.
    for (int n = 0; n < 10; ++n) link.SendCommand(static_cast<std::uint16_t>(0x8600 + n));
    link.SendCommand(0x5180 | 12);
    EXPECT_EQ(read(2), all);
    EXPECT_GE(link.SetParameterWord(0, 6, 2, 0), 0);
    EXPECT_EQ(read(2), load.LoadFor(22, false));
    // Unmuted and muted again between two reads: the peak saw it.
    link.SendCommand(0x5100 | 12);
    link.SendCommand(0x5180 | 12);
    EXPECT_EQ(read(2), load.LoadFor(22, true));
    // Only elements 0 to 2 exist.
    std::uint16_t value = 0;
    EXPECT_LT(link.GetParameterWord(0, 6, 3, &value), 0);
}

TEST_F(SimulatedUnitTest, EightVolumeChannelsAnswerTheirReads) {
    for (int channel = 0; channel < 8; ++channel) {
        const auto level = static_cast<std::uint16_t>(channel * 3 | (channel % 2 ? 0x80 : 0));
        link.SendCommand(static_cast<std::uint16_t>(CMD_SET_VOLUME | channel << 8 | level));
        EXPECT_EQ(link.SendCommand(static_cast<std::uint16_t>(CMD_GET_VOLUME | channel << 8)) & 0xFF, level) << channel;
        EXPECT_EQ(unit.volumes[static_cast<std::size_t>(channel)], level);
    }
}

// The line echo canceller is block 11: 0x808B reads it, as 0x808D reads residual echo suppression
// (13); 12 is its tail section. Its filter is allocated at the hot restart from the tail on page 4.
TEST_F(SimulatedUnitTest, LineEchoCancellerBlocksAndItsFilterRoom) {
    auto on = [this](std::uint16_t read) { return (link.SendCommand(read) & 0x200) == 0; };
    unit.SetSwitch(11, true);
    unit.SetSwitch(12, false);
    unit.SetSwitch(13, false);
    EXPECT_TRUE(on(0x808B));
    EXPECT_FALSE(on(0x808D));
    unit.SetSwitch(11, false);
    unit.SetSwitch(12, true);
    EXPECT_FALSE(on(0x808B));

    unit.Dsp().SetLineEchoRoom(120);
    const std::uint16_t fits = 120;
    const std::uint16_t tooLong = 122;
    for (auto [tail, fails] : {std::pair{tooLong, true}, {fits, false}}) {
        link.SetParameter(4, 0, &tail, 1);
        link.SendCommand(CMD_HOT_RESTART);
        EXPECT_EQ((link.SendCommand(CMD_QUERY_MODE) & 0x7FF) == 0x696, fails) << tail;
    }
}

}  // namespace
}  // namespace kv
