// Message boxes and file dialogs go through the prompt service, from dialogs and from threads.
#include <gtest/gtest.h>

#include <thread>

#include "platform/ui/CFileDialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/testing/DialogDriver.h"
#include "tests/platform/ui/DemoDialog.h"
#include "tests/support/ScriptedPrompts.h"

namespace kv::test {
namespace {

using kv::testing::DialogDriver;

class PromptTest : public ::testing::Test {
protected:
    void SetUp() override { LoadDemoResources(); }
    DialogDriver driver;
};

TEST_F(PromptTest, FileDialogPassesItsRequestAndAddsTheDefaultExtension) {
    ScriptedPrompts prompts;
    prompts.QueuePath("/home/u/takes/first");
    prompts.QueueCancel();
    CFileDialog save(FALSE, ".wav", ".\\Record_Dec 12 2026 10-00-00.wav", 0,
                     "wav files (*.wav)|*.wav|All Files (*.*)|*.*||");
    EXPECT_EQ(save.DoModal(), IDOK);
    EXPECT_EQ(save.GetPathName(), "/home/u/takes/first.wav");
    EXPECT_EQ(save.GetFileTitle(), "first");
    EXPECT_EQ(save.GetFileName(), "first.wav");
    ASSERT_EQ(prompts.Shown().size(), 1u);
    const FileDialogRequest& r = prompts.Shown()[0].request;
    EXPECT_FALSE(r.open);
    EXPECT_EQ(r.defaultExt, ".wav");
    EXPECT_EQ(r.initialName, ".\\Record_Dec 12 2026 10-00-00.wav");
    EXPECT_EQ(r.flags, 0u);
    EXPECT_EQ(r.filter, "wav files (*.wav)|*.wav|All Files (*.*)|*.*||");

    CFileDialog open(TRUE, ".psf", "LastSetup.psf", 0, "KV210 Setup files (*.psf)|*.psf|All Files (*.*)|*.*||");
    EXPECT_EQ(open.DoModal(), IDCANCEL);
    EXPECT_EQ(open.GetPathName(), "");
    EXPECT_TRUE(prompts.Shown()[1].request.open);
}

TEST_F(PromptTest, BoxesOfADialogAndOfNobody) {
    ScriptedPrompts prompts;
    prompts.QueueButton(IDYES);
    prompts.QueueButton(IDOK);
    CDemoDlg dlg;
    driver.OnNextModal([&](CDialog& d) {
        EXPECT_EQ(d.MessageBox("Setup could not be saved to the device !  ", "AEC Setup Save",
                               MB_YESNO | MB_ICONQUESTION),
                  IDYES);
        EXPECT_EQ(MessageBox(nullptr, "Can't load setup x", "Mixer-AEC Load Save", MB_ICONEXCLAMATION), IDOK);
        d.EndDialog(0);
    });
    dlg.DoModal();
    ASSERT_EQ(prompts.Shown().size(), 2u);
    EXPECT_EQ(prompts.Shown()[0].text, "Setup could not be saved to the device !  ");
    EXPECT_EQ(prompts.Shown()[0].style, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(prompts.Shown()[1].title, "Mixer-AEC Load Save");
}

TEST_F(PromptTest, ABoxAskedForOnAWorkerThreadIsShownByTheUiThread) {
    ScriptedPrompts prompts;
    prompts.QueueButton(IDOK);
    int answer = 0;
    std::thread worker([&]() { answer = MessageBox(nullptr, "The device is busy", "Open Recording Device", MB_ICONHAND); });
    worker.join();
    EXPECT_EQ(answer, IDOK);          // the worker did not wait for anybody
    EXPECT_TRUE(prompts.Shown().empty());
    driver.ProcessEvents();           // the UI thread shows it
    ASSERT_EQ(prompts.Shown().size(), 1u);
    EXPECT_EQ(prompts.Shown()[0].title, "Open Recording Device");
}

}  // namespace
}  // namespace kv::test
