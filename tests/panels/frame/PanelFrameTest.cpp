// The panel frame: which panel the main loop opens for which algorithm, a device that runs
// another algorithm, the endings, device changes, the connector pins and the hidden default
// button.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/CDeviceSetup.h"
#include "app/CKV210ControlDlg.h"
#include "app/PanelLoop.h"
#include "app/ProgramLink.h"
#include "audio/CWavFileReader.h"
#include "panels/echo/AecControls.h"
#include "panels/echo/CAECDlg.h"
#include "panels/dialogs/CMicAmp.h"
#include "panels/mixer/CMixerDlg.h"
#include "panels/nr/CNRDlg.h"
#include "panels/soundcard/CSoundCardDlg.h"
#include "panels/echo/CStereoAECDlg.h"
#include "panels/mixer/MixerControls.h"
#include "panels/nr/NrControls.h"
#include "panels/frame/PinLists.h"
#include "panels/echo/StereoControls.h"
#include "platform/ui/ModalRuntime.h"
#include "res/ResourceStore.h"
#include "tests/panels/dialogs/BlockDialogOpening.h"
#include "tests/panels/PanelTestRig.h"

namespace kv::test {
namespace {

using kv::testing::Key;
using PanelFrameTest = PanelTest;

// Pairs each point with itself, in the order given. For example, {3, 4} becomes {(3,3), (4,4)}.
// The result is the expected route log when every listed point is routed to itself, and it is
// compared to LoggedRoutes output element by element, so order matters.
std::vector<std::pair<int, int>> ResetPairs(std::initializer_list<int> points) {
    std::vector<std::pair<int, int>> pairs;
    for (int p : points) pairs.emplace_back(p, p);
    return pairs;
}

// Copies the unit's route log into (source, destination) pairs in log order, so the result can be
// compared directly with a ResetPairs list or counted.
std::vector<std::pair<int, int>> LoggedRoutes(SimulatedSetupDevice& unit) {
    std::vector<std::pair<int, int>> pairs;
    for (const auto& route : unit.Routes().Log()) pairs.emplace_back(route.source, route.destination);
    return pairs;
}

// The record as the last-setup file holds it.
SetupRecord LastSetupOnDisk() {
    // Loading the file writes into TheSetup(), so the in-memory record is kept here and put back
    // before returning. Callers can then compare the live record and the file's record
    // independently.
    const SetupRecord now = TheSetup();
    CDeviceSetup setup;
    // An empty path with false reads the last-setup file. A result other than 1 fails the calling
    // test but still returns whatever the record then holds.
    EXPECT_EQ(setup.LoadSetupFile("", false), 1);
    const SetupRecord onDisk = TheSetup();
    // Restores the caller's record, so this helper leaves TheSetup() as it found it.
    TheSetup() = now;
    return onDisk;
}

// For each algorithm id, a fresh device is plugged and the start dialog is told to continue from
// the device's setup. The panel it opens must have the expected class, title, routes and menus.
// Back must bring the start dialog up again.
TEST_F(PanelFrameTest, TheMainLoopOpensThePanelOfEachAlgorithmAndBackReturnsToTheStartPage) {
    struct Row {
        std::uint16_t id;
        const char* className;
        const char* title;
        std::vector<std::pair<int, int>> routes;
    };
    // The echo canceller resets ten points. The mixer row below adds 7 and 8, for twelve in all.
    // Noise reduction resets all fourteen, and the sound card writes no routes at all.
    const auto aec = ResetPairs({9, 10, 3, 4, 5, 6, 11, 12, 13, 14});
    const auto mixer = ResetPairs({9, 10, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14});
    const std::vector<Row> rows = {
        {514, "CAECDlg", "Acoustic Echo Canceller", aec},
        {518, "CMixerDlg", "Mixer & Echo Canceller", mixer},
        {540, "CMixerDlg", "Mixer & Echo Canceller for TVB-Dect", mixer},
        {512, "CNRDlg", "Noise Reduction", ResetPairs({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14})},
        {517, "CStereoAECDlg", "Stereo Acoustic Echo Canceller", mixer},
        {531, "CStereoAECDlg", "Stereo Acoustic Echo Canceller", mixer},
        {526, "CSoundCardDlg", "Multi Channel Sound Card", {}},
    };
    // Each row deletes the last-setup file first, so the check after DoModal proves that this
    // visit wrote it.
    for (const Row& row : rows) {
        SetupDeviceRig& unit = Plug(row.id);
        std::filesystem::remove(LastSetupFile());
        CKV210ControlDlg start;
        // The outer handler runs once the start dialog's loop is up. The inner one is registered
        // before 1005 is clicked, so it catches the panel that click opens.
        driver.OnNextModal([&](CDialog& s) {
            s.CheckRadioButton(1000, 1002, 1001);  // continue from the device's setup
            driver.OnNextModal([&](CDialog& p) {
                EXPECT_EQ(std::string(p.GetRuntimeClassName()), row.className) << row.id;
                EXPECT_EQ(driver.Title(p), row.title) << row.id;
                // The start dialog stays hidden while the panel runs and shows again once the
                // panel returns, as checked after the click below.
                EXPECT_FALSE(driver.DialogVisible(s)) << row.id;
                EXPECT_EQ(LoggedRoutes(*unit.device), row.routes) << row.id;
                // The 32628 item is expected only on CMixerDlg and not for 540, even though 540
                // opens the same class.
                const bool lineEchoCanceller = std::string(row.className) == "CMixerDlg" && row.id != 540;
                EXPECT_EQ(driver.MenuState(p, 32628) != MENU_NOT_FOUND, lineEchoCanceller) << row.id;
                // Among the mixer rows, only 518 carries the 32682 item.
                if (std::string(row.className) == "CMixerDlg") {
                    EXPECT_EQ(driver.MenuState(p, 32682) != MENU_NOT_FOUND, row.id == 518);
                }
                // Ends the panel, which returns control to the start dialog's click below.
                driver.Click(p, 1008);
            });
            // The click returns only after the panel's modal loop, ended by the inner handler, has
            // finished. That is why the start dialog can be checked for visibility right after it.
            driver.Click(s, 1005);
            EXPECT_TRUE(driver.DialogVisible(s)) << row.id;
            // Ends the start dialog so start.DoModal() returns and the row can finish.
            s.EndDialog(IDCANCEL);
        });
        start.DoModal();
        // The file was removed at the top of the row, so its existence now shows that leaving the
        // panel wrote it.
        EXPECT_TRUE(std::filesystem::exists(LastSetupFile())) << row.id;
    }
}

TEST_F(PanelFrameTest, ADeviceRunningAnotherAlgorithmEndsThePanelAtOnceAndTheLoopOpensItsPanel) {
    // The device reports 512 while the record below claims 514, so the two disagree.
    Plug(512);
    TheSetup().AlgorithmID = 514;
    {
        CAECDlg panel(nullptr);
        // The panel is started, but its window never opens. It returns kChoosePanelAgain and
        // copies the device's algorithm id into the record.
        EXPECT_EQ(panel.DoModal(), kChoosePanelAgain);
        EXPECT_EQ(driver.Started(), (std::vector<std::string>{"CAECDlg"}));
        EXPECT_TRUE(driver.Opened().empty());
        EXPECT_EQ(TheSetup().AlgorithmID, 512);
    }
    // Puts the stale id back, to show that the loop recovers from it by itself.
    TheSetup().AlgorithmID = 514;
    const PanelLoopSteps steps = StepsOfTheRecord();
    driver.OnNextModal([&](CDialog& p) {
        EXPECT_EQ(std::string(p.GetRuntimeClassName()), "CNRDlg");
        driver.Click(p, 1008);
    });
    // The loop first builds CAECDlg from the record's 514. That panel ends at once with
    // kChoosePanelAgain and rewrites the id, so the only window opened is CNRDlg. Its Back gives
    // the last result of 1.
    const PanelLoopResult result = RunPanelLoop(ThePanelTable(), nullptr, steps);
    EXPECT_EQ(result.lastResult, 1);
    EXPECT_EQ(driver.Opened(), (std::vector<std::string>{"CNRDlg"}));
}

// The device is listed but refuses access, so the panel must treat it as absent.
TEST_F(PanelFrameTest, ADeviceThatIsListedButCannotBeOpenedIsOffLine) {
    SetupDeviceRig& unit = Plug(514);
    unit.device->SetDenyAccess(true);
    CAECDlg panel(nullptr);
    driver.OnNextModal([&](CDialog& p) {
        // 158 is the same picture the off-line case further down checks, together with its "Off
        // Line" tip.
        EXPECT_EQ(driver.BitmapId(p, 1148), 158);
        driver.Click(p, 1008);
    });
    EXPECT_EQ(panel.DoModal(), 1);
    // Unlike a device running another algorithm, a device that cannot be opened leaves the
    // record's algorithm id alone.
    EXPECT_EQ(TheSetup().AlgorithmID, 514);
}

// Each of the three endings runs on its own fresh panel. Each must end the program with code 0 and
// keep the slider's new value both in memory and in the last-setup file.
TEST_F(PanelFrameTest, EscapeTheCloseBoxAndExitStoreTheControlsWriteTheLastSetupAndEndTheProgram) {
    const std::vector<std::pair<const char*, std::function<void(CDialog&)>>> endings = {
        {"Escape", [&](CDialog& p) { driver.PressKey(p, Key::Escape); }},
        {"close box", [&](CDialog& p) { driver.CloseBox(p); }},
        {"Exit", [&](CDialog& p) {
             EXPECT_EQ(driver.Text(p, 1083), "Exit");
             driver.Click(p, 1083);
         }},
    };
    for (const auto& [name, end] : endings) {
        // No device is plugged, so only the record and the file are involved.
        Unplugged(514);
        TheSetup().Volumes[2] = 12;
        std::filesystem::remove(LastSetupFile());
        CAECDlg panel(nullptr);
        driver.OnNextModal([&](CDialog& p) {
            // Starting from 12, dragging six steps leaves the speaker volume at 12 + 6 = 18. That
            // is the value both checks below expect.
            driver.DragSlider(p, 1035, 6);  // speaker volume: level 18
            end(p);
        });
        panel.DoModal();
        EXPECT_EQ(driver.ExitCode(), std::optional<int>(0)) << name;
        EXPECT_EQ(TheSetup().Volumes[2], 18) << name;
        EXPECT_EQ(LastSetupOnDisk().Volumes[2], 18) << name;
        // Resets the modal runtime between rows, so each ending's exit code is checked from a
        // fresh start.
        ModalRuntime::Instance().Reset();
    }
}

TEST_F(PanelFrameTest, OnlyADeviceChangeRefreshesAndAnUnpluggedUnitShowsOffLine) {
    SetupDeviceRig& unit = Plug(514);
    CAECDlg panel(nullptr);
    driver.OnNextModal([&](CDialog& p) {
        EXPECT_EQ(driver.ToolTipLines(p, 1148), (std::vector<std::string>{"On Line", "    Connected to KV210 Device"}));
        // This call empties what was sent so far. The empty check after the three events then
        // covers only them.
        unit.Sent();
        // While the unit is connected, none of these three events may send anything to the device.
        for (LPARAM code : {DEVICE_EVENT_EXIT, DEVICE_EVENT_PROGRAMMING_STARTED, DEVICE_EVENT_PROGRAMMING_ENDED}) {
            p.PostMessage(WM_DEVICE_EVENT, 0, code);
        }
        driver.ProcessEvents();
        EXPECT_TRUE(unit.Sent().empty());
        // After an unplug, a programming-ended event still triggers no refresh, so the picture
        // keeps showing 156.
        unit.device->Unplug();
        p.PostMessage(WM_DEVICE_EVENT, 0, DEVICE_EVENT_PROGRAMMING_ENDED);
        driver.ProcessEvents();
        EXPECT_EQ(driver.BitmapId(p, 1148), 156);
        // Only a device change refreshes. The picture then switches to 158, the tip says off line,
        // and the program link is closed.
        p.PostMessage(WM_DEVICE_EVENT, 0, DEVICE_EVENT_DEVICE_CHANGED);
        driver.ProcessEvents();
        EXPECT_EQ(driver.BitmapId(p, 1148), 158);
        EXPECT_EQ(driver.ToolTipLines(p, 1148), (std::vector<std::string>{"Off Line", "    No KV210 Device is connected"}));
        EXPECT_FALSE(TheProgramLink().m_open);
        // Replugging and posting another device change brings the picture back to 156.
        unit.device->Replug();
        p.PostMessage(WM_DEVICE_EVENT, 0, DEVICE_EVENT_DEVICE_CHANGED);
        driver.ProcessEvents();
        EXPECT_EQ(driver.BitmapId(p, 1148), 156);
        driver.Click(p, 1008);
    });
    panel.DoModal();
}

// The mixer pumps messages while it shows its wait text: a device change handled there must not
// start a second refresh inside the first.
class CountingMixer : public CMixerDlg {
public:
    using CMixerDlg::CMixerDlg;
    // Number of refreshes currently open. A value above 1 would mean one refresh started inside
    // another.
    int depth = 0;
    // Highest value depth ever reached.
    int deepest = 0;
    // Total refresh starts, reset by the test once the panel is up.
    int refreshes = 0;

protected:
    // depth is raised before the base call, so a nested start during the base's message pumping
    // would push deepest to 2.
    void OnStatusRefreshStart() override {
        deepest = std::max(deepest, ++depth);
        ++refreshes;
        CMixerDlg::OnStatusRefreshStart();
    }
    // depth is lowered only after the base end has run, so the count covers the whole refresh.
    void OnStatusRefreshEnd(bool connected) override {
        CMixerDlg::OnStatusRefreshEnd(connected);
        --depth;
    }
};

// Two device changes are queued at once. The second is handled while the first refresh pumps
// messages, and it must run as a separate refresh after the first ends.
TEST_F(PanelFrameTest, ARefreshAskedForDuringARefreshRunsOnceAfterIt) {
    Plug(518);
    CountingMixer panel(nullptr);
    driver.OnNextModal([&](CDialog& p) {
        // Refreshes that ran while the panel opened are not counted.
        panel.refreshes = 0;
        p.PostMessage(WM_DEVICE_EVENT, 0, DEVICE_EVENT_DEVICE_CHANGED);
        p.PostMessage(WM_DEVICE_EVENT, 0, DEVICE_EVENT_DEVICE_CHANGED);
        driver.ProcessEvents();
        // Two refreshes, one per event, with deepest still 1: the second waited for the first to
        // end.
        EXPECT_EQ(panel.refreshes, 2);
        EXPECT_EQ(panel.deepest, 1);
        // When both refreshes are over, 1232 is hidden and 1035 is shown.
        EXPECT_FALSE(driver.Visible(p, 1232));
        EXPECT_TRUE(driver.Visible(p, 1035));
        driver.Click(p, 1008);
    });
    panel.DoModal();
}

// For each panel's pin function and channel count, the 17 analog lines are built. Only pins 3–6,
// 13 and 14 change between rows.
TEST_F(PanelFrameTest, ConnectorPinListsByPanelAndChannelCount) {
    struct Row {
        std::vector<std::string> (*pins)(int);
        int channels;
        // Pins 3 to 8 sit at line index pin + 2, and pins 13 and 14 at 15 and 16. So pin 3 is
        // lines[5] and pin 7 is lines[9].
        std::vector<std::string> differing;  // pins 3, 4, 5, 6, 13, 14
    };
    const std::vector<Row> rows = {
        {&EchoCancellerPins, 1, {"   3   |  N/A", "   4   |  N/A", "   5   |  N/A", "   6   |  N/A", "  13  |  N/A", "  14  |  N/A"}},
        {&EchoCancellerPins, 2,
         {"   3   |  Audio In 2", "   4   |  Microphone 2", "   5   |  N/A", "   6   |  N/A", "  13  |  Speaker 2 Out",
          "  14  |  Audio Out 2"}},
        {&NoiseReductionPins, 2, {"   3   |  N/A", "   4   |  N/A", "   5   |  N/A", "   6   |  N/A", "  13   |  N/A", "  14   |  N/A"}},
        {&NoiseReductionPins, 4,
         {"   3   |  Audio In 3", "   4   |  Audio In 4", "   5   |  N/A", "   6   |  N/A", "  13  |  Audio Out 3",
          "  14  |  Audio Out 4"}},
        {&SoundCardPins, 2, {"   3   |  N/A", "   4   |  N/A", "   5   |  N/A", "   6   |  N/A", "  13  |  N/A", "  14  |  N/A"}},
        {&SoundCardPins, 6,
         {"   3   |  Input 3", "   4   |  Input 4", "   5   |  Input 6", "   6   |  Input 5", "  13  |  Output 3",
          "  14  |  Output 4"}},
        {&MixerPins, 4,
         {"   3   |  Microphone 3", "   4   |  Microphone 4", "   5   |  N/A", "   6   |  Audio In", "  13  |  Speaker 2 Out",
          "  14  |  N/A"}},
        {&StereoEchoCancellerPins, 1,
         {"   3   |  Audio In 2", "   4   |  N/A", "   5   |  N/A", "   6   |  N/A", "  13  |  Speaker 2 Out", "  14  |  N/A"}},
    };
    for (const Row& row : rows) {
        // The pin function gives the names for the channel count, and AnalogPinLines lays them out
        // with the title and rule lines.
        const std::vector<std::string> lines = AnalogPinLines(row.pins(row.channels));
        ASSERT_EQ(lines.size(), 17u);
        EXPECT_EQ(lines[0], "  Analog Connector - J1");
        EXPECT_EQ(lines[2], " ---------------------------");
        // These are the indexes of pins 3, 4, 5, 6, 13 and 14.
        const std::vector<std::string> picked = {lines[5], lines[6], lines[7], lines[8], lines[15], lines[16]};
        EXPECT_EQ(picked, row.differing) << row.channels;
        // Pins 7 and 8 read the same for every panel and channel count.
        EXPECT_EQ(lines[9], "   7   |  3.3V Out");
        EXPECT_EQ(lines[10], "   8   |  GND");
    }
    // The digital list takes no arguments, so one check holds for every panel.
    EXPECT_EQ(DigitalPinLines().size(), 15u);
    EXPECT_EQ(DigitalPinLines()[2], " --------------------------");
}

TEST_F(PanelFrameTest, TheConnectorMenuItemTogglesBothListsAndIsGoneWithoutConnectorInfo) {
    Plug(514);
    // The lists are filled from the record as the panel opens, before the device's setup is read.
    TheSetup().NumChannels = 2;
    // The expected analog list is built for two channels, matching the record as the panel reads
    // it on opening.
    const std::vector<std::string> analog = AnalogPinLines(EchoCancellerPins(2));
    {
        CAECDlg panel(nullptr);
        driver.OnNextModal([&](CDialog& p) {
            // Both lists start hidden. The menu command shows them, and the same command hides
            // them again.
            EXPECT_FALSE(driver.Visible(p, 1208));
            // MenuCommand reports whether the item exists. Without it, the rest of the handler
            // would be meaningless, so the test stops.
            ASSERT_TRUE(driver.MenuCommand(p, 32669));
            EXPECT_EQ(driver.MenuState(p, 32669) & MF_CHECKED, MF_CHECKED);
            EXPECT_TRUE(driver.Visible(p, 1208));
            EXPECT_TRUE(driver.Visible(p, 1209));
            EXPECT_EQ(driver.ListLines(p, 1208), analog);
            EXPECT_EQ(driver.ListLines(p, 1209), DigitalPinLines());
            driver.MenuCommand(p, 32669);
            EXPECT_EQ(driver.MenuState(p, 32669) & MF_CHECKED, 0u);
            EXPECT_FALSE(driver.Visible(p, 1208));
            EXPECT_FALSE(driver.Visible(p, 1209));
            driver.Click(p, 1008);
        });
        panel.DoModal();
    }
    // With connector info switched off, the panel sets m_bNoConnectorInfo and drops the menu item
    // altogether.
    rig->device->SetConnectorInfo(false);
    CAECDlg panel(nullptr);
    driver.OnNextModal([&](CDialog& p) {
        EXPECT_TRUE(panel.m_bNoConnectorInfo);
        EXPECT_EQ(driver.MenuState(p, 32669), MENU_NOT_FOUND);
        driver.Click(p, 1008);
    });
    panel.DoModal();
}

// Enter goes to a hidden default button that opens the load-setup file dialog. The sound card
// shows nothing, and neither does a panel while a run is in progress.
TEST_F(PanelFrameTest, EnterRunsLoadSetupThroughTheHiddenDefaultButtonExceptOnTheSoundCardOrDuringARun) {
    struct Row {
        std::uint16_t id;
        const char* filter;
    };
    // The 512 panel uses its own filter text. The sound card's null entry means no dialog is
    // expected.
    const Row rows[] = {{514, "Orvanel SDK Setup files (*.psf)|*.psf|All Files (*.*)|*.*||"},
                        {518, "Orvanel SDK Setup files (*.psf)|*.psf|All Files (*.*)|*.*||"},
                        {512, "KV210 Setup files (*.psf)|*.psf|All Files (*.*)|*.*||"},
                        {517, "Orvanel SDK Setup files (*.psf)|*.psf|All Files (*.*)|*.*||"},
                        {526, nullptr}};
    for (const Row& row : rows) {
        Unplugged(row.id);
        // Clears earlier prompts, so each row counts only the dialogs that its own Enter opened.
        prompts_.ClearShown();
        // Builds the panel for the row's id through the same table the main loop uses.
        std::unique_ptr<CDialog> panel = ThePanelTable().Create(row.id, nullptr);
        driver.OnNextModal([&](CDialog& p) {
            // A queued cancel makes the file dialog return at once, with no file chosen.
            if (row.filter != nullptr) prompts_.QueueCancel();
            driver.PressKey(p, Key::Enter);
            ASSERT_EQ(prompts_.Shown().size(), row.filter != nullptr ? 1u : 0u) << row.id;
            if (row.filter != nullptr) {
                EXPECT_TRUE(prompts_.Shown()[0].isFileDialog);
                EXPECT_EQ(prompts_.Shown()[0].request.filter, row.filter);
                EXPECT_EQ(prompts_.Shown()[0].request.defaultExt, ".psf");
                // While the wizard is busy Enter does nothing.
                static_cast<CPanelDlg&>(p).m_nRunState = 2;
                driver.PressKey(p, Key::Enter);
                EXPECT_EQ(prompts_.Shown().size(), 1u);
                // Puts the panel back to idle before it is closed.
                static_cast<CPanelDlg&>(p).m_nRunState = 0;
            }
            // Enter must not end the panel the way a default OK button would.
            EXPECT_TRUE(p.IsModalLoopRunning()) << row.id;
            p.EndDialog(1);
        });
        panel->DoModal();
    }
}

TEST_F(PanelFrameTest, TheSoundCardWithTwoChannelsIsCompactedAndKeepsItsBottomRowInside) {
    // The window's height with six channels is the template's; two channels cut it to 0.65 and
    // move the bottom row up by 0.35 of it, the status line and the progress bar keeping their
    // distance above it (1 and 1.7 times Back's height).
    const res::DialogTemplate* t = res::ResourceStore::Instance().Dialog(CSoundCardDlg::IDD);
    ASSERT_NE(t, nullptr);
    const res::ControlTemplate& back = *t->Find(1008);
    // Taken from the six-channel panel (529) and used as the base for the two-channel ratios.
    int fullHeight = 0;
    Unplugged(529);
    {
        CSoundCardDlg panel(nullptr);
        driver.OnNextModal([&](CDialog& p) {
            RECT window{};
            p.GetWindowRect(&window);
            fullHeight = window.bottom - window.top;
            // At full height, Back sits at its template position.
            EXPECT_EQ(driver.ControlRect(p, 1008).top, back.y);
            p.EndDialog(1);
        });
        panel.DoModal();
    }
    // The measured window is taller than the template, so the ratios below are applied to the
    // measured height and not to the template's.
    ASSERT_GT(fullHeight, t->height);

    Unplugged(526);
    TheSetup().NumChannels = 2;
    CSoundCardDlg panel(nullptr);
    driver.OnNextModal([&](CDialog& p) {
        RECT window{};
        p.GetWindowRect(&window);
        // The result is truncated toward zero. For a 400-pixel window, the compact height is 260,
        // and the bottom row moves up by 140.
        EXPECT_EQ(window.bottom - window.top, static_cast<int>(fullHeight * 0.65));
        const int y = back.y - static_cast<int>(fullHeight * 0.35);
        // The bottom-row controls move only vertically: their x, width and height stay as in the
        // template.
        for (int id : {1008, 1083, 1178, 1179, 1180, 1181, 1191, 1192, 1148}) {
            const res::ControlTemplate& c = *t->Find(id);
            const RECT r = driver.ControlRect(p, id);
            EXPECT_EQ(r.top, y) << id;
            EXPECT_EQ(r.left, c.x) << id;
            EXPECT_EQ(r.right - r.left, c.width) << id;
            EXPECT_EQ(r.bottom - r.top, c.height) << id;
        }
        // 1080 sits one Back height above the row, and 1087 sits 1.7 heights above it, truncated.
        // With a Back height of 14, that gives y − 14 and y − 23.
        EXPECT_EQ(driver.ControlRect(p, 1080).top, y - back.height);
        EXPECT_EQ(driver.ControlRect(p, 1087).top, y - static_cast<int>(back.height * 1.7));
        RECT client{};
        p.GetClientRect(&client);
        // After compacting, none of these controls may extend past the client area.
        for (int id : {1008, 1083, 1178, 1181, 1148, 1080}) EXPECT_LE(driver.ControlRect(p, id).bottom, client.bottom) << id;
        // With two channels, these controls stay visible and the next group is hidden.
        for (int id : {1043, 1044, 1049, 1054}) EXPECT_TRUE(driver.Visible(p, id)) << id;
        for (int id : {1045, 1046, 1051, 1053, 1056, 1058}) EXPECT_FALSE(driver.Visible(p, id)) << id;
        p.EndDialog(1);
    });
    panel.DoModal();
}

TEST_F(PanelFrameTest, APanelOfTheAlgorithmPageHasThePageAsParent) {
    Unplugged(514);
    CKV210ControlDlg start;
    driver.OnNextModal([&](CDialog& s) {
        driver.Click(s, 1005);  // page 2, the echo canceller's family
        // Handler for the algorithm page opened by the start dialog's click below.
        driver.OnNextModal([&](CDialog& page) {
            // Registered before the page's 1005 click, so it catches the panel that click opens.
            driver.OnNextModal([&](CDialog& p) {
                EXPECT_EQ(std::string(p.GetRuntimeClassName()), "CAECDlg");
                EXPECT_FALSE(driver.DialogVisible(page));
                EXPECT_FALSE(driver.DialogVisible(s));
                driver.Click(p, 1008);
                // Back from the panel shows the page again, not the start dialog.
                EXPECT_TRUE(driver.DialogVisible(page));
            });
            driver.Click(page, 1005);
            // Ends the page, which returns control to the start dialog's click.
            driver.Click(page, 1008);
        });
        driver.Click(s, 1005);
        s.EndDialog(IDCANCEL);
    });
    start.DoModal();
    // Each window opened is recorded once, in the order start dialog, page, panel.
    EXPECT_EQ(driver.Opened(), (std::vector<std::string>{"CKV210ControlDlg", "CNumInputsBWDlg", "CAECDlg"}));
}

// A run of the record/play engine on the device's audio: the microphone thread writes the last
// recording.
void StartRecording(CPanelDlg& panel, const std::string& file) {
    // Sets the wizard to record one channel into the given file, then starts it. Run state 2 marks
    // the panel as busy.
    panel.m_AudioWizard.m_nMode = AUDIO_MODE_RECORD;
    panel.m_AudioWizard.m_nChannels = 1;
    panel.m_AudioWizard.m_strRecordFile = file;
    panel.m_nRunState = 2;
    // Start takes the panel's window handle and must return 1 with the microphone thread flagged
    // as running. A failed ASSERT here returns only from this helper.
    ASSERT_EQ(panel.m_AudioWizard.Start(panel.m_hWnd), 1);
    ASSERT_TRUE(panel.m_AudioWizard.m_bMicRunning.load());
}

TEST_F(PanelFrameTest, ARunIsStoppedBeforeThePanelEnds) {
    const std::string recording = (root_ / "LastRecorded.wav").string();
    // Escape during a run: the run ends (routes given back, the recording finished) first.
    {
        SetupDeviceRig& unit = Plug(514);
        CAECDlg panel(nullptr);
        driver.OnNextModal([&](CDialog& p) {
            StartRecording(panel, recording);
            // Clears routes written so far, so only those written when the run stops are counted.
            unit.device->Routes().ClearLog();
            driver.PressKey(p, Key::Escape);
            EXPECT_FALSE(panel.m_AudioWizard.m_bMicRunning.load());
            // Ten routes are written back, the same count as the echo canceller's ten reset points
            // in the first test.
            EXPECT_EQ(LoggedRoutes(*unit.device).size(), 10u);
            CWavFileReader reader;
            // The recording can only be opened as a WAV file once the run has finished it.
            EXPECT_EQ(reader.Open(recording), 1);
        });
        panel.DoModal();
        EXPECT_EQ(driver.ExitCode(), std::optional<int>(0));
        ModalRuntime::Instance().Reset();
    }
    // The device now runs another algorithm: the run ends before the panel does.
    SetupDeviceRig& unit = Plug(514);
    CAECDlg panel(nullptr);
    driver.OnNextModal([&](CDialog& p) {
        StartRecording(panel, recording);
        // The device switches to algorithm 512 while the recording is still running.
        unit.device->ApplyProfile(FirmwareProfile{512, 2, 3, 13, true});
        p.PostMessage(WM_DEVICE_EVENT, 0, DEVICE_EVENT_DEVICE_CHANGED);
        driver.ProcessEvents();
        EXPECT_FALSE(panel.m_AudioWizard.m_bMicRunning.load());
    });
    // The run was stopped during the refresh. The panel then ends with kChoosePanelAgain, like any
    // panel whose device runs another algorithm.
    EXPECT_EQ(panel.DoModal(), kChoosePanelAgain);
}

TEST_F(PanelFrameTest, TheStatusLineShowsAgainWhenTheRefreshWritesAfterLoadSetupHidIt) {
    Unplugged(518);
    CDeviceSetup setup;
    const std::string file = (root_ / "mixer.psf").string();
    // Writes the current record to a file for the load command to pick up.
    ASSERT_TRUE(setup.SaveSetupFile(file));
    // The file dialog will return this path, and the following message box will be answered with
    // IDOK.
    prompts_.QueuePath(file);
    prompts_.QueueButton(IDOK);  // the device cannot take it
    CMixerDlg panel(nullptr);
    driver.OnNextModal([&](CDialog& p) {
        driver.MenuCommand(p, 32600);
        EXPECT_FALSE(driver.Visible(p, 1080));
        p.PostMessage(WM_DEVICE_EVENT, 0, DEVICE_EVENT_DEVICE_CHANGED);
        driver.ProcessEvents();
        // The refresh after the device change writes the not-connected text and must make the line
        // visible again.
        EXPECT_TRUE(driver.Visible(p, 1080));
        EXPECT_EQ(driver.Text(p, 1080), "Device is not connected !");
        p.EndDialog(1);
    });
    panel.DoModal();
}

TEST_F(PanelFrameTest, ToolTipsAreSetThroughOneCallAndFollowTheMouse) {
    Plug(514);
    CAECDlg panel(nullptr);
    driver.OnNextModal([&](CDialog& p) {
        // Each call replaces the control's tip as a whole. Here only the first line is given.
        panel.AddControlToolTip(1082, "Save Setup to the device", "", "");
        EXPECT_EQ(driver.ToolTipLines(p, 1082), (std::vector<std::string>{"Save Setup to the device"}));
        // Only line 3: an empty first line, then line 3.
        panel.AddControlToolTip(1082, "", "", "    third");
        EXPECT_EQ(driver.ToolTipLines(p, 1082), (std::vector<std::string>{"", "    third"}));
        // With all three lines empty, the tip is removed.
        panel.AddControlToolTip(1082, "", "", "");
        EXPECT_TRUE(driver.ToolTipLines(p, 1082).empty());

        const RECT picture = driver.ControlRect(p, 1148);
        // Hovering at the picture's centre shows its tip, and the tooltip records 1148 as the last
        // control.
        driver.MoveMouse(p, POINT{(picture.left + picture.right) / 2, (picture.top + picture.bottom) / 2});
        EXPECT_TRUE(panel.m_ToolTip.IsShown());
        EXPECT_EQ(panel.m_ToolTip.LastControlId(), 1148u);
        // A hidden scope takes no hover: what lies under it (nothing here) decides.
        const RECT scope = driver.ControlRect(p, 1142);
        driver.MoveMouse(p, POINT{scope.left + 4, scope.top + 4});
        EXPECT_FALSE(panel.m_ToolTip.IsShown());
        POINT client = panel.m_ptMouse;  // kept in screen coordinates
        p.ScreenToClient(&client);
        // Converted back to client coordinates, the stored point matches where the mouse was
        // moved.
        EXPECT_EQ(client.x, scope.left + 4);
        EXPECT_EQ(client.y, scope.top + 4);
        p.EndDialog(1);
    });
    panel.DoModal();
}

TEST_F(PanelFrameTest, EveryPanelsTipGoesWhenThePointerLeavesTheWindowAndComesBackWithIt) {
    // The same check runs across the panel classes the table builds for these ids.
    for (std::uint16_t algorithm : {514, 517, 518, 512, 526}) {
        SCOPED_TRACE(algorithm);
        Plug(algorithm);
        std::unique_ptr<CDialog> dialog = ThePanelTable().Create(algorithm, nullptr);
        // Every table entry must derive from CPanelDlg, since the tooltip is reached through it.
        auto* panel = dynamic_cast<CPanelDlg*>(dialog.get());
        ASSERT_NE(panel, nullptr);
        driver.OnNextModal([&](CDialog& p) {
            const RECT picture = driver.ControlRect(p, kOnLinePicture);
            const POINT centre{(picture.left + picture.right) / 2, (picture.top + picture.bottom) / 2};
            driver.MoveMouse(p, centre);
            ASSERT_TRUE(panel->m_ToolTip.IsShown());
            // Leaving the window hides the tip. Moving back over the same spot shows it again for
            // the same control.
            driver.MouseLeave(p);
            EXPECT_FALSE(panel->m_ToolTip.IsShown());
            driver.MoveMouse(p, centre);
            EXPECT_TRUE(panel->m_ToolTip.IsShown());
            EXPECT_EQ(panel->m_ToolTip.LastControlId(), static_cast<UINT>(kOnLinePicture));
            p.EndDialog(1);
        });
        dialog->DoModal();
    }
}

// A panel opened and left again and again (as Back and Next do), with a block dialog opened from
// it each time: every visit shows the same pictures, and the layer holds no more of them after
// the twentieth visit than after the first.
TEST_F(PanelFrameTest, VisitingAPanelAndItsBlockDialogAgainAndAgainHoldsNoMorePictures) {
    // Builds a visit handler that opens CMicAmp from the given item and closes it with IDOK, so
    // each visit also opens and closes one block dialog.
    const auto withAmplifier = [this](UINT item) {
        return [this, item](auto&, CDialog& d) {
            OpenDialog<CMicAmp>(driver, d, Item{item}, [](CMicAmp&, CDialog& a) { a.EndDialog(IDOK); });
        };
    };
    struct Row {
        std::uint16_t id;
        std::function<void()> visit;
    };
    const Row rows[] = {
        {515, [&] { RunPanel<CAECDlg>(withAmplifier(aec::ID_MICROPHONE_AMPLIFIER)); }},
        {517,
         [&] {
             // Built here with its IDD and handed to RunPanel, instead of being built inside
             // RunPanel like the other rows.
             CStereoAECDlg panel(CStereoAECDlg::IDD, nullptr);
             RunPanel<CStereoAECDlg>(panel, withAmplifier(stereo::ID_MICROPHONE_AMPLIFIER));
         }},
        {518, [&] { RunPanel<CMixerDlg>(withAmplifier(mixer::ID_MICROPHONE_AMPLIFIER[0])); }},
        {513, [&] { RunPanel<CNRDlg>(withAmplifier(nr::ID_INPUT1_AMPLIFIER)); }},
        {528, [&] { RunPanel<CSoundCardDlg>([](CSoundCardDlg&, CDialog&) {}); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        Plug(row.id);
        row.visit();  // the first visit may load what it shows
        // The baseline is taken after the first visit, so anything loaded once is not counted as
        // growth.
        const std::size_t held = driver.PicturesHeld();
        for (int i = 0; i < 20; ++i) row.visit();
        // Twenty further visits must leave the held picture count exactly at the baseline.
        EXPECT_EQ(driver.PicturesHeld(), held);
    }
}

}  // namespace
}  // namespace kv::test
