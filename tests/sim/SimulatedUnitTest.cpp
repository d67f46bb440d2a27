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

}  // namespace
}  // namespace kv
