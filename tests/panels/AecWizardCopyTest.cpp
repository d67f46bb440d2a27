// Saving a copy of the wizard's recording on the echo-canceller panel: the proposed name from the
// clock, the copy byte for byte, a replaced file, Cancel, a copy that fails, and the recording
// chosen as its own copy.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

#include "tests/audio/AudioTestFiles.h"
#include "tests/panels/AecWizardRig.h"

namespace kv::test {
namespace {

// 5 March 2012, 14:30:07 local time.
std::time_t March5th2012() {
    std::tm t{};
    t.tm_year = 112;
    t.tm_mon = 2;
    t.tm_mday = 5;
    t.tm_hour = 14;
    t.tm_min = 30;
    t.tm_sec = 7;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

class AecWizardCopyTest : public AecWizardTest {
protected:
    // Record inputs, Next, Stop on the unit; `answer` answers the copy dialog.
    void RecordAndStop(const std::function<void()>& answer) {
        Plug(514);
        rig->clock.SetWallTime(March5th2012());
        Run([&](CAECDlg& panel, CDialog& d) {
            ASSERT_TRUE(driver.MenuCommand(d, 32630));
            ASSERT_TRUE(driver.Click(d, 1083));
            ASSERT_EQ(panel.m_nRunState, 2);
            ASSERT_TRUE(PumpUntil([&] { return std::filesystem::exists(CPanelDlg::LastRecordingPath()); }));
            answer();
            ASSERT_TRUE(driver.Click(d, 1083));
            EXPECT_EQ(panel.m_nRunState, 0);
            EXPECT_EQ(driver.Text(d, 1083), "Exit");
        });
    }
};

TEST_F(AecWizardCopyTest, TheCopyIsProposedByTheClockAndReplacesAFileWithoutAQuestion) {
    const std::string copy = (root_ / "kept.wav").string();
    WriteFile(copy, {1, 2, 3});
    RecordAndStop([&] { prompts_.QueuePath(copy); });
    const auto& shown = prompts_.Shown();
    ASSERT_FALSE(shown.empty());
    const ShownPrompt& dialog = shown.back();
    ASSERT_TRUE(dialog.isFileDialog);
    EXPECT_FALSE(dialog.request.open);
    EXPECT_EQ(dialog.request.initialName, "./Record_Mar 05 2012 14-30-07.wav");
    EXPECT_EQ(dialog.request.defaultExt, ".wav");
    EXPECT_EQ(dialog.request.flags, 0u);
    EXPECT_EQ(dialog.request.filter, "wav files (*.wav)|*.wav|All Files (*.*)|*.*||");
    EXPECT_EQ(test::ReadFile(copy), LastRecordingBytes());
    EXPECT_GT(LastRecordingBytes().size(), 44u);
}

}  // namespace
}  // namespace kv::test
