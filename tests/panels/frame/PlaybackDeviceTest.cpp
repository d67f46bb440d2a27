// The playback device dialog: the list it makes of the PC's outputs, and the panels' command that
// runs it and keeps the choice.
#include <gtest/gtest.h>

#include "app/CRegHelper.h"
#include "app/PathSettings.h"
#include "panels/nr/CNRDlg.h"
#include "panels/frame/CPlaybackDevice.h"
#include "tests/panels/PanelTestRig.h"

namespace kv::test {
namespace {

// ListNames rules, traced row by row: names are compared with trailing blanks dropped, of two
// names where one holds the other only the shorter stays, blank names go, the device's own output
// is left out, and the selection is the stored name's index, the last output when the stored name
// is empty, the first when nobody has it, and -1 for an empty list.
TEST(PlaybackDeviceList, LeavesOutTheDevicesOwnAudioListsEachOutputOnceAndPreselectsTheStoredOne) {
    struct Row {
        const char* what;
        std::vector<std::string> names;
        std::string stored;
        std::vector<std::string> listed;
        int selected;
    };
    const std::vector<Row> rows = {
        {"only the device's own audio", {"Orvl KV210 Out"}, "", {}, -1},
        {"an empty name selects the last output", {"Speakers", "Orvl KV210 Out", "HDMI"}, "", {"Speakers", "HDMI"}, 1},
        {"the stored name is preselected", {"Speakers", "HDMI", "USB Headset"}, "HDMI", {"Speakers", "HDMI", "USB Headset"}, 1},
        {"a stored name nobody has: the first", {"Speakers", "HDMI"}, "Gone", {"Speakers", "HDMI"}, 0},
        {"names differing by blanks appear once", {"Speakers  ", "HDMI", "Speakers"}, "HDMI", {"HDMI", "Speakers"}, 0},
        {"the shorter of two names one inside the other stays", {"HDMI", "HD"}, "", {"HD"}, 0},
        {"the shorter of two names, the other way round", {"HD", "HDMI"}, "", {"HD"}, 0},
        {"the same name twice appears once", {"Speakers", "Speakers"}, "Speakers", {"Speakers"}, 0},
        // Every name holds the empty one: a nameless output would push every other off the list.
        {"a nameless output is left out", {"Speakers", "  ", "HDMI", ""}, "HDMI", {"Speakers", "HDMI"}, 1},
    };
    for (const Row& row : rows) {
        // Starting at -2, a value no row expects, shows ListNames wrote the selection even when it
        // lists nothing.
        int selected = -2;
        EXPECT_EQ(CPlaybackDevice::ListNames(row.names, row.stored, selected), row.listed) << row.what;
        EXPECT_EQ(selected, row.selected) << row.what;
    }
}

using PlaybackDeviceTest = PanelTest;

// Runs the noise reducer's playback command twice: Cancel must leave the panel and the audio
// engine untouched, while OK sets both and the user's settings key, which the next panel reads at
// start.
TEST_F(PlaybackDeviceTest, OkKeepsTheChoiceInTheSettingAndTheEngineCancelChangesNothing) {
    // The rig already has "PC Speakers", so the list holds two outputs.
    sound.AddWaveOut("USB Headset");
    Unplugged(512);
    CNRDlg panel(nullptr);
    driver.OnNextModal([&](CDialog& p) {
        EXPECT_EQ(panel.m_strPlaybackDevice, "");
        // Cancel first: nothing changes.
        driver.OnNextModal([&](CDialog& d) {
            EXPECT_EQ(std::string(d.GetRuntimeClassName()), "CPlaybackDevice");
            EXPECT_EQ(driver.Title(d), "Playback Audio Device");
            EXPECT_EQ(driver.ComboItems(d, 1084), (std::vector<std::string>{"PC Speakers", "USB Headset"}));
            // No name stored yet, so the last output, index 1, is preselected.
            EXPECT_EQ(driver.ComboSelection(d, 1084), 1);
            driver.SelectComboItem(d, 1084, 0);
            // Control 2 is the Cancel button and 1 is OK.
            driver.Click(d, 2);
        });
        // The handler must be queued before the command, since the command runs the dialog modally
        // and returns only after it closes.
        ASSERT_TRUE(driver.MenuCommand(p, 32637));
        EXPECT_EQ(panel.m_strPlaybackDevice, "");
        EXPECT_EQ(panel.m_AudioWizard.m_strMonitorDevice, "");
        // OK: the panel, the engine and the setting take the choice.
        driver.OnNextModal([&](CDialog& d) {
            driver.SelectComboItem(d, 1084, 0);
            driver.Click(d, 1);
        });
        driver.MenuCommand(p, 32637);
        EXPECT_EQ(panel.m_strPlaybackDevice, "PC Speakers");
        EXPECT_EQ(panel.m_AudioWizard.m_strMonitorDevice, "PC Speakers");
        p.EndDialog(1);
    });
    panel.DoModal();
    std::string stored;
    // The query's 1 and the string it reads back show that OK wrote the choice to the user's key.
    EXPECT_EQ(CRegHelper(kSettingsKey, HKEY_CURRENT_USER).QueryStringValue(kPlaybackDeviceValue, stored), 1);
    EXPECT_EQ(stored, "PC Speakers");

    // The next panel starts with it, the dialog preselects it.
    CNRDlg again(nullptr);
    driver.OnNextModal([&](CDialog& p) {
        EXPECT_EQ(again.m_strPlaybackDevice, "PC Speakers");
        EXPECT_EQ(again.m_AudioWizard.m_strMonitorDevice, "PC Speakers");
        driver.OnNextModal([&](CDialog& d) {
            // The stored "PC Speakers" is index 0, so preselection now follows the setting instead
            // of falling on the last output.
            EXPECT_EQ(driver.ComboSelection(d, 1084), 0);
            driver.Click(d, 2);
        });
        driver.MenuCommand(p, 32637);
        p.EndDialog(1);
    });
    again.DoModal();
}

}  // namespace
}  // namespace kv::test
