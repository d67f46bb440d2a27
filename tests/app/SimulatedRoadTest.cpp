// The road a newcomer walks with --simulated-device, headless and through the same setup the
// tool makes for it: the start dialog on line, page 2, a family, the algorithm page, Next, the
// simulated unit programmed from the run's own data files, back with the chosen algorithm, and
// its panel opened from the panel table.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/AlgorithmTable.h"
#include "app/CDeviceSetup.h"
#include "app/CKV210ControlDlg.h"
#include "app/FirmwareDataFile.h"
#include "app/PathSettings.h"
#include "app/ProgramLink.h"
#include "app/SetupRecord.h"
#include "app/SimulatedRun.h"
#include "platform/system/DeviceChangeNotice.h"
#include "platform/system/VirtualClock.h"
#include "tests/app/FrameTestRig.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

class SimulatedRoadTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        m_previousViewer = SetViewerChannel(std::make_shared<NoViewer>());
        SetCurrentClock(&clock);
        TheProgramLink().CloseDevice();
    }
    void TearDown() override {
        TheProgramLink().CloseDevice();
        TheProgramLink().m_devices.clear();
        SetCurrentClock(nullptr);
        SetViewerChannel(m_previousViewer);
        FrameTest::TearDown();
    }
    VirtualClock clock;

private:
    std::shared_ptr<ViewerChannel> m_previousViewer;
};

TEST_F(SimulatedRoadTest, PageTwoAndTheAlgorithmPageProgramTheSimulatedUnitAndOpenItsPanel) {
    const std::string storedInstall = ThePathSettings().InstallDirectory;
    std::string folder;
    {
        SimulatedRun run(clock);
        folder = run.DataFolder();
        ASSERT_FALSE(folder.empty());
        // Every id the page can derive, on both board variants, is there and readable.
        for (int variant : {1, 2}) {
            for (int id : {512, 513, 514, 515, 516, 517, 518, 519, 520, 521, 522, 523, 524, 525, 526, 527, 528,
                           529, 530, 531, 540}) {
                EXPECT_EQ(FirmwareDataFile::ReadVersion(FirmwareDataFile::PathFor(folder, variant, id)),
                          std::optional<std::uint32_t>(SimulatedFirmwareFolder::kDataFileVersion))
                    << id << " variant " << variant;
            }
        }
        SimulatedSetupDevice& unit = run.Session().Device();
        unit.SetKeepTranscript(true);  // to count the burn words
        CKV210ControlDlg start;
        driver.OnNextModal([&](CDialog& s) {
            EXPECT_EQ(driver.Title(s), "Orvanel SDK - 1");
            EXPECT_EQ(driver.BitmapId(s, 1148), 156);  // on line
            driver.Click(s, 1005);
            EXPECT_EQ(driver.Title(s), "Orvanel SDK - 2");
            EXPECT_EQ(driver.Checked(s, 1000), BST_CHECKED);  // the unit runs an echo canceller
            ASSERT_TRUE(ClickButton(s, 1004));                // noise reduction instead
            driver.OnNextModal([&](CDialog& d) {
                EXPECT_EQ(driver.Title(d), "Noise Reduction");
                int panelAlgorithm = 0;
                driver.OnNextModal([&](CDialog& p) {
                    panelAlgorithm = TheSetup().AlgorithmID;
                    driver.Click(p, 1008);
                });
                driver.Click(d, 1005);
                // Programmed once, from the run's own file, and back running the new program.
                EXPECT_EQ(unit.CountWord(0xB5FE) + unit.CountWord(0xB5FF), 1);
                EXPECT_GT(unit.BootLoader().ProgrammingReports(), 0);
                EXPECT_EQ(unit.BootLoader().RefusedRecords(), 0);
                EXPECT_FALSE(unit.InBootLoader());
                EXPECT_TRUE(IsNoiseReductionAlgorithm(panelAlgorithm)) << panelAlgorithm;
                EXPECT_EQ(static_cast<int>(TheProgramLink().m_algorithmId), panelAlgorithm);
                EXPECT_EQ(TheProgramLink().m_firmwareText, "5.3");
                // It left and came back twice (into its loader, and into the new program), and
                // says so as a real unit's kernel events would.
                EXPECT_EQ(run.Session().RaiseDueNotices(), 4);
                d.EndDialog(1);
            });
            driver.Click(s, 1005);
            s.EndDialog(IDCANCEL);
        });
        start.DoModal();
        EXPECT_EQ(opened.size(), 1u);
        EXPECT_EQ(ThePathSettings().InstallDirectory, folder);
    }
    // The run's folder is gone with it; the install folder is what it was.
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_EQ(ThePathSettings().InstallDirectory, storedInstall);
    EXPECT_TRUE(ThePathSettings().RunInstallDirectory.empty());
}

// The unit of `--simulated-firmware 4.1`: "Continue from current setup" upgrades it to the data
// files' version, keeps its program and setup, and then opens its panel.
TEST_F(SimulatedRoadTest, ContinueUpgradesTheSimulatedUnitsOlderFirmware) {
    SimulatedRun run(clock, SimulatedFirmwareVersion{4, 1});
    SimulatedSetupDevice& unit = run.Session().Device();
    unit.SetKeepTranscript(true);  // to count the burn and store words
    const int algorithm = unit.RunningAlgorithm();
    CKV210ControlDlg start;
    int panelAlgorithm = 0;
    driver.OnNextModal([&](CDialog& s) {
        EXPECT_EQ(TheProgramLink().m_firmwareText, "4.1");
        ASSERT_TRUE(ClickButton(s, 1001));  // "Continue from current setup"
        driver.OnNextModal([&](CDialog& p) {
            panelAlgorithm = TheSetup().AlgorithmID;
            driver.Click(p, 1008);
        });
        driver.Click(s, 1005);
        s.EndDialog(IDCANCEL);
    });
    start.DoModal();
    EXPECT_EQ(TheSetup().DataFileVersion, SimulatedFirmwareFolder::kDataFileVersion);
    EXPECT_EQ(unit.CountWord(0xB5FE) + unit.CountWord(0xB5FF), 1);  // programmed once
    EXPECT_EQ(unit.BootLoader().RefusedRecords(), 0);
    EXPECT_GT(unit.CountWord(0xB100), 0);  // the setup kept in the unit
    EXPECT_EQ(TheProgramLink().m_firmwareText, "5.3");
    EXPECT_EQ(static_cast<int>(TheProgramLink().m_algorithmId), algorithm);
    EXPECT_EQ(panelAlgorithm, algorithm);
    EXPECT_EQ(opened.size(), 1u);
}

}  // namespace
}  // namespace kv::test
