// The DSP-load display: percentages, the two menu modes, the timer's ticks, a device without
// parameter requests, runs, and the USB-to-speaker paths opened for the maximum measurement.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "audio/LoadTestSignal.h"
#include "link/WireFormat.h"
#include "panels/echo/CAECDlg.h"
#include "panels/echo/CStereoAECDlg.h"
#include "panels/frame/DspLoadMeter.h"
#include "tests/panels/PanelTestRig.h"

namespace kv::test {
namespace {

// Checks the DSP-load display of the echo-cancelling panels against the simulated unit. Expected
// label text is built from the unit's own load model and the meter's percentage rule. Load
// requests are counted by filtering the raw reports the unit received. Each test opens a panel
// modally and drives its menu commands inside the modal hook, then ends the dialog so DoModal
// returns. The percentages truncate: 1 of 3 gives 33 and 2 of 3 gives 66. A scale of 0 or -3
// counts as 1, so a load of 5 shows 500.
TEST(DspLoadMeter, PercentagesTruncateAndAScaleOfZeroOrBelowCountsAsOne) {
    struct Row {
        int load;
        int scale;
        int percent;
    };
    for (const Row& row : {Row{37, 100, 37}, Row{1, 3, 33}, Row{2, 3, 66}, Row{0, 20000, 0}, Row{5, 0, 500},
                           Row{5, -3, 500}}) {
        EXPECT_EQ(DspLoadMeter::Percent(row.load, row.scale), row.percent) << row.load << "/" << row.scale;
    }
    EXPECT_EQ(DspLoadMeter::UsableScale(std::nullopt), 1);
    EXPECT_EQ(DspLoadMeter::UsableScale(0), 1);
    EXPECT_EQ(DspLoadMeter::UsableScale(-40), 1);
    EXPECT_EQ(DspLoadMeter::UsableScale(20000), 20000);
}

// The helpers turn the simulated unit's state into what the panel should show, and into what it
// should have sent.
class DspLoadTest : public PanelTest {
protected:
    // The unit's load in percent of its scale as the display shows it.
    static std::string Shown(const char* prefix, SimulatedSetupDevice& unit, bool usbToSpeakerOpen) {
        // The load depends on which blocks are on and on whether the USB-to-speaker path is open.
        // It goes through the same Percent as the meter, so a load of 37 on a scale of 100 reads
        // "DSP Load is 37%".
        const int load = unit.DspLoad().LoadFor(unit.BlocksOn(), usbToSpeakerOpen);
        return prefix + std::to_string(DspLoadMeter::Percent(load, unit.DspLoad().fullScale)) + "%";
    }
    // Load reads and writes (page 0 parameter 6, element 2) among the requests sent.
    static std::pair<int, int> LoadRequests(const std::vector<std::vector<std::uint8_t>>& sent) {
        int reads = 0;
        int writes = 0;
        for (const auto& s : sent) {
            // Only 8-byte reports starting 0xF0 for page 0, parameter 6, element 2 count. Byte 1
            // then separates an indexed get (a read) from an indexed set (the reset write), and
            // every other request is skipped.
            if (s.size() != 8 || s[0] != 0xF0 || s[3] != 0 || s[4] != 6 || s[5] != 2) continue;
            reads += s[1] == REQ_GET_PARAM_INDEXED ? 1 : 0;
            writes += s[1] == REQ_SET_PARAM_INDEXED ? 1 : 0;
        }
        return {reads, writes};
    }
};

TEST_F(DspLoadTest, TheTwoModesExcludeEachOtherAndTheCheckedOneAgainTurnsTheDisplayOff) {
    // Each echo-cancelling panel shows the load in its own label and bar and plays the test
    // signal to its own device.
    struct Row {
        std::uint16_t algorithm;
        int label;
        int bar;
        const char* playDevice;
    };
    for (const Row& row : {Row{514, 1081, 1088, "Orvl KV210"}, Row{517, 1084, 1088, "Orvl KV21"},
                           Row{518, 1098, 1100, "Orvl KV210"}}) {
        // Each row plugs a unit running its algorithm, and the panel table creates the matching
        // dialog, so each panel's own label and bar ids are checked.
        SetupDeviceRig& unit = Plug(row.algorithm);
        std::unique_ptr<CDialog> dialog = ThePanelTable().Create(row.algorithm, nullptr);
        auto& panel = static_cast<CPanelDlg&>(*dialog);
        // The hook runs inside DoModal, and EndDialog(1) at its end is what lets DoModal below
        // return.
        driver.OnNextModal([&](CDialog& p) {
            EXPECT_FALSE(driver.Visible(p, row.bar)) << row.algorithm;
            EXPECT_EQ(driver.Text(p, row.label), "") << row.algorithm;
            ASSERT_TRUE(driver.MenuCommand(p, 32675));
            // Picking 32675 turns on the instantaneous mode: it is checked, timer 1 runs and the
            // bar appears.
            EXPECT_EQ(driver.MenuState(p, 32675) & MF_CHECKED, MF_CHECKED);
            EXPECT_TRUE(driver.TimerActive(p, 1));
            EXPECT_TRUE(driver.Visible(p, row.bar)) << row.algorithm;
            EXPECT_EQ(driver.Text(p, row.label), Shown("DSP Load is ", *unit.device, true)) << row.algorithm;
            EXPECT_EQ(driver.ProgressPos(p, row.bar), unit.device->DspLoad().LoadFor(unit.device->BlocksOn(), true))
                << row.algorithm;

            // Picking 32673 unchecks 32675 and stops the timer, since the two modes exclude each
            // other. The maximum is measured by playing LoadTest.wav through the wizard to the
            // row's device with mode 0.
            ASSERT_TRUE(driver.MenuCommand(p, 32673));
            EXPECT_EQ(driver.MenuState(p, 32675) & MF_CHECKED, 0u);
            EXPECT_EQ(driver.MenuState(p, 32673) & MF_CHECKED, MF_CHECKED);
            EXPECT_FALSE(driver.TimerActive(p, 1));
            EXPECT_EQ(driver.Text(p, row.label), Shown("Max DSP Load is ", *unit.device, true)) << row.algorithm;
            EXPECT_EQ(panel.m_AudioWizard.m_strPlayFile, (InstallFolder() / "WaveFiles" / "LoadTest.wav").string());
            EXPECT_EQ(panel.m_AudioWizard.m_strPlayDevice, row.playDevice);
            EXPECT_EQ(panel.m_AudioWizard.m_nMode.load(), 0);

            // Picking the already checked mode again turns the display off, leaving the load mode
            // at 0.
            ASSERT_TRUE(driver.MenuCommand(p, 32673));
            EXPECT_EQ(driver.MenuState(p, 32673) & MF_CHECKED, 0u);
            EXPECT_FALSE(driver.Visible(p, row.bar)) << row.algorithm;
            EXPECT_EQ(driver.Text(p, row.label), "") << row.algorithm;
            EXPECT_EQ(panel.m_DspLoad.m_nDspLoadMode, 0);

            // A double-click on the label measures again in the current mode.
            driver.MenuCommand(p, 32675);
            // This drains the requests sent so far, so the count below covers only the
            // double-click.
            unit.Sent();
            driver.DoubleClick(p, row.label);
            EXPECT_EQ(LoadRequests(unit.Sent()), std::make_pair(1, 1)) << row.algorithm;
            // 32675 is checked again here, so this pick switches the display off and the timer
            // with it.
            driver.MenuCommand(p, 32675);
            EXPECT_FALSE(driver.TimerActive(p, 1));
            p.EndDialog(1);
        });
        panel.DoModal();
    }
}

TEST_F(DspLoadTest, EachTickReadsOnceAndResetsOnceUnlessTheLinkIsBusy) {
    SetupDeviceRig& unit = Plug(514);
    CAECDlg panel(nullptr);
    driver.OnNextModal([&](CDialog& p) {
        driver.MenuCommand(p, 32675);
        unit.Sent();
        ASSERT_TRUE(driver.FireTimer(p, 1));
        EXPECT_EQ(LoadRequests(unit.Sent()), std::make_pair(1, 1));
        EXPECT_EQ(driver.ProgressPos(p, 1088), unit.device->DspLoad().LoadFor(unit.device->BlocksOn(), true));
        // A block dialog restarting the DSP holds the link: the tick is skipped.
        panel.m_Protocol.m_busy = true;
        ASSERT_TRUE(driver.FireTimer(p, 1));
        EXPECT_TRUE(unit.Sent().empty());
        panel.m_Protocol.m_busy = false;
        // An unanswered reading.
        unit.device->DspLoad().refuseReads = true;
        driver.FireTimer(p, 1);
        EXPECT_EQ(driver.Text(p, 1081), "No load measurment");
        EXPECT_EQ(driver.ProgressPos(p, 1088), 0);
        p.EndDialog(1);
    });
    panel.DoModal();
}

TEST_F(DspLoadTest, BelowProtocolLevelThirteenBothModesShowNothingAndAskNothing) {
    FirmwareProfile profile = SimulatedSetupDevice::DefaultProfile();
    // The rig is rebuilt with protocol level 12, so neither mode sends any load request or shows
    // any value.
    profile.protocolLevel = 12;
    rig.emplace(profile);
    CAECDlg panel(nullptr);
    driver.OnNextModal([&](CDialog& p) {
        for (UINT command : {32675u, 32673u}) {
            rig->Sent();
            driver.MenuCommand(p, command);
            EXPECT_EQ(driver.Text(p, 1081), "") << command;
            EXPECT_EQ(driver.ProgressPos(p, 1088), 0) << command;
            EXPECT_EQ(LoadRequests(rig->Sent()), std::make_pair(0, 0)) << command;
        }
        p.EndDialog(1);
    });
    panel.DoModal();
}

TEST_F(DspLoadTest, TheMaximumIsRefusedDuringARun) {
    SetupDeviceRig& unit = Plug(514);
    CAECDlg panel(nullptr);
    driver.OnNextModal([&](CDialog& p) {
        // A nonzero run state stands for a wizard run. The maximum then answers with its text and
        // asks the unit nothing, and the state is put back to 0 before the dialog ends.
        panel.m_nRunState = 2;
        unit.Sent();
        driver.MenuCommand(p, 32673);
        EXPECT_EQ(driver.Text(p, 1081), "Max load measure not available");
        EXPECT_EQ(LoadRequests(unit.Sent()), std::make_pair(0, 0));
        // The instantaneous display goes on during runs.
        driver.MenuCommand(p, 32675);
        EXPECT_EQ(driver.Text(p, 1081), Shown("DSP Load is ", *unit.device, true));
        panel.m_nRunState = 0;
        p.EndDialog(1);
    });
    panel.DoModal();
}

TEST_F(DspLoadTest, MutedUsbToSpeakerPathsAreOpenedForTheMeasurementAndClosedAgainWhateverHappens) {
    struct Row {
        const char* what;
        std::function<void(SimulatedSetupDevice&)> fault;
        const char* label;  // nullptr: the reading
        bool boxes;
    };
    // Three rows: a normal measurement; a missing test signal, which shows a box (answered with
    // IDOK) and the failure text; and a refused reset write, which leaves the label empty.
    const std::vector<Row> rows = {
        {"measured", nullptr, nullptr, false},
        {"no test signal", [&](SimulatedSetupDevice&) { std::filesystem::remove(InstallFolder() / "WaveFiles" / "LoadTest.wav"); },
         "No load measurment", true},
        {"reset write refused", [](SimulatedSetupDevice& u) { u.DspLoad().refuseWrites = true; }, "", false},
    };
    // Each echo-cancelling panel's DSP-load label, its USB-to-speaker mute icons and the unit's
    // channels behind them.
    struct Panel {
        std::uint16_t algorithm;
        int label;
        std::vector<int> icons;
        std::vector<int> paths;
    };
    const std::vector<Panel> panels = {
        {514, 1081, {1059}, {1}},
        {517, 1084, {1107, 1064}, {1, 0}},
        {518, 1098, {1059}, {1, 0}},
    };
    for (const Row& row : rows) {
        for (const Panel& shown : panels) {
            SetupDeviceRig& unit = Plug(shown.algorithm);
            // Each path behind the panel's icons starts with bit 0x80 set at level 12. The check
            // after the dialog expects that bit set again, whatever the measurement did.
            for (int channel : shown.paths) unit.device->volumes[static_cast<std::size_t>(channel)] = 0x80 | 12;
            if (row.fault) row.fault(*unit.device);
            if (row.boxes) prompts_.QueueButton(IDOK);
            std::unique_ptr<CDialog> dialog = ThePanelTable().Create(shown.algorithm, nullptr);
            auto& panel = static_cast<CPanelDlg&>(*dialog);
            driver.OnNextModal([&](CDialog& p) {
                // The icons must show muted before and after the measurement, so the paths opened
                // for it never appear open on the panel.
                for (int icon : shown.icons) ASSERT_EQ(driver.Icon(p, icon), panel.m_hMutedIcon) << icon;
                driver.MenuCommand(p, 32673);
                if (row.label == nullptr) {
                    // Channel 1 was open while the signal played: the peak holds its extra load.
                    EXPECT_EQ(driver.Text(p, shown.label), Shown("Max DSP Load is ", *unit.device, true))
                        << shown.algorithm;
                } else {
                    EXPECT_EQ(driver.Text(p, shown.label), row.label) << row.what << " " << shown.algorithm;
                }
                for (int icon : shown.icons) EXPECT_EQ(driver.Icon(p, icon), panel.m_hMutedIcon) << row.what << " " << icon;
                p.EndDialog(1);
            });
            panel.DoModal();
            // This runs after DoModal has returned, so it checks the unit state the panel left
            // behind when it closed.
            for (int channel : shown.paths) {
                EXPECT_EQ(unit.device->volumes[static_cast<std::size_t>(channel)] & 0x80, 0x80)
                    << row.what << " " << shown.algorithm << " channel " << channel;
            }
            // The "no test signal" row deletes the wave file. Writing it again after every pass
            // keeps it there for the following rows and tests.
            ASSERT_TRUE(WriteLoadTestSignal((InstallFolder() / "WaveFiles" / "LoadTest.wav").string()));
        }
    }
}

}  // namespace
}  // namespace kv::test
