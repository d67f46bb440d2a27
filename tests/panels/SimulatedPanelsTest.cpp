// What --simulated-device sets up serves every panel: whatever algorithm the simulated unit was
// programmed with, its panel opens on line and reads the unit's setup; and the algorithm page
// reaches every program on that unit.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "app/AlgorithmTable.h"
#include "app/CKV210ControlDlg.h"
#include "app/PanelTable.h"
#include "app/ProgramLink.h"
#include "app/SimulatedRun.h"
#include "panels/echo/AecControls.h"
#include "panels/echo/CAECDlg.h"
#include "panels/dialogs/CColorFiltersDlg.h"
#include "platform/system/VirtualClock.h"
#include "tests/panels/dialogs/BlockDialogOpening.h"
#include "tests/panels/PanelTestRig.h"

namespace kv::test {
namespace {

// The panels' world with a simulated run's unit on the virtual clock in place of the rig's.
class SimulatedPanelsTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        m_previousViewer = SetViewerChannel(std::make_shared<NoViewer>());
        SetCurrentClock(&clock);
    }
    void TearDown() override {
        TheProgramLink().CloseDevice();
        TheProgramLink().m_devices.clear();
        SetCurrentClock(nullptr);
        SetViewerChannel(m_previousViewer);
        PanelTest::TearDown();
    }

    VirtualClock clock;

private:
    std::shared_ptr<ViewerChannel> m_previousViewer;
};

TEST_F(SimulatedPanelsTest, EveryAlgorithmThePageCanProgramOpensItsPanelOnTheSimulatedUnit) {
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
}

// A program the algorithm page set up: the panel that opened for it and whether it was on line.
struct Reached {
    std::string panel;
    bool onLine = false;
    int unitRuns = 0;
};

// Walks the algorithm page as a user would on the unit of a simulated run: page 2 of the start
// dialog, each family, each choice of channels and bandwidth the page lets the user click, with
// and without "Emulate for KV210-S", and Next. Each choice programs the unit and opens its
// panel, which goes Back at once. What the page refused or did not offer is not in the result.
std::map<int, Reached> WalkTheAlgorithmPage(kv::testing::DialogDriver& driver, SimulatedSetupDevice& unit) {
    // Radios and check boxes take clicks on their mark only.
    const auto click = [&driver](CDialog& d, int id) {
        if (!driver.Enabled(d, id) || !driver.Visible(d, id)) return false;
        const RECT r = driver.ControlRect(d, id);
        return driver.ClickAt(d, POINT{r.left + 6, (r.top + r.bottom) / 2});
    };
    const auto checked = [&driver](CDialog& d, int id) { return driver.Checked(d, id) == BST_CHECKED; };
    std::map<int, Reached> reached;
    CKV210ControlDlg start;
    driver.OnNextModal([&](CDialog& s) {
        driver.Click(s, 1005);  // page 2
        for (int family : {1004, 1000, 1001, 1002, 1006}) {
            click(s, family);
            driver.OnNextModal([&](CDialog& page) {
                for (bool emulate : {false, true}) {
                    for (int channels : {1010, 1011}) {
                        for (int bandwidth : {1015, 1016}) {
                            if (checked(page, 1086) != emulate && !click(page, 1086)) continue;
                            click(page, channels);
                            click(page, bandwidth);
                            if (checked(page, 1086) != emulate || !checked(page, channels) || !checked(page, bandwidth)) {
                                continue;
                            }
                            driver.OnNextModal([&](CDialog& panel) {
                                reached[TheSetup().AlgorithmID] = Reached{panel.GetRuntimeClassName(),
                                                                         driver.BitmapId(panel, 1148) == 156,
                                                                         unit.RunningAlgorithm()};
                                driver.Click(panel, 1008);
                            });
                            driver.Click(page, 1005);
                        }
                    }
                }
                driver.Click(page, 1008);
            });
            driver.Click(s, 1005);
        }
        s.EndDialog(IDCANCEL);
    });
    start.DoModal();
    return reached;
}

// The unit of --simulated-device is the full board: every program the page knows can be chosen
// for it, the limited board's through "Emulate for KV210-S", and each one programs the unit and
// opens its panel on line.
TEST_F(SimulatedPanelsTest, TheAlgorithmPageReachesEveryProgramOnTheSimulatedUnit) {
    {
        SimulatedRun run(clock);
        const std::map<int, Reached> reached = WalkTheAlgorithmPage(driver, run.Session().Device());
        const std::map<int, std::string> panels = {
            {512, "CNRDlg"},  {513, "CNRDlg"},        {520, "CNRDlg"},    {521, "CNRDlg"},
            {514, "CAECDlg"}, {515, "CAECDlg"},       {516, "CAECDlg"},   {523, "CAECDlg"},
            {517, "CStereoAECDlg"}, {531, "CStereoAECDlg"}, {518, "CMixerDlg"},
            {526, "CSoundCardDlg"}, {527, "CSoundCardDlg"}, {528, "CSoundCardDlg"}, {529, "CSoundCardDlg"},
        };
        for (const auto& [id, panel] : panels) {
            const auto found = reached.find(id);
            if (found == reached.end()) {
                ADD_FAILURE() << id << " cannot be chosen on the algorithm page";
                continue;
            }
            EXPECT_EQ(found->second.panel, panel) << id;
            EXPECT_TRUE(found->second.onLine) << id;
            EXPECT_EQ(found->second.unitRuns, id) << id;
        }
        EXPECT_EQ(reached.size(), panels.size());
    }
}

// A unit from the box carries the flat colour filters: both colour-filter dialogs of its panel
// open on "Flat (default)", and a power cycle keeps them.
TEST_F(SimulatedPanelsTest, TheSimulatedUnitStartsWithFlatColourFilters) {
    {
        SimulatedRun run(clock);
        run.Session().Device().PowerCycle();
        TheSetup().AlgorithmID = 515;  // what the unit runs
        TheSetup().NumChannels = 1;
        RunPanel<CAECDlg>([&](CAECDlg&, CDialog& d) {
            for (UINT item : {aec::ID_MICROPHONE_COLOR_FILTER_PROPERTIES, aec::ID_SPEAKER_COLOR_FILTER_PROPERTIES}) {
                OpenDialog<CColorFiltersDlg>(driver, d, Item{item}, [&](CColorFiltersDlg& filters, CDialog& f) {
                    EXPECT_EQ(filters.m_nOpening, 0) << item;
                    EXPECT_EQ(driver.Checked(f, CColorFiltersDlg::kPresetIds[0]), BST_CHECKED) << item;
                    EXPECT_EQ(driver.Text(f, CColorFiltersDlg::kPresetIds[0]), "Flat (default)");
                    driver.Click(f, 2);
                });
            }
        });
    }
}

}  // namespace
}  // namespace kv::test
