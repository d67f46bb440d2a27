#include "sim/SimulatedDeviceSession.h"

#include <gtest/gtest.h>

#include "link/CHIDProtocol.h"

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

}  // namespace
}  // namespace kv
