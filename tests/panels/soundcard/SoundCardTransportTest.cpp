// The sound-card panel's transport before any run: channel marks and their tips, the playback
// files and their checks, the two playback formats, and what a run command does when there is
// nothing to run or the unit is off line.
#include <gtest/gtest.h>

#include "app/SetupRecord.h"
#include "panels/soundcard/SoundCardControls.h"
#include "tests/panels/soundcard/SoundCardPanelRig.h"

namespace kv::test {
namespace {

namespace sc = soundcard;
using Lines = std::vector<std::string>;

const Lines kRecordMarked{"Channel is selected for recording.", "Click to cancel selection."};
const Lines kRecordUnmarked{"Channel is not selected for recording.", "Click to select."};
const Lines kPlayMarked{"Channel is selected for playback.", "Click to cancel selection."};
const Lines kPlayUnmarked{"Channel is not selected for playback.", "Click to select."};

// A second of a 250 Hz tone at `rate`, `channels` wide.
std::vector<std::int16_t> Tone(std::uint32_t rate, int channels) {
    std::vector<std::int16_t> s;
    for (std::uint32_t i = 0; i < rate; ++i) {
        for (int c = 0; c < channels; ++c) s.push_back(static_cast<std::int16_t>(i % 64 < 32 ? 4000 : -4000));
    }
    return s;
}

class SoundCardTransportTest : public SoundCardPanelTest {
protected:
    // A WAV file of the test's folder.
    std::string Wav(const std::string& name, std::uint32_t rate, int channels) {
        const std::string path = File(name);
        WriteWav(path, static_cast<std::uint16_t>(channels), rate, Tone(rate, channels));
        return path;
    }
    bool FileControlsShown(CDialog& d, int output) {
        const auto k = static_cast<std::size_t>(output);
        const bool button = driver.Visible(d, sc::kFileButtons[k]);
        EXPECT_EQ(driver.Visible(d, sc::kFileNames[k]), button) << "output " << output + 1;
        return button;
    }
    bool SidesShown(CDialog& d, int output) {
        const auto k = static_cast<std::size_t>(output);
        const bool left = driver.Visible(d, sc::kLeftButtons[k]);
        EXPECT_EQ(driver.Visible(d, sc::kRightButtons[k]), left) << "output " << output + 1;
        return left;
    }
};

TEST_F(SoundCardTransportTest, ChannelIconsToggleTheirMarksWithIconTipAndFileControls) {
    Open(528, false);
    Run([&](CSoundCardDlg& panel, CDialog& d) {
        // Everything marked at first.
        EXPECT_EQ(panel.m_nInputsSelected, 6);
        EXPECT_EQ(panel.m_nOutputsSelected, 4);
        EXPECT_EQ(driver.Icon(d, 1070), panel.m_hPointIcon[2]);
        EXPECT_EQ(driver.ToolTipLines(d, 1070), kRecordMarked);
        EXPECT_EQ(driver.Icon(d, 1077), panel.m_hPointIcon[3]);
        EXPECT_EQ(driver.ToolTipLines(d, 1077), kPlayMarked);
        EXPECT_TRUE(FileControlsShown(d, 2));

        ASSERT_TRUE(driver.Click(d, 1070));  // input 2
        EXPECT_FALSE(panel.m_bInputSelected[1]);
        EXPECT_EQ(panel.m_nInputsSelected, 5);
        EXPECT_EQ(driver.Icon(d, 1070), panel.m_hPointIcon[0]);
        EXPECT_EQ(driver.ToolTipLines(d, 1070), kRecordUnmarked);
        ASSERT_TRUE(driver.Click(d, 1077));  // output 3
        EXPECT_FALSE(panel.m_bOutputSelected[2]);
        EXPECT_EQ(panel.m_nOutputsSelected, 3);
        EXPECT_EQ(driver.Icon(d, 1077), panel.m_hPointIcon[1]);
        EXPECT_EQ(driver.ToolTipLines(d, 1077), kPlayUnmarked);
        EXPECT_FALSE(FileControlsShown(d, 2));

        // Back again; an empty file box asks nothing.
        ASSERT_TRUE(driver.Click(d, 1070));
        ASSERT_TRUE(driver.Click(d, 1077));
        EXPECT_EQ(panel.m_nInputsSelected, 6);
        EXPECT_EQ(panel.m_nOutputsSelected, 4);
        EXPECT_EQ(driver.ToolTipLines(d, 1077), kPlayMarked);
        EXPECT_TRUE(FileControlsShown(d, 2));
        EXPECT_TRUE(prompts_.Shown().empty());
    });
}

TEST_F(SoundCardTransportTest, OneStereoFileMarksOutputsOneAndTwoAndFreezesTheOutputs) {
    Open(529, false);
    Run([&](CSoundCardDlg& panel, CDialog& d) {
        ASSERT_TRUE(driver.Click(d, 1071));  // output 1 unmarked: its file box goes
        ASSERT_TRUE(driver.MenuCommand(d, 32650));
        EXPECT_NE(driver.MenuState(d, 32650) & MF_CHECKED, 0u);
        EXPECT_EQ(driver.MenuState(d, 32651) & MF_CHECKED, 0u);
        EXPECT_EQ(panel.m_bOutputSelected, (std::array<bool, 4>{true, true, false, false}));
        EXPECT_EQ(panel.m_nOutputsSelected, 2);
        EXPECT_EQ(driver.Icon(d, 1074), panel.m_hPointIcon[3]);
        EXPECT_EQ(driver.Icon(d, 1078), panel.m_hPointIcon[1]);
        // The stereo file is output 1's, whatever its mark was.
        EXPECT_TRUE(FileControlsShown(d, 0));
        for (int j : {1, 2, 3}) EXPECT_FALSE(FileControlsShown(d, j)) << j;
        for (int j : {0, 1, 2, 3}) EXPECT_FALSE(SidesShown(d, j)) << j;
        // The outputs are frozen until a file per channel is chosen again.
        ASSERT_TRUE(driver.Click(d, 1078));
        ASSERT_TRUE(driver.Click(d, 1071));
        EXPECT_EQ(panel.m_bOutputSelected, (std::array<bool, 4>{true, true, false, false}));
        ASSERT_TRUE(driver.MenuCommand(d, 32651));
        EXPECT_EQ(panel.m_bOutputSelected, (std::array<bool, 4>{true, true, false, false}));
        EXPECT_TRUE(FileControlsShown(d, 1));
        ASSERT_TRUE(driver.Click(d, 1078));
        EXPECT_TRUE(panel.m_bOutputSelected[3]);
        EXPECT_TRUE(FileControlsShown(d, 3));
    });
}

TEST_F(SoundCardTransportTest, AChosenFileIsCheckedForItsRateAndItsSides) {
    struct Row {
        const char* name;
        std::string file;  // chosen; empty: cancelled
        int format;        // 32650 one stereo file, 32651 a file per channel
        const char* box;   // the box's text, with %s for the path; nullptr: none
        bool taken;
        bool sides;
    };
    Open(528, false);  // 48000 Hz for six channels: 16000 per channel file
    const std::string missing = File("missing.wav");
    const std::vector<Row> rows = {
        {"unopenable", missing, 32651, "Unable to open file: %s", false, false},
        {"too fast", Wav("fast.wav", 48000, 1), 32651,
         "The current setup supports wav files with 16000 samples per second, \nwhile this file has 48000 samples per "
         "second",
         false, false},
        {"stereo", Wav("stereo.wav", 16000, 2), 32651, nullptr, true, true},
        {"mono", Wav("mono.wav", 16000, 1), 32651, nullptr, true, false},
        {"cancelled", "", 32651, nullptr, false, false},
        {"one stereo file at any rate", Wav("any.wav", 44100, 2), 32650, nullptr, true, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        prompts_.ClearShown();
        Run([&](CSoundCardDlg& panel, CDialog& d) {
            ASSERT_TRUE(driver.MenuCommand(d, static_cast<UINT>(r.format)));
            panel.SetDlgItemText(1086, "before.wav");
            if (r.file.empty()) {
                prompts_.QueueCancel();
            } else {
                prompts_.QueuePath(r.file);
            }
            if (r.box != nullptr) prompts_.QueueButton(IDOK);
            ASSERT_TRUE(driver.Click(d, 1059));
            ASSERT_GE(prompts_.Shown().size(), 1u);
            const ShownPrompt& dialog = prompts_.Shown()[0];
            EXPECT_TRUE(dialog.isFileDialog);
            EXPECT_TRUE(dialog.request.open);
            EXPECT_EQ(dialog.request.initialName, "before.wav");
            EXPECT_EQ(dialog.request.filter, "wav files (*.wav)|*.wav|All Files (*.*)|*.*||");
            EXPECT_EQ(dialog.request.defaultExt, ".wav");
            if (r.box != nullptr) {
                ASSERT_EQ(prompts_.Shown().size(), 2u);
                std::string text = r.box;
                if (const auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, r.file);
                EXPECT_EQ(prompts_.Shown()[1].text, text);
                EXPECT_EQ(prompts_.Shown()[1].title, "Wave File Error");
                EXPECT_EQ(prompts_.Shown()[1].style, MB_ICONEXCLAMATION);
            } else {
                EXPECT_EQ(prompts_.Shown().size(), 1u);
            }
            EXPECT_EQ(driver.Text(d, 1086), r.taken ? r.file : "before.wav");
            EXPECT_EQ(SidesShown(d, 0), r.sides);
            if (r.sides) {
                EXPECT_EQ(driver.Checked(d, 1182), BST_CHECKED);
                EXPECT_EQ(driver.Checked(d, 1183), BST_UNCHECKED);
            }
        });
    }
}

TEST_F(SoundCardTransportTest, AFileTypedIntoItsBoxIsCheckedWhenTheBoxLosesTheFocus) {
    Open(526, false);  // 16000 Hz for two channels: 16000 per channel file
    const std::string missing = File("missing.wav");
    const std::string fast = Wav("fast.wav", 32000, 1);
    const std::string stereo = Wav("stereo.wav", 16000, 2);
    Run([&](CSoundCardDlg&, CDialog& d) {
        // Empty: nothing to say.
        driver.Focus(d, 1091);
        driver.Focus(d, 1086);
        EXPECT_TRUE(prompts_.Shown().empty());
        // A file that is not there.
        driver.TypeText(d, 1091, missing);
        prompts_.QueueButton(IDOK);
        driver.Focus(d, 1086);
        ASSERT_EQ(prompts_.Shown().size(), 1u);
        EXPECT_EQ(prompts_.Shown()[0].text, "Unable to open file: " + missing);
        // The wrong rate is told, and the text stays.
        driver.TypeText(d, 1091, fast);
        prompts_.QueueButton(IDOK);
        driver.Focus(d, 1086);
        ASSERT_EQ(prompts_.Shown().size(), 2u);
        EXPECT_EQ(prompts_.Shown()[1].text,
                  "The current setup supports wav files with 16000 samples per second, \nwhile this file has 32000 "
                  "samples per second");
        EXPECT_EQ(driver.Text(d, 1091), fast);
        // A stereo file offers its sides, Left first.
        driver.TypeText(d, 1091, stereo);
        driver.Focus(d, 1086);
        EXPECT_EQ(prompts_.Shown().size(), 2u);
        EXPECT_TRUE(SidesShown(d, 1));
        EXPECT_EQ(driver.Checked(d, 1184), BST_CHECKED);
        EXPECT_EQ(driver.Checked(d, 1185), BST_UNCHECKED);
    });
}

// Opening a menu does not leave the file box: its file is checked only once another control
// takes the focus (a box nobody expected fails the test).
TEST_F(SoundCardTransportTest, AMenuOpenedWhileAFileBoxHasTheFocusChecksNothing) {
    Open(526, false);
    const std::string missing = File("missing.wav");
    Run([&](CSoundCardDlg&, CDialog& d) {
        driver.TypeText(d, 1086, missing);
        for (int position = 0; position < 6; ++position) {
            SCOPED_TRACE(position);
            ASSERT_TRUE(driver.OpenMenu(d, position));
            driver.CloseMenus();
        }
        EXPECT_TRUE(driver.HasFocus(d, 1086));
        EXPECT_TRUE(prompts_.Shown().empty());
        prompts_.QueueButton(IDOK);
        driver.Focus(d, 1091);
        ASSERT_EQ(prompts_.Shown().size(), 1u);
        EXPECT_EQ(prompts_.Shown()[0].text, "Unable to open file: " + missing);
        EXPECT_EQ(prompts_.Shown()[0].title, "Wave File Error");
    });
}

// The sides' rule runs when the box has another file, not every time the box is left.
TEST_F(SoundCardTransportTest, AChosenSideStaysUntilTheBoxHasAnotherFile) {
    Open(526, false);
    const std::string stereo = Wav("stereo.wav", 16000, 2);
    const std::string other = Wav("other.wav", 16000, 2);
    const std::string mono = Wav("mono.wav", 16000, 1);
    Run([&](CSoundCardDlg&, CDialog& d) {
        const auto sideChecked = [&] {
            return std::make_pair(driver.Checked(d, 1184) == BST_CHECKED, driver.Checked(d, 1185) == BST_CHECKED);
        };
        const auto typeAndLeave = [&](const std::string& file) {
            driver.TypeText(d, 1091, file);
            driver.Focus(d, 1086);
        };
        typeAndLeave(stereo);
        ASSERT_TRUE(SidesShown(d, 1));
        EXPECT_EQ(sideChecked(), std::make_pair(true, false));
        ASSERT_TRUE(driver.Click(d, 1185));
        // Left and marked again with the same file: "Right" stays.
        driver.Focus(d, 1091);
        driver.Focus(d, 1086);
        EXPECT_EQ(sideChecked(), std::make_pair(false, true));
        ASSERT_TRUE(driver.Click(d, 1074));
        ASSERT_TRUE(driver.Click(d, 1074));
        EXPECT_TRUE(SidesShown(d, 1));
        EXPECT_EQ(sideChecked(), std::make_pair(false, true));
        // Another file starts from "Left"; a mono file has no sides; the first file again is
        // another file for the box, and starts from "Left" too.
        typeAndLeave(other);
        EXPECT_EQ(sideChecked(), std::make_pair(true, false));
        ASSERT_TRUE(driver.Click(d, 1185));
        typeAndLeave(mono);
        EXPECT_FALSE(SidesShown(d, 1));
        typeAndLeave(stereo);
        EXPECT_TRUE(SidesShown(d, 1));
        EXPECT_EQ(sideChecked(), std::make_pair(true, false));
        EXPECT_TRUE(prompts_.Shown().empty());
    });
}

TEST_F(SoundCardTransportTest, NothingToRunStartsNothing) {
    Open(528);
    Run([&](CSoundCardDlg& panel, CDialog& d) {
        // No output has a file: every marked output is unmarked and nothing plays.
        ASSERT_TRUE(driver.Click(d, 1179));
        EXPECT_EQ(panel.m_nTransportMode, 0);
        EXPECT_EQ(panel.m_nOutputsSelected, 0);
        for (int j = 0; j < 4; ++j) EXPECT_FALSE(FileControlsShown(d, j)) << j;
        EXPECT_EQ(driver.Icon(d, 1071), panel.m_hPointIcon[1]);
        ASSERT_TRUE(driver.Click(d, 1191));
        EXPECT_EQ(panel.m_nTransportMode, 0);
        // No input marked: nothing records.
        for (int id : {1069, 1070, 1073, 1072, 1075, 1076}) ASSERT_TRUE(driver.Click(d, id));
        EXPECT_EQ(panel.m_nInputsSelected, 0);
        ASSERT_TRUE(driver.MenuCommand(d, 32630));
        EXPECT_EQ(panel.m_nTransportMode, 0);
        EXPECT_EQ(driver.Text(d, 1080), "");
        EXPECT_TRUE(prompts_.Shown().empty());
    });
    // One stereo file without its name plays nothing, and outputs 1 and 2 keep their marks so
    // that its box stays to be filled.
    Run([&](CSoundCardDlg& panel, CDialog& d) {
        ASSERT_TRUE(driver.MenuCommand(d, 32650));
        ASSERT_TRUE(driver.Click(d, 1179));
        EXPECT_EQ(panel.m_nTransportMode, 0);
        EXPECT_EQ(panel.m_nOutputsSelected, 2);
        EXPECT_TRUE(FileControlsShown(d, 0));
    });
}

TEST_F(SoundCardTransportTest, ARecordingOffLineAsksFirst) {
    struct Row {
        UINT command;
        const char* question;
    };
    const Row rows[] = {{32630, "You are working offline.   \nDo you still want to record ? "},
                        {32652, "You are working off-line.   \nDo you still want to record ? "}};
    Open(526, false);
    const std::string mono = Wav("mono.wav", 16000, 1);
    for (const Row& r : rows) {
        prompts_.ClearShown();
        Run([&](CSoundCardDlg& panel, CDialog& d) {
            driver.TypeText(d, 1086, mono);
            driver.TypeText(d, 1091, mono);
            prompts_.QueueButton(IDNO);
            ASSERT_TRUE(driver.MenuCommand(d, r.command));
            ASSERT_EQ(prompts_.Shown().size(), 1u);
            EXPECT_EQ(prompts_.Shown()[0].text, r.question);
            EXPECT_EQ(prompts_.Shown()[0].title, "Orvanel SDK Off-Line");
            EXPECT_EQ(prompts_.Shown()[0].style, MB_YESNO | MB_ICONEXCLAMATION);
            EXPECT_EQ(panel.m_nTransportMode, 0);
            EXPECT_EQ(driver.Text(d, 1083), "Exit");
        });
    }
}

}  // namespace
}  // namespace kv::test
