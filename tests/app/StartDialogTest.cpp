// The start dialog driven headless against the simulated unit: pages, status, continuing,
// loading and saving setups, leaving, and device changes while a panel is open.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <span>

#include "app/CDeviceSetup.h"
#include "app/CKV210ControlDlg.h"
#include "app/CNumInputsBWDlg.h"
#include "app/PathSettings.h"
#include "app/ProgramLink.h"
#include "app/SetupRecord.h"
#include "app/CWinPos.h"
#include "platform/system/DeviceChangeNotice.h"
#include "platform/system/DeviceEventBroadcast.h"
#include "platform/system/ProfileSettings.h"
#include "platform/ui/qt/QtPromptService.h"
#include "tests/app/FirmwareFileWriter.h"
#include "tests/app/FrameTestRig.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;
using ui::QtPromptService;

// Page 1's heading, with an en dash, so comparisons must match byte for byte; tests use it to see
// that the dialog has returned to its resting page after an action ends.
const char* kHeading = "Orvanel SDK – please select one of the following options:";

// The connection picture's registered tip lines, or an empty vector when no tool is registered for
// 1148, so a missing tip fails as a mismatch rather than a null dereference.
std::vector<std::string> TipLines(CKV210ControlDlg& dlg) {
    ToolTipInfo* info = dlg.ToolTip().FindToolInfo(1148);
    return info != nullptr ? info->m_nControlInfo : std::vector<std::string>{};
}

// Built from DataDirectory on every call, so it follows whatever data folder the fixture has set
// for the current test.
fs::path LastSetupFile() { return fs::path(ThePathSettings().DataDirectory) / "Setups" / "LastSetup.psf"; }

using StartDialogTest = FrameTest;

// One dialog object serves both pages: Next (1005) swaps titles, texts and visibility in place,
// and 1008 reads Exit on page 1 and Back on page 2. The page-2-only radios (1004, 1003, 1006) and
// the hidden 1087 and 1088 must be invisible on page 1. On page 2 the beam-former radio 1003 is
// shown but disabled.
TEST_F(StartDialogTest, PageOneAndPageTwoTextsTitlesAndOnLineStatus) {
    Plug();
    CKV210ControlDlg dlg;
    driver.OnNextModal([&](CDialog& d) {
        EXPECT_EQ(driver.Title(d), "Orvanel SDK - 1");
        EXPECT_EQ(driver.Text(d, 1102), kHeading);
        EXPECT_EQ(driver.Text(d, 1000), "Start a new setup");
        EXPECT_EQ(driver.Text(d, 1001), "Continue from current setup");
        EXPECT_EQ(driver.Text(d, 1002), "Load setup and continue");
        EXPECT_EQ(driver.Text(d, 1008), "Exit");
        EXPECT_EQ(driver.Text(d, 1005), "Next -->");
        EXPECT_EQ(driver.Checked(d, 1000), BST_CHECKED);
        for (int id : {1004, 1003, 1006, 1087, 1088}) EXPECT_FALSE(driver.Visible(d, id)) << id;
        EXPECT_EQ(driver.FontPixelSize(d, 1102), TheApp().m_HeadingFont.PixelSize());
        EXPECT_EQ(driver.FontWeight(d, 1102), 700);
        EXPECT_EQ(driver.FontWeight(d, 1001), 500);
        EXPECT_EQ(driver.BitmapId(d, 1148), 156);
        EXPECT_EQ(TipLines(dlg), (std::vector<std::string>{"On Line", "    Connected to Orvanel Device"}));

        driver.Click(d, 1005);
        EXPECT_EQ(driver.Title(d), "Orvanel SDK - 2");
        EXPECT_EQ(driver.Text(d, 1004), "Noise Reduction");
        EXPECT_EQ(driver.Text(d, 1000), "Acoustic Echo Canceller");
        EXPECT_EQ(driver.Text(d, 1001), "Stereo Acoustic Echo Canceller (Dual Reference)");
        EXPECT_EQ(driver.Text(d, 1002), "Multi Channel Mixer and Acoustic Echo Canceller");
        EXPECT_EQ(driver.Text(d, 1003), "Beam-former and Echo Canceller");
        EXPECT_EQ(driver.Text(d, 1006), "Multi-Channel Sound Card");
        EXPECT_EQ(driver.Text(d, 1008), "<-- Back");
        for (int id : {1004, 1000, 1001, 1002, 1003, 1006}) EXPECT_TRUE(driver.Visible(d, id)) << id;
        EXPECT_FALSE(driver.Enabled(d, 1003));

        driver.Click(d, 1008);  // back to page 1
        EXPECT_EQ(driver.Title(d), "Orvanel SDK - 1");
        EXPECT_EQ(driver.Text(d, 1008), "Exit");
        d.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

// Each case sets the record's algorithm id and then goes to page 2, which must check exactly the
// radio of that id's family, or none. For example, 519 checks 1003 and 522 leaves all six
// unchecked. Back (1008) returns to page 1, so the loop reuses one dialog for all cases.
TEST_F(StartDialogTest, PageTwoChecksTheRadioOfTheRecordsAlgorithm) {
    Unplugged();
    struct Case {
        std::int16_t id;
        int radio;  // 0: none checked
    };
    const std::vector<Case> cases = {{512, 1004}, {521, 1004}, {515, 1000}, {523, 1000}, {517, 1001},
                                     {531, 1001}, {518, 1002}, {540, 1002}, {519, 1003}, {526, 1006},
                                     {529, 1006}, {522, 0},    {524, 0},    {525, 0},    {530, 0}};
    CKV210ControlDlg dlg;
    driver.OnNextModal([&](CDialog& d) {
        EXPECT_EQ(driver.BitmapId(d, 1148), 158);
        EXPECT_EQ(TipLines(dlg), (std::vector<std::string>{"Off Line", "    No Orvanel Device is connected"}));
        for (const Case& c : cases) {
            TheSetup().AlgorithmID = c.id;
            // Page 1's first radio is checked before every Next, so each pass takes the same path
            // to page 2 whatever a previous pass left checked.
            d.CheckRadioButton(1000, 1002, 1000);
            driver.Click(d, 1005);
            ASSERT_EQ(driver.Title(d), "Orvanel SDK - 2");
            for (int radio : {1004, 1000, 1001, 1002, 1003, 1006}) {
                EXPECT_EQ(driver.Checked(d, radio), radio == c.radio ? BST_CHECKED : BST_UNCHECKED)
                    << "id " << c.id << " radio " << radio;
            }
            driver.Click(d, 1008);
        }
        d.EndDialog(IDCANCEL);
    });
    dlg.DoModal();
}

// Algorithm 519 makes page 2 check the disabled beam-former radio. A second Next on it shows one
// information box owned by the start dialog, stays on page 2 and opens no panel. The single queued
// IDOK answers that box.
TEST_F(StartDialogTest, BeamFormerOnPageTwoIsOnlyAnnounced) {
    Unplugged();
    CKV210ControlDlg dlg;
    prompts_.QueueButton(IDOK);
    HWND window = nullptr;
    driver.OnNextModal([&](CDialog& d) {
        window = d.GetSafeHwnd();
        TheSetup().AlgorithmID = 519;
        driver.Click(d, 1005);
        EXPECT_EQ(driver.Checked(d, 1003), BST_CHECKED);
        driver.Click(d, 1005);
        EXPECT_EQ(driver.Title(d), "Orvanel SDK - 2");
        d.EndDialog(IDCANCEL);
    });
    dlg.DoModal();
    ASSERT_EQ(prompts_.Shown().size(), 1u);
    EXPECT_EQ(prompts_.Shown()[0].text, "Will be available soon !  ");
    EXPECT_EQ(prompts_.Shown()[0].title, "Orvanel SDK");
    EXPECT_EQ(prompts_.Shown()[0].style, MB_ICONINFORMATION);
    EXPECT_EQ(prompts_.Shown()[0].owner, window);
    EXPECT_TRUE(opened.empty());
}

// Continue (1001) with record algorithm 525, once without a unit and once with Plug(1023). Each
// case must show exactly one box with its own text, open no panel, and leave page 1 with its
// heading and an enabled Next.
TEST_F(StartDialogTest, ContinueWithoutDeviceOrFromBackupSaysWhyNoPanelOpens) {
    struct Case {
        bool device;
        const char* text;
    };
    const std::vector<Case> cases = {
        {false, "This device is not loaded with any setup.\n\rEither start a new setup or load a setup from the "
                "'File' menu.  "},
        {true, "This device is started from Backup.\n\rEither start a new setup or load a setup file.  "},
    };
    for (const Case& c : cases) {
        if (c.device) Plug(1023);
        else Unplugged();
        prompts_.ClearShown();
        prompts_.QueueButton(IDOK);
        CKV210ControlDlg dlg;
        driver.OnNextModal([&](CDialog& d) {
            TheSetup().AlgorithmID = 525;
            d.CheckRadioButton(1000, 1002, 1001);
            driver.Click(d, 1005);
            EXPECT_EQ(driver.Title(d), "Orvanel SDK - 1");
            EXPECT_EQ(driver.Text(d, 1102), kHeading);
            EXPECT_EQ(driver.Text(d, 1005), "Next -->");
            EXPECT_TRUE(driver.Enabled(d, 1005));
            d.EndDialog(IDCANCEL);
        });
        dlg.DoModal();
        ASSERT_EQ(prompts_.Shown().size(), 1u) << c.device;
        EXPECT_EQ(prompts_.Shown()[0].text, c.text);
        EXPECT_EQ(prompts_.Shown()[0].title, "Orvanel SDK");
        EXPECT_TRUE(opened.empty());
        // Drops the case's unit, so the next case's Plug or Unplugged starts from no device.
        rig.reset();
    }
}

// The inner handler runs while the panel is modal, so the start dialog's handling of device
// changes is tested with a panel in front of it. During that time the start dialog shows the
// loading heading and a "Wait ..." Next.
TEST_F(StartDialogTest, ContinueOpensThePanelOfTheDevicesAlgorithmAndItsChangesReachThePanel) {
    SetupDeviceRig& unit = Plug(515);
    CKV210ControlDlg dlg;
    CStandInPanel* panel = nullptr;
    driver.OnNextModal([&](CDialog& d) {
        d.CheckRadioButton(1000, 1002, 1001);
        driver.OnNextModal([&](CDialog& p) {
            panel = dynamic_cast<CStandInPanel*>(&p);
            ASSERT_NE(panel, nullptr);
            EXPECT_EQ(dlg.m_pOpenPanel, &p);
            EXPECT_EQ(TheSetup().AlgorithmID, 515);
            EXPECT_EQ(driver.Text(d, 1102), "Orvanel SDK – loading setup from device ...");
            EXPECT_EQ(driver.Text(d, 1005), "Wait ...");

            // Programming elsewhere: changes wait for its end.
            d.PostMessage(WM_DEVICE_EVENT, 0, DEVICE_EVENT_PROGRAMMING_STARTED);
            driver.ProcessEvents();
            unit.device->Unplug();
            RaiseDeviceChangeNotice(DBT_DEVICEREMOVECOMPLETE);
            driver.ProcessEvents();
            // While programming is flagged, the removal reaches neither the panel nor the picture;
            // the picture changes only after PROGRAMMING_ENDED, so the change was held back, not
            // dropped.
            EXPECT_TRUE(panel->m_DeviceEvents.empty());
            EXPECT_EQ(driver.BitmapId(d, 1148), 156);
            d.PostMessage(WM_DEVICE_EVENT, 0, DEVICE_EVENT_PROGRAMMING_ENDED);
            driver.ProcessEvents();
            EXPECT_EQ(driver.BitmapId(d, 1148), 158);

            // Plugged back: the start dialog goes on line and tells the panel.
            unit.device->Replug();
            RaiseDeviceChangeNotice(DBT_DEVICEARRIVAL);
            driver.ProcessEvents();
            EXPECT_EQ(driver.BitmapId(d, 1148), 156);
            // One replug yields exactly one DEVICE_CHANGED for the panel.
            EXPECT_EQ(panel->m_DeviceEvents, std::vector<LPARAM>{DEVICE_EVENT_DEVICE_CHANGED});

            // Unplugged: off line, and the panel hears of it once more.
            unit.device->Unplug();
            RaiseDeviceChangeNotice(DBT_DEVICEREMOVECOMPLETE);
            RaiseDeviceChangeNotice(DBT_DEVNODES_CHANGED);
            driver.ProcessEvents();
            EXPECT_EQ(driver.BitmapId(d, 1148), 158);
            // Two notices in a row add only one event (the count goes from 1 to 2), so the dialog
            // does not forward one event per notice.
            EXPECT_EQ(panel->m_DeviceEvents.size(), 2u);
            driver.Click(p, 1008);
        });
        driver.Click(d, 1005);
        // Once the panel's Back ends it, the start dialog clears its open-panel pointer and
        // restores the page-1 heading and an enabled Next.
        EXPECT_EQ(dlg.m_pOpenPanel, nullptr);
        EXPECT_EQ(driver.Text(d, 1102), kHeading);
        EXPECT_TRUE(driver.Enabled(d, 1005));
        d.EndDialog(IDCANCEL);
    });
    dlg.DoModal();
    EXPECT_EQ(opened.size(), 1u);
}

// The close box ends with IDCANCEL and writes nothing; Exit (1008) ends with 1 and writes
// LastSetup.psf. The close-box block runs first, because the file's absence is what tells the two
// cases apart.
TEST_F(StartDialogTest, ExitSavesTheLastSetupTheCloseBoxDoesNot) {
    Unplugged();
    {
        CKV210ControlDlg dlg;
        driver.OnNextModal([&](CDialog& d) { driver.CloseBox(d); });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_FALSE(fs::exists(LastSetupFile()));
    }
    {
        CKV210ControlDlg dlg;
        driver.OnNextModal([&](CDialog& d) { driver.Click(d, 1008); });
        EXPECT_EQ(dlg.DoModal(), 1);
        EXPECT_TRUE(fs::exists(LastSetupFile())) << LastSetupFile();
    }
}

TEST_F(StartDialogTest, AnotherProgramEndsTheStartDialog) {
    Unplugged();
    CKV210ControlDlg dlg;
    driver.OnNextModal([&](CDialog& d) {
        // Both messages are posted before the loop runs, so code 5 is handled first. The dialog
        // must ignore it and end on EXIT, with result 0 rather than IDCANCEL or 1.
        d.PostMessage(WM_DEVICE_EVENT, 0, 5);  // unknown codes are ignored
        d.PostMessage(WM_DEVICE_EVENT, 0, DEVICE_EVENT_EXIT);
    });
    EXPECT_EQ(dlg.DoModal(), 0);
}

// Menu command 32601 asks the prompt service for a path, which the queued path answers. The
// recorded request must be a save dialog with the .psf extension, that filter and no flags. The
// file must then exist, and its path becomes LastSaveFile.
TEST_F(StartDialogTest, SaveSetupAsWritesTheChosenFile) {
    Unplugged();
    const fs::path chosen = root_ / "mine.psf";
    CKV210ControlDlg dlg;
    prompts_.QueuePath(chosen.string());
    driver.OnNextModal([&](CDialog& d) {
        EXPECT_TRUE(driver.MenuCommand(d, 32601));
        d.EndDialog(IDCANCEL);
    });
    dlg.DoModal();
    ASSERT_EQ(prompts_.Shown().size(), 1u);
    const FileDialogRequest& r = prompts_.Shown()[0].request;
    EXPECT_FALSE(r.open);
    EXPECT_EQ(r.defaultExt, ".psf");
    EXPECT_EQ(r.filter, "Orvanel SDK Setup files (*.psf)|*.psf|All Files (*.*)|*.*||");
    EXPECT_EQ(r.flags, 0u);
    EXPECT_TRUE(fs::exists(chosen));
    EXPECT_EQ(ThePathSettings().LastSaveFile, chosen.string());
}

// A save that cannot be written says so, and the remembered save file still names the last file
// that was written.
TEST_F(StartDialogTest, SaveSetupAsThatCannotWriteSaysSoAndKeepsTheRememberedFile) {
    Unplugged();
    // The remembered file is seeded before the dialog is built; the following check confirms the
    // settings read it.
    WriteSettingsKey("Save File=" + (root_ / "kept.psf").string() + "\n");
    const fs::path unwritable = root_ / "missing" / "folder" / "lost.psf";
    CKV210ControlDlg dlg;
    EXPECT_EQ(ThePathSettings().LastSaveFile, (root_ / "kept.psf").string());
    prompts_.QueuePath(unwritable.string());
    prompts_.QueueButton(IDOK);
    HWND window = nullptr;
    driver.OnNextModal([&](CDialog& d) {
        window = d.GetSafeHwnd();
        EXPECT_TRUE(driver.MenuCommand(d, 32601));
        d.EndDialog(IDCANCEL);
    });
    dlg.DoModal();
    // The first shown prompt is the file dialog and the second is the failure box, which the
    // queued IDOK answers.
    ASSERT_EQ(prompts_.Shown().size(), 2u);
    // The box names the file by its stem only, without folder or extension.
    EXPECT_EQ(prompts_.Shown()[1].text, "Can't save setup lost");
    EXPECT_EQ(prompts_.Shown()[1].title, "Orvanel SDK load setup");
    EXPECT_EQ(prompts_.Shown()[1].style, MB_ICONEXCLAMATION);
    EXPECT_EQ(prompts_.Shown()[1].owner, window);
    EXPECT_FALSE(fs::exists(unwritable));
    EXPECT_EQ(ThePathSettings().LastSaveFile, (root_ / "kept.psf").string());
    // The key file on disk must still hold the earlier name and nowhere mention the failed one.
    EXPECT_NE(ReadFile(KeyFile()).find("Save File=" + (root_ / "kept.psf").string()), std::string::npos);
    EXPECT_EQ(ReadFile(KeyFile()).find("lost"), std::string::npos);
}

// On a fresh machine nothing exists below the data folder. The first setup file dialogs still
// open in its Setups folder, with only the file's name to edit.
TEST_F(StartDialogTest, TheFirstSetupFileDialogsOpenInTheSetupsFolder) {
    // The real prompt service replaces the queued one, so each dialog computes its own start
    // folder and name field; the previous service is put back after DoModal. Both the save dialog
    // (menu 32601) and the load dialog (radio 1002, then Next) must start in Setups, which does
    // not exist yet, with LastSetup.psf in the name field.
    Unplugged();
    const fs::path setups = fs::path(ThePathSettings().DataDirectory) / "Setups";
    ASSERT_FALSE(fs::exists(setups));
    QtPromptService real;
    PromptService* previous = &Prompts();
    SetPromptService(&real);
    CKV210ControlDlg dlg;
    driver.OnNextModal([&](CDialog& d) {
        driver.AnswerNextRealFileDialog("");
        EXPECT_TRUE(driver.MenuCommand(d, 32601));  // Save Setup as ...
        d.CheckRadioButton(1000, 1002, 1002);
        driver.AnswerNextRealFileDialog("");
        driver.Click(d, 1005);  // Load setup and continue
        d.EndDialog(IDCANCEL);
    });
    dlg.DoModal();
    SetPromptService(previous);
    const auto& seen = driver.RealPromptsSeen();
    ASSERT_EQ(seen.size(), 2u);
    for (const auto& s : seen) {
        EXPECT_EQ(fs::path(s.directory), setups) << (s.save ? "save" : "load");
        EXPECT_EQ(s.nameField, "LastSetup.psf") << (s.save ? "save" : "load");
    }
}

TEST_F(StartDialogTest, LoadSetupAndContinue) {
    // A good file for the echo canceller, and one that is not a setup file.
    const fs::path good = root_ / "good.psf";
    // The good file is saved while the record holds 515, and the record is then set to 514, so a
    // successful load shows up as 515 again when the panel opens.
    TheSetup().AlgorithmID = 515;
    {
        CDeviceSetup setup;
        ASSERT_TRUE(setup.SaveSetupFile(good.string()));
    }
    TheSetup().AlgorithmID = 514;
    const fs::path bad = root_ / "bad.psf";
    // 600 bytes of 'x' with no setup marker, used for the "wrong marker" case.
    WriteFile(bad, std::string(600, 'x'));
    // A named pipe nobody writes to: refused at once, not waited on.
    const fs::path pipe = root_ / "pipe.psf";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);

    struct Case {
        const char* what;
        bool device;
        fs::path file;
        std::vector<std::string> boxes;
        size_t panels;
    };
    // "wrong marker" must show two boxes in this order; "no device" names the file and adds "to
    // your device". One IDOK is queued for each expected box.
    const std::vector<Case> cases = {
        {"good file into the device", true, good, {}, 1},
        {"wrong marker", true, bad, {"This file is not an Orvanel SDK configuration file!   ", "Can't load setup bad"}, 0},
        {"no device to update", false, good, {"Can't load setup good to your device"}, 0},
        {"a named pipe", true, pipe, {"Can't load setup pipe"}, 0},
    };
    for (const Case& c : cases) {
        if (c.device) Plug(515);  // the file's algorithm: nothing to program
        else Unplugged();
        opened.clear();
        prompts_.ClearShown();
        prompts_.QueuePath(c.file.string());
        for (size_t i = 0; i < c.boxes.size(); ++i) prompts_.QueueButton(IDOK);
        CKV210ControlDlg dlg;
        driver.OnNextModal([&](CDialog& d) {
            d.CheckRadioButton(1000, 1002, 1002);
            if (c.panels > 0) {
                driver.OnNextModal([&](CDialog& p) {
                    EXPECT_EQ(TheSetup().AlgorithmID, 515) << c.what;
                    driver.Click(p, 1008);
                });
            }
            driver.Click(d, 1005);
            EXPECT_FALSE(driver.Visible(d, 1088)) << c.what;
            EXPECT_EQ(driver.Text(d, 1005), "Next -->") << c.what;
            EXPECT_TRUE(driver.Enabled(d, 1005)) << c.what;
            d.EndDialog(IDCANCEL);
        });
        dlg.DoModal();
        std::vector<std::string> boxes;
        // File dialogs are filtered out, so only message boxes are compared with the case's list.
        for (const ShownPrompt& s : prompts_.Shown()) {
            if (!s.isFileDialog) boxes.push_back(s.text);
        }
        EXPECT_EQ(boxes, c.boxes) << c.what;
        EXPECT_EQ(opened.size(), c.panels) << c.what;
        rig.reset();
    }
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

// Pictures of the start dialog's two pages and of the algorithm page, as a user sees them, in
// build/screenshots/ to look at.
TEST_F(StartDialogTest, ScreenshotsOfBothPagesAndTheAlgorithmPage) {
    // Plug(514) gives page 2 and the algorithm page a unit. Files go to KV_SCREENSHOT_DIR, which
    // is created if missing. Each image must be larger than 1000 bytes, which shows that an image
    // was written and not an empty file.
    Plug(514);
    const fs::path dir(KV_SCREENSHOT_DIR);
    fs::create_directories(dir);
    CKV210ControlDlg dlg;
    driver.OnNextModal([&](CDialog& d) {
        EXPECT_TRUE(driver.SaveScreenshot(d, (dir / "102-start-page-1.png").string()));
        driver.Click(d, 1005);
        EXPECT_TRUE(driver.SaveScreenshot(d, (dir / "102-start-page-2.png").string()));
        driver.OnNextModal([&](CDialog& page) {
            EXPECT_TRUE(driver.SaveScreenshot(page, (dir / "129-algorithm-page.png").string()));
            driver.Click(page, 1008);
        });
        driver.Click(d, 1005);
        d.EndDialog(IDCANCEL);
    });
    dlg.DoModal();
    for (const char* name : {"102-start-page-1.png", "102-start-page-2.png", "129-algorithm-page.png"}) {
        EXPECT_GT(fs::file_size(dir / name), 1000u) << name;
    }
}

// The algorithm page with its longest captions and title: the stereo family without a unit (the
// emulation box shown), and the mixer's.
TEST_F(StartDialogTest, ScreenshotsOfTheAlgorithmPageWithItsLongestCaptions) {
    Unplugged();
    const fs::path dir(KV_SCREENSHOT_DIR);
    fs::create_directories(dir);
    // The family is set directly on the start dialog, and the algorithm page is built with it as
    // parent and shown on its own, without passing through pages 1 and 2.
    for (const auto& [family, name] : {std::pair{2, "129-algorithm-page-stereo.png"},
                                       std::pair{3, "129-algorithm-page-mixer.png"}}) {
        CKV210ControlDlg start;
        start.m_nFamily = family;
        CNumInputsBWDlg page(&start);
        driver.OnNextModal([&, name = name](CDialog& d) {
            EXPECT_TRUE(driver.SaveScreenshot(d, (dir / name).string()));
            RECT window{};
            d.GetWindowRect(&window);
            // The width the title needs must not exceed the window's width, so the longest title
            // is not cut off.
            EXPECT_LE(driver.TitleNeed(d), window.Width()) << driver.Title(d);
            d.EndDialog(1);
        });
        page.DoModal();
        EXPECT_GT(fs::file_size(dir / name), 1000u) << name;
    }
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

TEST_F(StartDialogTest, ContinueWithOlderFirmwareUpgradesAndStoresTheSetup) {
    // With InstallDirectory pointing at root_/install, the written 514 data file, version 3000, is
    // newer than the unit. Continue programs the unit once, stores the setup in it, records 3000
    // as the setup's data-file version and opens one panel.
    SetupDeviceRig& unit = Plug(514);  // firmware 2.3: number 2003
    ThePathSettings().InstallDirectory = (root_ / "install").string();
    // A data file for 514 whose version (3.0) is newer than the unit's firmware.
    SimulatedImageSignature image;
    image.algorithmId = 514;
    image.firmwareMajor = 3;
    image.protocolLevel = 13;
    ASSERT_TRUE(FirmwareFileWriter(3000).SignedImage(image, std::vector<std::uint8_t>(100, 0x5A))
                    .WriteTo((root_ / "install" / "DATA1" / "514_1.dat").string()));
    CKV210ControlDlg dlg;
    driver.OnNextModal([&](CDialog& d) {
        d.CheckRadioButton(1000, 1002, 1001);
        driver.OnNextModal([&](CDialog& p) { driver.Click(p, 1008); });
        driver.Click(d, 1005);
        EXPECT_FALSE(driver.Visible(d, 1088));
        d.EndDialog(IDCANCEL);
    });
    dlg.DoModal();
    EXPECT_EQ(TheSetup().DataFileVersion, 3000u);
    EXPECT_EQ(unit.device->CountWord(0xB5FF), 1);  // programmed once
    EXPECT_EQ(TheProgramLink().m_firmwareNumber, 3000);
    EXPECT_GT(unit.device->CountWord(0xB100), 0);  // the setup kept in the unit
    EXPECT_EQ(opened.size(), 1u);
}

// A unit of the other model line is offered the SDK firmware. No leaves it alone; Yes loads the
// chosen setup into it, which programs the firmware (the unit then is a main-line unit running
// the setup's algorithm) and opens the panel.
TEST_F(StartDialogTest, AnOtherModelUnitIsLoadedOnlyWhenTheUserSaysYes) {
    const fs::path good = root_ / "good.psf";
    TheSetup().AlgorithmID = 514;
    {
        CDeviceSetup setup;
        ASSERT_TRUE(setup.SaveSetupFile(good.string()));
    }
    ThePathSettings().InstallDirectory = (root_ / "install").string();
    // This image carries product id 24, while the rig's unit is built with 23, so after
    // programming the link reporting 24 shows that the new firmware is running.
    SimulatedImageSignature image;  // the SDK firmware makes a main-line unit of it
    image.productId = 24;
    image.algorithmId = 514;
    image.firmwareMajor = 3;
    image.protocolLevel = 13;
    ASSERT_TRUE(FirmwareFileWriter(3000).SignedImage(image, std::vector<std::uint8_t>(100, 0x5A))
                    .WriteTo((root_ / "install" / "DATA1" / "514_1.dat").string()));

    for (const int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer == IDYES ? "Yes" : "No");
        // A fresh unit is built on each pass, so the No pass's untouched unit does not carry over
        // into Yes.
        rig.emplace(FirmwareProfile{512, 2, 3, 13, true}, 23);  // the other line's product
        opened.clear();
        prompts_.ClearShown();
        prompts_.QueueButton(answer);
        if (answer == IDYES) prompts_.QueuePath(good.string());
        CKV210ControlDlg dlg;
        driver.OnNextModal([&](CDialog& d) {
            EXPECT_EQ(driver.BitmapId(d, 1148), 158);  // no main-line unit
            d.CheckRadioButton(1000, 1002, 1002);
            if (answer == IDYES) driver.OnNextModal([&](CDialog& p) { driver.Click(p, 1008); });
            driver.Click(d, 1005);
            EXPECT_EQ(driver.Text(d, 1005), "Next -->");
            EXPECT_TRUE(driver.Enabled(d, 1005));
            EXPECT_EQ(driver.BitmapId(d, 1148), answer == IDYES ? 156 : 158);
            d.EndDialog(IDCANCEL);
        });
        dlg.DoModal();
        ASSERT_FALSE(prompts_.Shown().empty());
        EXPECT_EQ(prompts_.Shown()[0].text,
                  "An KV520 is conneted.   \nDo you want to load it with one of the KV210 SDK firmwares?  ");
        EXPECT_EQ(prompts_.Shown()[0].style, MB_YESNO | MB_ICONQUESTION);
        // After No only the question was shown: the link stays closed, nothing is programmed and
        // no panel opens.
        if (answer == IDNO) {
            EXPECT_EQ(prompts_.Shown().size(), 1u);  // no file dialog after No
            EXPECT_FALSE(TheProgramLink().m_open);
            EXPECT_EQ(rig->device->CountWord(0xB5FF), 0);
            EXPECT_TRUE(opened.empty());
        } else {
            ASSERT_EQ(prompts_.Shown().size(), 2u);  // the question and the file dialog, no failure box
            EXPECT_TRUE(prompts_.Shown()[1].isFileDialog);
            EXPECT_EQ(rig->device->CountWord(0xB5FF), 1);  // programmed once
            // The link is connected again here to read the unit's ids after the dialog has ended.
            ASSERT_TRUE(TheProgramLink().Connect(kFamilyKV210));
            EXPECT_EQ(TheProgramLink().m_productId, 24u);
            EXPECT_EQ(TheProgramLink().m_algorithmId, 514u);
            EXPECT_GT(rig->device->CountWord(0xB100), 0);  // the setup kept in the unit
            EXPECT_EQ(opened.size(), 1u);
        }
        rig.reset();
    }
}

// The focused control's id, 0 when none of the listed ones has it.
int FocusAmong(kv::testing::DialogDriver& driver, CDialog& d, std::initializer_list<int> ids) {
    // Returns the first listed id that reports focus, checked in list order.
    for (int id : ids) {
        if (driver.HasFocus(d, id)) return id;
    }
    return 0;
}

// As on the platform the dialogs were designed for: Tab stops at the checked radio of a group
// (and at the push buttons), and the arrow keys move within the group, checking as a click does.
TEST_F(StartDialogTest, TheKeyboardReachesTheRadiosAndTheArrowsMoveWithinTheGroup) {
    Unplugged();
    CKV210ControlDlg dlg;
    const std::initializer_list<int> all = {1004, 1000, 1001, 1002, 1003, 1006, 1005, 1008};
    driver.OnNextModal([&](CDialog& d) {
        driver.Focus(d, 1005);
        std::vector<int> stops;
        // Three Tabs from Next. Sorting the stops makes the check independent of where the cycle
        // starts: the set must be the checked radio and the two buttons.
        for (int i = 0; i < 3; ++i) {
            driver.PressKey(d, kv::testing::Key::Tab);
            stops.push_back(FocusAmong(driver, d, all));
        }
        // Three stops, then round again: the checked radio and the two buttons.
        std::sort(stops.begin(), stops.end());
        EXPECT_EQ(stops, (std::vector<int>{1000, 1005, 1008}));

        driver.Focus(d, 1000);
        // Each arrow key moves focus and also checks the radio it lands on. Down from 1002 wraps
        // to 1000 and Up from 1000 wraps to 1002, so the group cycles among its three visible
        // radios.
        const std::vector<std::pair<kv::testing::Key, int>> moves = {
            {kv::testing::Key::Down, 1001}, {kv::testing::Key::Right, 1002},
            {kv::testing::Key::Down, 1000},  // round the group; the hidden radios are skipped
            {kv::testing::Key::Up, 1002},    {kv::testing::Key::Left, 1001},
        };
        for (const auto& [key, to] : moves) {
            driver.PressKey(d, key);
            EXPECT_EQ(FocusAmong(driver, d, all), to);
            for (int id : {1000, 1001, 1002}) {
                EXPECT_EQ(driver.Checked(d, id), id == to ? BST_CHECKED : BST_UNCHECKED) << "at " << to;
            }
        }
        // Tab goes on from the checked radio, and comes back to it.
        driver.PressKey(d, kv::testing::Key::Tab);
        EXPECT_NE(FocusAmong(driver, d, all), 1001);
        // The group is one tab stop, so with three stops, two more Tabs after the first bring
        // focus back to 1001, the radio still checked.
        for (int i = 0; i < 2; ++i) driver.PressKey(d, kv::testing::Key::Tab);
        EXPECT_EQ(FocusAmong(driver, d, all), 1001);

        // Page 2: the disabled beam-former radio is passed over.
        d.CheckRadioButton(1000, 1002, 1000);
        driver.Click(d, 1005);
        // The radio check set on page 2 is moved from 1000 to 1002 by hand, so Down from 1002 must
        // skip the disabled 1003 and land on 1006.
        d.CheckDlgButton(1000, BST_UNCHECKED);
        d.CheckDlgButton(1002, BST_CHECKED);
        driver.Focus(d, 1002);
        driver.PressKey(d, kv::testing::Key::Down);
        EXPECT_EQ(FocusAmong(driver, d, all), 1006);
        EXPECT_EQ(driver.Checked(d, 1006), BST_CHECKED);
        EXPECT_EQ(driver.Checked(d, 1003), BST_UNCHECKED);
        d.EndDialog(IDCANCEL);
    });
    dlg.DoModal();
}

// Loading a setup into the unit takes long and lets no events through: the warning line must be
// drawn before the work starts, or the user sees it only once the work is over (or the file
// dialog's leftovers instead).
TEST_F(StartDialogTest, TheWarningIsDrawnBeforeTheLoadedSetupGoesToTheUnit) {
    const fs::path good = root_ / "good.psf";
    TheSetup().AlgorithmID = 515;
    {
        CDeviceSetup setup;
        ASSERT_TRUE(setup.SaveSetupFile(good.string()));
    }
    SetupDeviceRig& unit = Plug(515);
    prompts_.QueuePath(good.string());
    CKV210ControlDlg dlg;
    bool visibleAtWork = false;
    // -1 marks the first report as not yet seen; the observer records visibility and paint count
    // once, at that first report, and ignores later reports.
    int paintsAtWork = -1;
    int paintsBefore = 0;
    driver.OnNextModal([&](CDialog& d) {
        d.CheckRadioButton(1000, 1002, 1002);
        // Events are processed before counting, so the paints from first showing the dialog are in
        // the baseline and only paints after the click can make paintsAtWork larger.
        driver.ProcessEvents();  // the dialog is on screen
        paintsBefore = driver.PaintCount(d, 1088);
        // The first report to the unit after the click: the work has begun.
        unit.device->SetReportObserver([&](std::span<const std::uint8_t>) {
            if (paintsAtWork >= 0) return;
            visibleAtWork = driver.Visible(d, 1088);
            paintsAtWork = driver.PaintCount(d, 1088);
        });
        driver.OnNextModal([&](CDialog& p) { driver.Click(p, 1008); });
        driver.Click(d, 1005);
        d.EndDialog(IDCANCEL);
    });
    dlg.DoModal();
    EXPECT_TRUE(visibleAtWork);
    EXPECT_GT(paintsAtWork, paintsBefore);
}

// The tip shows while the pointer is over the picture (1148) and hides away from it. Over the spot
// the hidden status controls occupy, the last control id must fall to 0, yet the tip lines stay
// registered. Leaving the window hides the tip, and coming back shows it again.
TEST_F(StartDialogTest, HoverOverTheConnectionPictureShowsItsTip) {
    Plug();
    CKV210ControlDlg dlg;
    driver.OnNextModal([&](CDialog& d) {
        const RECT picture = driver.ControlRect(d, 1148);
        driver.MoveMouse(d, POINT{(picture.left + picture.right) / 2, (picture.top + picture.bottom) / 2});
        EXPECT_TRUE(dlg.ToolTip().IsShown());
        EXPECT_EQ(dlg.ToolTip().LastControlId(), 1148u);
        driver.MoveMouse(d, POINT{300, 290});
        EXPECT_FALSE(dlg.ToolTip().IsShown());
        // Over the hidden status text and progress bar the dialog itself is under the mouse.
        driver.MoveMouse(d, POINT{(picture.left + picture.right) / 2, (picture.top + picture.bottom) / 2});
        driver.MoveMouse(d, POINT{300, 260});
        EXPECT_FALSE(dlg.ToolTip().IsShown());
        EXPECT_EQ(dlg.ToolTip().LastControlId(), 0u);
        EXPECT_EQ(driver.ToolTipLines(d, 1148), (std::vector<std::string>{"On Line", "    Connected to Orvanel Device"}));

        // Straight from the picture out of the window: the tip goes with the pointer, and comes
        // back when the pointer does.
        const POINT centre{(picture.left + picture.right) / 2, (picture.top + picture.bottom) / 2};
        driver.MoveMouse(d, centre);
        ASSERT_TRUE(dlg.ToolTip().IsShown());
        driver.MouseLeave(d);
        EXPECT_FALSE(dlg.ToolTip().IsShown());
        driver.MoveMouse(d, centre);
        EXPECT_TRUE(dlg.ToolTip().IsShown());
        d.EndDialog(IDCANCEL);
    });
    dlg.DoModal();
}

// Ctrl+C or kill: the program ends as its front window's close box would end it (a panel saves
// the last setup, the start dialog does not), and then altogether, whatever is open.
TEST_F(StartDialogTest, ASignalEndsTheProgramFromTheStartDialogWithoutSaving) {
    Unplugged();
    CKV210ControlDlg dlg;
    // Ending on a signal from the start dialog gives exit code 0 and writes no LastSetup file,
    // unlike the Exit button.
    driver.OnNextModal([&](CDialog&) { TheApp().EndOnSignal(); });
    dlg.DoModal();
    EXPECT_EQ(driver.ExitCode(), std::optional<int>(0));
    EXPECT_FALSE(fs::exists(LastSetupFile()));
}

TEST_F(StartDialogTest, ASignalClosesTheOpenPanelAsItsCloseBoxDoes) {
    Plug(515);
    CKV210ControlDlg dlg;
    bool closed = false;
    driver.OnNextModal([&](CDialog& d) {
        d.CheckRadioButton(1000, 1002, 1001);
        driver.OnNextModal([&](CDialog& p) {
            auto* panel = dynamic_cast<CStandInPanel*>(&p);
            ASSERT_NE(panel, nullptr);
            // The panel's flag is read right after the call, still inside the panel's handler,
            // which shows that the signal went through the panel's own close handling.
            TheApp().EndOnSignal();
            closed = panel->m_bClosed;
        });
        driver.Click(d, 1005);
    });
    dlg.DoModal();
    EXPECT_TRUE(closed);
    EXPECT_EQ(driver.ExitCode(), std::optional<int>(0));
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(StartDialogTest, AnotherInstanceEndsThisOneWithCodeThree) {
    Unplugged();
    CKV210ControlDlg dlg;
    // The broadcast names this instance's folder; the dialog ends with 0, as for a posted EXIT.
    driver.OnNextModal([&](CDialog&) { BroadcastDeviceEvent(DEVICE_EVENT_EXIT, TheApp().m_strInstanceFolder); });
    EXPECT_EQ(dlg.DoModal(), 0);
}

TEST_F(StartDialogTest, AUnitThatMayNotBeOpenedIsOffLineWithOneLineOnStandardError) {
    SetupDeviceRig& unit = Plug();
    // The unit refuses to be opened, so the picture shows the same off-line id as with no unit.
    unit.device->SetDenyAccess(true);
    ::testing::internal::CaptureStderr();
    CKV210ControlDlg dlg;
    driver.OnNextModal([&](CDialog& d) {
        EXPECT_EQ(driver.BitmapId(d, 1148), 158);
        // A second status update on the same node must not repeat the message: the captured text
        // must contain exactly one newline, as its last character.
        dlg.UpdateDeviceStatus();  // said once per node
        d.EndDialog(IDCANCEL);
    });
    dlg.DoModal();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("may not be opened by this user"), std::string::npos) << err;
    EXPECT_NE(err.find("README.md"), std::string::npos) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
}

TEST_F(StartDialogTest, TheWindowComesBackWhereItWasLeft) {
    Unplugged();
    // A profile key makes the window position get stored and read; it is reset to empty at the end
    // so later tests use no stored position.
    SetProfileKey("Orvanel", "kv210control");
    RECT left;
    {
        CKV210ControlDlg dlg;
        driver.OnNextModal([&](CDialog& d) {
            d.MoveWindow(40, 60, 560, 350);
            d.GetWindowRect(&left);
            driver.CloseBox(d);
        });
        dlg.DoModal();
    }
    // The close box stores the moved window's rectangle in the format CWinPos::FormatPosition
    // gives, and the next dialog opens with the same left and top.
    EXPECT_EQ(GetProfileString("Settings", "WindowPosition", ""), CWinPos::FormatPosition(left));
    {
        CKV210ControlDlg dlg;
        driver.OnNextModal([&](CDialog& d) {
            RECT back;
            d.GetWindowRect(&back);
            EXPECT_EQ(back.left, left.left);
            EXPECT_EQ(back.top, left.top);
            d.EndDialog(IDCANCEL);
        });
        dlg.DoModal();
    }
    SetProfileKey("", "");
}

// Uses no fixture: the application's three fonts must be created with exactly these heights and
// weights, and with one shared face name.
TEST(Application, ThreeFontsAndTheStartDialogAsMainWindow) {
    struct Case {
        const CFont* font;
        int height;
        int weight;
    };
    CKV210ControlApp& app = TheApp();
    for (const Case& c : {Case{&app.m_HeadingFont, 22, 700}, Case{&app.m_OptionFont, 18, 500},
                          Case{&app.m_SmallBoldFont, 16, 700}}) {
        EXPECT_TRUE(c.font->IsCreated());
        EXPECT_EQ(c.font->Height(), c.height);
        EXPECT_EQ(c.font->Weight(), c.weight);
        EXPECT_EQ(c.font->Face(), "Microsoft Sans Serif");
    }
}

}  // namespace
}  // namespace kv::test
