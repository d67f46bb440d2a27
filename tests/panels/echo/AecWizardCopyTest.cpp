// Saving a copy of the wizard's recording on the echo-canceller panel: the proposed name from the
// clock, the copy byte for byte, a replaced file, Cancel, a copy that fails, and the recording
// chosen as its own copy.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "tests/audio/AudioTestFiles.h"
#include "tests/panels/echo/AecWizardRig.h"
#include "tests/support/LocalTime.h"

namespace kv::test {
namespace {

// The fixture adds one helper that carries a recording from start to Stop, so each test below
// changes only how the copy dialog is answered.
class AecWizardCopyTest : public AecWizardTest {
protected:
    // Record inputs, Next, Stop on the unit; `answer` answers the copy dialog.
    void RecordAndStop(const std::function<void()>& answer) {
        Plug(514);
        // A fixed wall time makes the proposed copy name predictable: 5 March 2012 14:30:07
        // becomes "Record_Mar 05 2012 14-30-07.wav".
        rig->clock.SetWallTime(LocalTime(2012, 3, 5, 14, 30, 7));
        Run([&](CAECDlg& panel, CDialog& d) {
            ASSERT_TRUE(driver.MenuCommand(d, 32630));
            ASSERT_TRUE(driver.Click(d, 1083));
            ASSERT_EQ(panel.m_nRunState, 2);
            // Stop is pressed only once the engine has created the recording, so there is a file
            // to offer as a copy.
            ASSERT_TRUE(PumpUntil([&] { return std::filesystem::exists(CPanelDlg::LastRecordingPath()); }));
            // The answers must be queued before Stop, because the copy dialog comes up during that
            // click.
            answer();
            ASSERT_TRUE(driver.Click(d, 1083));
            EXPECT_EQ(panel.m_nRunState, 0);
            EXPECT_EQ(driver.Text(d, 1083), "Exit");
        });
    }
};

TEST_F(AecWizardCopyTest, TheCopyIsProposedByTheClockAndReplacesAFileWithoutAQuestion) {
    const std::string copy = (root_ / "kept.wav").string();
    // The existing 3-byte file must end up holding the recording's bytes. No confirmation answer
    // is queued for it.
    WriteFile(copy, {1, 2, 3});
    RecordAndStop([&] { prompts_.QueuePath(copy); });
    const auto& shown = prompts_.Shown();
    ASSERT_FALSE(shown.empty());
    const ShownPrompt& dialog = shown.back();
    ASSERT_TRUE(dialog.isFileDialog);
    EXPECT_FALSE(dialog.request.open);
    // Where the tool keeps its recordings, whatever folder the tool was started in.
    EXPECT_EQ(dialog.request.initialName, ThePathSettings().DataDirectory + "/WaveFiles/Record_Mar 05 2012 14-30-07.wav");
    EXPECT_EQ(dialog.request.defaultExt, ".wav");
    // Zero flags means no overwrite prompt is requested, which is why the file is replaced without
    // a question.
    EXPECT_EQ(dialog.request.flags, 0u);
    EXPECT_EQ(dialog.request.filter, "wav files (*.wav)|*.wav|All Files (*.*)|*.*||");
    EXPECT_EQ(test::ReadFile(copy), LastRecordingBytes());
    // More than 44 bytes means the recording holds samples beyond a bare WAV header.
    EXPECT_GT(LastRecordingBytes().size(), 44u);
}

TEST_F(AecWizardCopyTest, CancelCopiesNothing) {
    const auto wavFiles = [&] {
        std::set<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root_)) {
            if (entry.path().extension() == ".wav") files.insert(entry.path());
        }
        return files;
    };
    std::set<std::filesystem::path> before;
    RecordAndStop([&] {
        // The snapshot is taken after the recording exists, so both sets contain it and only a new
        // copy would differ.
        before = wavFiles();
        prompts_.QueueCancel();
    });
    EXPECT_EQ(wavFiles(), before);
    // This is a relative path, so it checks the current folder too: Cancel wrote no copy there
    // either.
    EXPECT_FALSE(std::filesystem::exists("Record_Mar 05 2012 14-30-07.wav"));
    EXPECT_GT(LastRecordingBytes().size(), 44u);
}

TEST_F(AecWizardCopyTest, ACopyThatFailsSaysSoAndTheRecordingStays) {
    // The parent folder does not exist, so writing the copy fails.
    const std::string copy = (root_ / "no such folder" / "kept.wav").string();
    RecordAndStop([&] {
        prompts_.QueuePath(copy);
        // This answers the failure box that follows the file dialog.
        prompts_.QueueButton(IDOK);
    });
    const ShownPrompt& box = prompts_.Shown().back();
    EXPECT_FALSE(box.isFileDialog);
    EXPECT_EQ(box.text, "Failed to save audio to file \n" + copy);
    EXPECT_EQ(box.title, "Failed saving file");
    EXPECT_EQ(box.style, MB_ICONEXCLAMATION);
    EXPECT_NE(box.owner, nullptr);
    EXPECT_FALSE(std::filesystem::exists(copy));
    EXPECT_GT(LastRecordingBytes().size(), 44u);
}

TEST_F(AecWizardCopyTest, TheRecordingChosenAsItsOwnCopyIsRefusedAndKeptWhole) {
    std::vector<std::uint8_t> recorded;
    RecordAndStop([&] {
        prompts_.QueuePath(CPanelDlg::LastRecordingPath());
        prompts_.QueueButton(IDOK, [&] { recorded = LastRecordingBytes(); });
    });
    EXPECT_EQ(prompts_.Shown().back().text, "Failed to save audio to file \n" + CPanelDlg::LastRecordingPath());
    const WavContent wav = ReadWav(CPanelDlg::LastRecordingPath());
    EXPECT_TRUE(wav.ok);
    EXPECT_EQ(LastRecordingBytes(), recorded);
    EXPECT_GT(recorded.size(), 44u);
}

}  // namespace
}  // namespace kv::test
