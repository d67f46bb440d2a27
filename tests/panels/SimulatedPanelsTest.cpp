// What --simulated-device sets up serves every panel: whatever algorithm the simulated unit was
// programmed with, its panel opens on line and reads the unit's setup.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/AlgorithmTable.h"
#include "app/PanelTable.h"
#include "app/ProgramLink.h"
#include "app/SimulatedRun.h"
#include "platform/system/VirtualClock.h"
#include "tests/panels/PanelTestRig.h"

namespace kv::test {
namespace {

using SimulatedPanelsTest = PanelTest;

TEST_F(SimulatedPanelsTest, EveryAlgorithmThePageCanProgramOpensItsPanelOnTheSimulatedUnit) {
    VirtualClock clock;
    const std::shared_ptr<ViewerChannel> previousViewer = SetViewerChannel(std::make_shared<NoViewer>());
    SetCurrentClock(&clock);
    {
        SimulatedRun run(clock);
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(run.DataFolder()) / "WaveFiles" / "LoadTest.wav"));
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(run.DataFolder()) / "WaveFiles" / "DelayMeasure.wav"));
        for (int id = 512; id <= 540; ++id) {
            const AlgorithmInfo* info = FindAlgorithm(id);
            if (info == nullptr || !ThePanelTable().HasPanel(id)) continue;
            run.Session().Device().ApplyProfile(FirmwareProfile{static_cast<std::uint16_t>(id), 5, 3, 22, true});
            TheProgramLink().CloseDevice();
            TheSetup().AlgorithmID = static_cast<std::int16_t>(id);
            TheSetup().NumChannels = info->numChannels;
            std::unique_ptr<CDialog> panel = ThePanelTable().Create(id, nullptr);
            driver.OnNextModal([&](CDialog& p) {
                EXPECT_EQ(driver.BitmapId(p, 1148), 156) << id;
                EXPECT_EQ(TheSetup().AlgorithmID, id);
                p.EndDialog(1);
            });
            EXPECT_EQ(panel->DoModal(), 1) << id;
        }
    }
    TheProgramLink().CloseDevice();
    TheProgramLink().m_devices.clear();
    SetCurrentClock(nullptr);
    SetViewerChannel(previousViewer);
}

}  // namespace
}  // namespace kv::test
