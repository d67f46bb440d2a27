// The panels' on-line refresh and the hardware facts it learns, the setup record mirrored into
// the controls and back, and Load Setup, Save, Save Setup as and Save Setup to the Device.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/CDeviceSetup.h"
#include "app/PanelLoop.h"
#include "app/ProgramLink.h"
#include "link/WireFormat.h"
#include "panels/echo/CAECDlg.h"
#include "panels/mixer/CMixerDlg.h"
#include "panels/soundcard/CSoundCardDlg.h"
#include "sim/SimulatedFirmwareFolder.h"
#include "tests/panels/PanelTestRig.h"

namespace kv::test {
namespace {

constexpr const char* kOrvanelFilter = "Orvanel SDK Setup files (*.psf)|*.psf|All Files (*.*)|*.*||";
constexpr const char* kKV210Filter = "KV210 Setup files (*.psf)|*.psf|All Files (*.*)|*.*||";

class PanelStatusTest : public PanelTest {
protected:
    // A setup file of `algorithm` whose speaker volume byte (2) is `speaker`.
    std::string WriteSetupFile(const std::string& name, std::int16_t algorithm, std::uint8_t speaker) {
        const SetupRecord kept = TheSetup();
        CDeviceSetup setup;
        setup.SetAlgorithm(algorithm);
        TheSetup().AlgorithmID = algorithm;
        TheSetup().Volumes[2] = speaker;
        const std::string path = (root_ / name).string();
        EXPECT_TRUE(setup.SaveSetupFile(path));
        TheSetup() = kept;
        return path;
    }
};

TEST_F(PanelStatusTest, TheRefreshShowsTheConnectionAndLearnsTheHardwareFacts) {
    struct Row {
        const char* what;
        std::function<void(SimulatedSetupDevice&)> unit;  // nullptr: no unit at all
        int picture;
        std::vector<std::string> tip;
        bool noConnectorInfo;
        bool outputAmplifiers;
        int scale;
    };
    const std::vector<std::string> onLine{"On Line", "    Connected to KV210 Device"};
    const std::vector<Row> rows = {
        {"off line", nullptr, 158, {"Off Line", "    No KV210 Device is connected"}, false, true, 1},
        {"SPI memory, jacks on J1", [](SimulatedSetupDevice& u) { u.SetBoard(0, 1); }, 156, onLine, false, true, 20000},
        {"parallel memory, extension box",
         [](SimulatedSetupDevice& u) {
             u.SetBoard(0, 0);
             u.SetConnectorInfo(false);
         },
         156, onLine, true, false, 20000},
        {"0x41FF unanswered", [](SimulatedSetupDevice& u) { u.SetStatus41Silent(true); }, 156, onLine, true, false, 20000},
        {"full scale 0", [](SimulatedSetupDevice& u) { u.DspLoad().fullScale = 0; }, 156, onLine, false, false, 1},
        {"full scale below 0", [](SimulatedSetupDevice& u) { u.DspLoad().fullScale = -300; }, 156, onLine, false, false, 1},
        {"full scale unreadable", [](SimulatedSetupDevice& u) { u.DspLoad().refuseReads = true; }, 156,
         onLine, false, false, 1},
    };
    for (const Row& row : rows) {
        if (row.unit) {
            row.unit(*Plug(514).device);
        } else {
            Unplugged(514);
        }
        CAECDlg panel(nullptr);
        driver.OnNextModal([&](CDialog& p) {
            EXPECT_EQ(driver.BitmapId(p, 1148), row.picture) << row.what;
            EXPECT_EQ(driver.ToolTipLines(p, 1148), row.tip) << row.what;
            EXPECT_EQ(panel.m_bNoConnectorInfo, row.noConnectorInfo) << row.what;
            EXPECT_EQ(panel.m_bOutputAmplifiers, row.outputAmplifiers) << row.what;
            EXPECT_EQ(panel.m_DspLoad.m_nDspLoadScale, row.scale) << row.what;
            EXPECT_EQ(driver.ProgressRange(p, 1088), std::make_pair(0, row.scale)) << row.what;
            EXPECT_EQ(driver.MenuState(p, 32669) == MENU_NOT_FOUND, row.noConnectorInfo) << row.what;
            EXPECT_EQ(TheProgramLink().m_open, row.unit != nullptr) << row.what;
            p.EndDialog(1);
        });
        panel.DoModal();
    }
}

TEST_F(PanelStatusTest, TheMixerHidesItsDiagramWhileItReadsAndSaysWhenNoDeviceIsThere) {
    Unplugged(518);
    {
        CMixerDlg panel(nullptr);
        driver.OnNextModal([&](CDialog& p) {
            EXPECT_EQ(driver.Text(p, 1080), "Device is not connected !");
            EXPECT_TRUE(driver.Visible(p, 1080));
            EXPECT_TRUE(driver.Visible(p, 1035));
            p.EndDialog(1);
        });
        panel.DoModal();
    }
    Plug(518);
    CMixerDlg panel(nullptr);
    driver.OnNextModal([&](CDialog& p) {
        EXPECT_EQ(driver.Text(p, 1080), "");
        EXPECT_FALSE(driver.Visible(p, 1232));
        EXPECT_EQ(driver.Text(p, 1232), "");
        for (int id : {1035, 1155, 1154, 1082, 1098}) EXPECT_TRUE(driver.Visible(p, id)) << id;
        p.EndDialog(1);
    });
    panel.DoModal();
}

// Every row of every panel: the record's bytes into the sliders and mute icons, and back
// unchanged; the switch boxes likewise.
TEST_F(PanelStatusTest, EveryPanelMirrorsTheRecordIntoItsControlsAndBack) {
    struct Row {
        std::uint16_t id;
        std::uint8_t channels;
    };
    for (const Row& row : {Row{514, 1}, Row{518, 4}, Row{513, 4}, Row{529, 6}, Row{526, 2}, Row{517, 1}}) {
        Unplugged(row.id);
        SetupRecord& r = TheSetup();
        r.NumChannels = row.channels;
        r.Volumes = {0x85, 3, 0x8A, 14, 0x90, 17, 0x98, 20};
        r.MixWeights = {0x80 | 5, 10, 0x80 | 20, 24, 0, 0, 0, 0};
        r.ChannelNRLevel = {9830, 32767, 6553, 32767};
        r.Switches.fill(0);
        for (int n : {2, 11, 16, 17, 20, 25}) r.Switches[static_cast<std::size_t>(n)] = 1;
        const SetupRecord before = r;
        std::unique_ptr<CDialog> dialog = ThePanelTable().Create(row.id, nullptr);
        auto& panel = static_cast<CPanelDlg&>(*dialog);
        const PanelProfile& profile = panel.Profile();
        driver.OnNextModal([&](CDialog& p) {
            for (const RecordRow& v : profile.recordRows) {
                if (!driver.Visible(p, v.slider)) continue;  // the sound card's unused strips
                const std::uint8_t byte = v.weight ? before.MixWeights[static_cast<std::size_t>(v.byte)]
                                                   : before.Volumes[static_cast<std::size_t>(v.byte)];
                // Auto mixing (switch 20, on here) holds every weight at full.
                const int level = v.weight ? 24 : byte & 0x7F;
                EXPECT_EQ(driver.SliderPos(p, v.slider), v.vertical ? 24 - level : level) << row.id << " slider " << v.slider;
                EXPECT_EQ(driver.Icon(p, v.muteIcon) == panel.m_hMutedIcon, (byte & 0x80) != 0)
                    << row.id << " mute " << v.muteIcon;
            }
            for (const SwitchBox& box : profile.switchBoxes) {
                EXPECT_EQ(driver.Checked(p, box.box), before.Switches[static_cast<std::size_t>(box.switchIndex)])
                    << row.id << " box " << box.box;
            }
            driver.Click(p, 1008);
        });
        panel.DoModal();
        for (std::size_t i = 0; i < 8; ++i) {
            if (row.id == 529 || row.id == 526) {
                // The sound card stores the channels its strips drive, inputs from byte 2 on.
                const bool driven = i < 2 || i < static_cast<std::size_t>(row.channels) + 2;
                if (!driven) continue;
            }
            // Rows that drive two channels store their byte in both: the stereo panel's
            // microphone-to-USB row (3 and 7), and the two USB rows of the mixer and, with one
            // channel, of the echo canceller (1 and 0, 3 and 7).
            std::uint8_t expected = before.Volumes[i];
            if ((row.id == 517 || row.id == 514 || row.id == 518) && i == 7) expected = before.Volumes[3];
            if ((row.id == 514 || row.id == 518) && i == 0) expected = before.Volumes[1];
            EXPECT_EQ(r.Volumes[i], expected) << row.id << " byte " << i;
        }
        std::array<std::uint8_t, 8> weights = before.MixWeights;
        if (row.id == 518) {
            for (std::size_t i = 0; i < 4; ++i) weights[i] = static_cast<std::uint8_t>((weights[i] & 0x80) | 24);
        }
        EXPECT_EQ(r.MixWeights, weights) << row.id;
        EXPECT_EQ(r.ChannelNRLevel, before.ChannelNRLevel) << row.id;
        EXPECT_EQ(r.Switches, before.Switches) << row.id;
    }
}

TEST_F(PanelStatusTest, StoringFollowsEachPanelsOwnRules) {
    // The stereo panel's microphone-to-USB slider drives channels 3 and 7: both bytes get it.
    Unplugged(517);
    TheSetup().Volumes = {};
    TheSetup().Volumes[3] = 0x80 | 9;
    {
        std::unique_ptr<CDialog> panel = ThePanelTable().Create(517, nullptr);
        driver.OnNextModal([&](CDialog& p) {
            driver.DragSlider(p, 1033, 4);  // microphone: byte 4, level 20
            driver.Click(p, 1008);
        });
        panel->DoModal();
    }
    EXPECT_EQ(TheSetup().Volumes[7], 0x80 | 9);
    EXPECT_EQ(TheSetup().Volumes[4], 20);

    // The noise reducer of an unchecked channel is off (32767); a checked one keeps its level.
    Unplugged(513);
    TheSetup().ChannelNRLevel = {1000, 2000, 3000, 4000};
    {
        std::unique_ptr<CDialog> panel = ThePanelTable().Create(513, nullptr);
        driver.OnNextModal([&](CDialog& p) {
            driver.Click(p, 1220);
            EXPECT_EQ(driver.Checked(p, 1220), BST_UNCHECKED);
            driver.Click(p, 1008);
        });
        panel->DoModal();
    }
    EXPECT_EQ(TheSetup().ChannelNRLevel, (std::array<std::uint16_t, 4>{1000, 32767, 3000, 4000}));

    // The sound card's output 3 shows output 1's byte; input 1 is byte 2, output 2 byte 0.
    Unplugged(529);
    TheSetup().NumChannels = 6;
    TheSetup().Volumes = {0x80 | 7, 11, 13, 0, 0, 0, 0, 0};
    {
        CSoundCardDlg panel(nullptr);
        driver.OnNextModal([&](CDialog& p) {
            EXPECT_EQ(driver.SliderPos(p, 1056), 11);
            EXPECT_EQ(driver.Icon(p, 1057), panel.m_hMutedIcon);
            EXPECT_EQ(driver.SliderPos(p, 1043), 13);
            driver.DragSlider(p, 1054, 21);  // output 2
            driver.Click(p, 1008);
        });
        panel.DoModal();
    }
    EXPECT_EQ(TheSetup().Volumes[0], 0x80 | 21);
    EXPECT_EQ(TheSetup().Volumes[2], 13);
}

TEST_F(PanelStatusTest, TheAgcStageRulesWhenMirroringAndStoring) {
    struct Row {
        std::vector<int> on;  // switches set in the record
        int agcBox;           // BST_ of box 1024 shown
        bool agcBoxEnabled;
        bool agcLabel;
        std::vector<int> storedOn;
    };
    const std::vector<Row> rows = {
        // Both blocks of the stage on: no type; the stage box as the record says.
        {{14, 21, 16, 28}, BST_CHECKED, true, true, {16, 28, 21}},
        // An AGC of type AGC without the microphone noise reducer: the stage is off and locked.
        {{14, 28}, BST_UNCHECKED, false, false, {14}},
        // The stage on without a type becomes dynamic range compression when stored.
        {{16, 28}, BST_CHECKED, true, true, {16, 28, 21}},
        {{2}, BST_UNCHECKED, true, false, {2}},
    };
    // The echo canceller and the stereo echo canceller, on the same ids.
    for (const Row& row : rows) {
        for (std::uint16_t algorithm : {514, 517}) {
            Unplugged(algorithm);
            TheSetup().Switches.fill(0);
            for (int n : row.on) TheSetup().Switches[static_cast<std::size_t>(n)] = 1;
            std::unique_ptr<CDialog> panel = ThePanelTable().Create(algorithm, nullptr);
            driver.OnNextModal([&](CDialog& p) {
                EXPECT_EQ(driver.Checked(p, 1024), row.agcBox) << algorithm;
                EXPECT_EQ(driver.Enabled(p, 1024), row.agcBoxEnabled) << algorithm;
                EXPECT_EQ(driver.Enabled(p, 1063), row.agcLabel) << algorithm;
                EXPECT_EQ(driver.Enabled(p, 1067), TheSetup().Switches[2] != 0) << algorithm;
                driver.Click(p, 1008);
            });
            panel->DoModal();
            std::vector<int> stored;
            for (int n : {2, 14, 16, 21, 28}) {
                if (TheSetup().Switches[static_cast<std::size_t>(n)] != 0) stored.push_back(n);
            }
            std::sort(stored.begin(), stored.end());
            std::vector<int> expected = row.storedOn;
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(stored, expected) << algorithm;
        }
    }
}

TEST_F(PanelStatusTest, SaveWritesTheDeviceWhenOnLineAndAFileOtherwise) {
    // Off line: the save-file dialog with the panel's filter (the mixer's K), then the file.
    Unplugged(518);
    const std::string path = (root_ / "saved.psf").string();
    {
        CMixerDlg panel(nullptr);
        prompts_.QueuePath(path);
        driver.OnNextModal([&](CDialog& p) {
            driver.DragSlider(p, 1035, 4);
            driver.Click(p, 1082);
            p.EndDialog(1);
        });
        panel.DoModal();
    }
    ASSERT_EQ(prompts_.Shown().size(), 1u);
    EXPECT_TRUE(prompts_.Shown()[0].isFileDialog);
    EXPECT_FALSE(prompts_.Shown()[0].request.open);
    EXPECT_EQ(prompts_.Shown()[0].request.filter, kKV210Filter);
    EXPECT_EQ(ThePathSettings().LastSaveFile, path);
    TheSetup().Volumes[2] = 0;
    CDeviceSetup().LoadSetupFile(path, false);
    EXPECT_EQ(TheSetup().Volumes[2] & 0x7F, 20);

    // On line: the device takes the setup and stores it, and one of two boxes says how it went.
    // A setup the device did not take whole is not stored, nor reported as saved.
    struct Row {
        const char* what;
        std::function<void(SimulatedSetupDevice&)> fault;
        const char* updateBox;  // the box of the failed update, before the panel's own
        bool saved;
    };
    const std::vector<Row> rows = {
        {"saved", nullptr, nullptr, true},
        {"store refused", [](SimulatedSetupDevice& u) { u.SetStoreFails(true); }, nullptr, false},
        {"update failed", [](SimulatedSetupDevice& u) { u.FailWord(CMD_HOT_RESTART); }, "Failed to do hot restart.",
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SetupDeviceRig& unit = Plug(514);
        if (row.fault) row.fault(*unit.device);
        prompts_.ClearShown();
        if (row.updateBox != nullptr) prompts_.QueueButton(IDOK);
        prompts_.QueueButton(IDOK);
        CAECDlg panel(nullptr);
        driver.OnNextModal([&](CDialog& p) {
            unit.device->stores = 0;
            driver.Click(p, 1082);
            p.EndDialog(1);
        });
        panel.DoModal();
        ASSERT_EQ(prompts_.Shown().size(), row.updateBox != nullptr ? 2u : 1u);
        if (row.updateBox != nullptr) {
            EXPECT_EQ(prompts_.Shown()[0].text, row.updateBox);
        }
        const auto& box = prompts_.Shown().back();
        EXPECT_EQ(box.text, row.saved ? "Setup has been successfully saved to the device.    "
                                      : "Setup could not be saved to the device !  ");
        EXPECT_EQ(box.title, "AEC Setup Save");
        EXPECT_EQ(box.style, row.saved ? MB_ICONINFORMATION : MB_ICONEXCLAMATION);
        EXPECT_EQ(unit.device->stores, row.saved ? 3 : 0);
    }
}

TEST_F(PanelStatusTest, SaveAsAlwaysAsksForAFileAndTheSoundCardSavesToTheDeviceOnlyOnLine) {
    Plug(514);
    prompts_.QueueCancel();
    {
        CAECDlg panel(nullptr);
        driver.OnNextModal([&](CDialog& p) {
            EXPECT_TRUE(driver.MenuCommand(p, 32601));
            p.EndDialog(1);
        });
        panel.DoModal();
    }
    ASSERT_EQ(prompts_.Shown().size(), 1u);
    EXPECT_EQ(prompts_.Shown()[0].request.filter, kOrvanelFilter);
    EXPECT_EQ(prompts_.Shown()[0].request.defaultExt, ".psf");

    Unplugged(526);
    prompts_.ClearShown();
    {
        CSoundCardDlg panel(nullptr);
        driver.OnNextModal([&](CDialog& p) {
            EXPECT_TRUE(driver.MenuCommand(p, 32655));
            EXPECT_TRUE(prompts_.Shown().empty());
            p.EndDialog(1);
        });
        panel.DoModal();
    }
    SetupDeviceRig& unit = Plug(526);
    prompts_.QueueButton(IDOK);
    CSoundCardDlg panel(nullptr);
    driver.OnNextModal([&](CDialog& p) {
        unit.Words();
        driver.MenuCommand(p, 32655);
        const std::vector<std::uint16_t> words = unit.Words();
        // Only the store: no setup is written first.
        EXPECT_EQ(std::count(words.begin(), words.end(), 0xB100), 1);
        EXPECT_EQ(std::count_if(words.begin(), words.end(), [](std::uint16_t w) { return (w & 0xF000) == 0x5000; }), 0);
        p.EndDialog(1);
    });
    panel.DoModal();
    ASSERT_EQ(prompts_.Shown().size(), 1u);
    EXPECT_EQ(prompts_.Shown()[0].title, "Sound Card Setup Save");
}

TEST_F(PanelStatusTest, LoadSetupWritesTheFileToTheDeviceOrShowsWhyNot) {
    // A file of the panel's algorithm: into the device and the controls; the status line hidden.
    SetupDeviceRig& unit = Plug(514);
    const std::string same = WriteSetupFile("same.psf", 514, 0x80 | 6);
    prompts_.QueuePath(same);
    {
        CAECDlg panel(nullptr);
        driver.OnNextModal([&](CDialog& p) {
            driver.MenuCommand(p, 32600);
            EXPECT_EQ(unit.device->volumes[2], 0x80 | 6);
            EXPECT_EQ(driver.SliderPos(p, 1035), 18);
            EXPECT_EQ(driver.Icon(p, 1058), static_cast<CPanelDlg&>(p).m_hMutedIcon);
            EXPECT_FALSE(driver.Visible(p, 1080));
            EXPECT_TRUE(p.IsModalLoopRunning());
            p.EndDialog(1);
        });
        panel.DoModal();
    }
    EXPECT_EQ(prompts_.Shown()[0].request.filter, kOrvanelFilter);

    // Not a setup file: one box, titled as in every panel; nothing sent.
    const std::string junk = (root_ / "junk.psf").string();
    WriteFile(junk, "not a setup");
    prompts_.ClearShown();
    prompts_.QueuePath(junk);
    prompts_.QueueButton(IDOK);  // the setup layer's own box
    prompts_.QueueButton(IDOK);
    {
        CAECDlg panel(nullptr);
        driver.OnNextModal([&](CDialog& p) {
            driver.MenuCommand(p, 32600);
            p.EndDialog(1);
        });
        panel.DoModal();
    }
    ASSERT_FALSE(prompts_.Shown().empty());
    EXPECT_EQ(prompts_.Shown().back().text, "Can't load setup junk");
    EXPECT_EQ(prompts_.Shown().back().title, "Mixer-AEC Load Save");

    // The device cannot take the file (515 needs the faster board): the controls show the
    // device's setup again, not the file's.
    unit.device->volumes[2] = 3;
    const std::string fast = WriteSetupFile("fast.psf", 515, 20);
    prompts_.ClearShown();
    prompts_.QueuePath(fast);
    prompts_.QueueButton(IDOK);
    {
        CAECDlg panel(nullptr);
        driver.OnNextModal([&](CDialog& p) {
            driver.MenuCommand(p, 32600);
            EXPECT_EQ(driver.SliderPos(p, 1035), 21);
            EXPECT_EQ(TheSetup().AlgorithmID, 514);
            EXPECT_TRUE(p.IsModalLoopRunning());
            p.EndDialog(1);
        });
        panel.DoModal();
    }
    ASSERT_EQ(prompts_.Shown().size(), 2u);
    EXPECT_EQ(prompts_.Shown()[1].text, "Can't load setup fast to your device");
    EXPECT_EQ(prompts_.Shown()[1].title, "AEC Loading Setup");
}

TEST_F(PanelStatusTest, LoadSetupOffLineShowsTheFileOrEndsForAnotherPanel) {
    Unplugged(514);
    const std::string same = WriteSetupFile("same.psf", 515, 10);
    const std::string other = WriteSetupFile("other.psf", 512, 10);
    // Off line the device cannot take it, but the panel shows what was loaded.
    prompts_.QueuePath(same);
    prompts_.QueueButton(IDOK);
    {
        CAECDlg panel(nullptr);
        driver.OnNextModal([&](CDialog& p) {
            driver.MenuCommand(p, 32600);
            EXPECT_EQ(driver.SliderPos(p, 1035), 14);
            EXPECT_TRUE(p.IsModalLoopRunning());
            p.EndDialog(1);
        });
        panel.DoModal();
    }
    EXPECT_EQ(TheSetup().AlgorithmID, 515);
    // A file of another panel's algorithm: that panel opens.
    prompts_.QueuePath(other);
    prompts_.QueueButton(IDOK);
    const PanelLoopSteps steps = StepsOfTheRecord();
    driver.OnNextModal([&](CDialog& p) { driver.MenuCommand(p, 32600); });
    driver.OnNextModal([&](CDialog& p) {
        EXPECT_EQ(std::string(p.GetRuntimeClassName()), "CNRDlg");
        driver.Click(p, 1008);
    });
    EXPECT_EQ(RunPanelLoop(ThePanelTable(), nullptr, steps).lastResult, 1);
}

TEST_F(PanelStatusTest, LoadSetupOfAnotherAlgorithmProgramsTheDeviceAndTheLoopOpensItsPanel) {
    SetupDeviceRig& unit = Plug(514);
    SimulatedFirmwareFolder firmware;
    const int ids[] = {512};
    const int variants[] = {1, 2};
    ASSERT_TRUE(firmware.WriteDataFiles(ids, variants));
    ThePathSettings().RunInstallDirectory = firmware.Path();
    const std::string other = WriteSetupFile("nr.psf", 512, 0x80 | 2);
    prompts_.QueuePath(other);
    const PanelLoopSteps steps = StepsOfTheRecord();
    driver.OnNextModal([&](CDialog& p) { driver.MenuCommand(p, 32600); });
    driver.OnNextModal([&](CDialog& p) {
        EXPECT_EQ(std::string(p.GetRuntimeClassName()), "CNRDlg");
        EXPECT_EQ(driver.BitmapId(p, 1148), 156);
        driver.Click(p, 1008);
    });
    EXPECT_EQ(RunPanelLoop(ThePanelTable(), nullptr, steps).lastResult, 1);
    EXPECT_EQ(driver.Opened(), (std::vector<std::string>{"CAECDlg", "CNRDlg"}));
    EXPECT_GT(unit.device->stores, 0);
    EXPECT_EQ(unit.device->volumes[2], 0x80 | 2);
    ThePathSettings().RunInstallDirectory.clear();
}

TEST_F(PanelStatusTest, AfterTheSetupReadResetTheUnitThePanelsOwnLinkIsConnectedAgain) {
    // The echo canceller's tables can only be read with it running: the read switches it on
    // and resets the unit, which leaves the panel's own handles dead.
    SetupDeviceRig& unit = Plug(514);
    unit.device->SetSwitch(3, false);
    CAECDlg panel(nullptr);
    driver.OnNextModal([&](CDialog& p) {
        EXPECT_GE(unit.device->resets, 1);
        EXPECT_TRUE(panel.m_Protocol.m_open);
        EXPECT_EQ(panel.m_DspLoad.m_nDspLoadScale, 20000);  // read through the panel's link after the reset
        EXPECT_EQ(driver.BitmapId(p, 1148), 156);
        p.EndDialog(1);
    });
    panel.DoModal();
}

TEST_F(PanelStatusTest, TheSoundCardReadsItsVolumesFromTheDeviceAndKeepsTheRecordsRowWhenAReadFails) {
    SetupDeviceRig& unit = Plug(529);
    unit.device->volumes = {0x80 | 3, 4, 5, 6, 7, 8, 9, 10};
    unit.device->FailWord(0x6300);  // input 2's channel 3 does not answer
    CSoundCardDlg panel(nullptr);
    driver.OnNextModal([&](CDialog& p) {
        // Read from the device (the record holds the same, having been read just before) ...
        EXPECT_EQ(driver.SliderPos(p, 1043), 5);
        EXPECT_EQ(driver.SliderPos(p, 1049), 4);
        EXPECT_EQ(driver.SliderPos(p, 1054), 3);
        EXPECT_EQ(driver.Icon(p, 1050), panel.m_hMutedIcon);
        // ... output 4 follows output 2.
        EXPECT_EQ(driver.SliderPos(p, 1058), 3);
        EXPECT_EQ(driver.Icon(p, 1057), panel.m_hMutedIcon);
        // The unanswered read shows the record's byte, not muted at full level.
        EXPECT_EQ(driver.SliderPos(p, 1044), TheSetup().Volumes[3] & 0x7F);
        EXPECT_NE(driver.Icon(p, 1040), panel.m_hMutedIcon);
        driver.Click(p, 1008);
    });
    const std::uint8_t inputTwo = TheSetup().Volumes[3];
    panel.DoModal();
    EXPECT_EQ(TheSetup().Volumes[3], inputTwo);
    EXPECT_NE(TheSetup().Volumes[3], 0xFF);
}

}  // namespace
}  // namespace kv::test
