// The panels' setup file dialogs: where they open on a fresh machine, and a save the file system
// refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "app/PanelTable.h"
#include "app/PathSettings.h"
#include "panels/frame/CPanelDlg.h"
#include "platform/system/PromptService.h"
#include "platform/ui/qt/QtPromptService.h"
#include "tests/panels/PanelTestRig.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;
using PanelSetupFileTest = PanelTest;

// Opens the panel of `algorithm` off line and runs the script inside it.
void RunPanelOf(kv::testing::DialogDriver& driver, std::uint16_t algorithm,
                const std::function<void(CPanelDlg& panel, CDialog& d)>& script) {
    std::unique_ptr<CDialog> dialog = ThePanelTable().Create(algorithm, nullptr);
    auto* panel = dynamic_cast<CPanelDlg*>(dialog.get());
    ASSERT_NE(panel, nullptr);
    driver.OnNextModal([&](CDialog& d) {
        script(*panel, d);
        d.EndDialog(1);
    });
    dialog->DoModal();
}

// Nothing exists below the data folder yet: Load Setup, Save Setup as and the off-line Save
// still open in its Setups folder, with only the file's name to edit.
TEST_F(PanelSetupFileTest, TheSetupFileDialogsOpenInTheSetupsFolderOnAFreshMachine) {
    // The key as an installation writes it, with the user's data folder where the program looks
    // by default.
    const std::string data = DefaultPathSettings().DataDirectory;
    WriteSettingsKey("Install Directory=" + InstallFolder().string() + "\nData Directory=" + data + "\n");
    const fs::path setups = fs::path(data) / "Setups";
    ui::QtPromptService real;
    PromptService* previous = &Prompts();
    SetPromptService(&real);
    std::size_t seen = 0;
    for (std::uint16_t algorithm : {514, 517, 518, 512}) {
        SCOPED_TRACE(algorithm);
        Unplugged(algorithm);
        RunPanelOf(driver, algorithm, [&](CPanelDlg& panel, CDialog& d) {
            const std::function<bool()> openers[] = {
                [&] { return driver.MenuCommand(d, ID_LOAD_SETUP); },
                [&] { return driver.MenuCommand(d, ID_SAVE_SETUP_AS); },
                [&] { return driver.Click(d, panel.Profile().saveButton); },
            };
            for (const auto& open : openers) {
                fs::remove_all(setups);
                driver.AnswerNextRealFileDialog("");
                EXPECT_TRUE(open());
            }
        });
        const auto& shown = driver.RealPromptsSeen();
        ASSERT_EQ(shown.size(), seen + 3);
        for (; seen < shown.size(); ++seen) {
            EXPECT_EQ(fs::path(shown[seen].directory), setups) << seen;
            EXPECT_EQ(shown[seen].nameField, "LastSetup.psf") << seen;
        }
    }
    SetPromptService(previous);
}

// Save Setup as and the off-line Save: a file that cannot be written gets the start dialog's box,
// and the remembered save file still names the last file that was written.
TEST_F(PanelSetupFileTest, ASaveThatCannotWriteSaysSoAndKeepsTheRememberedFile) {
    const fs::path kept = root_ / "kept.psf";
    const fs::path unwritable = root_ / "missing" / "folder" / "lost.psf";
    for (bool saveAs : {true, false}) {
        SCOPED_TRACE(saveAs ? "Save Setup as" : "Save");
        Unplugged(514);
        WriteSettingsKey("Save File=" + kept.string() + "\n");
        prompts_.ClearShown();
        prompts_.QueuePath(unwritable.string());
        prompts_.QueueButton(IDOK);
        HWND window = nullptr;
        RunPanelOf(driver, 514, [&](CPanelDlg& panel, CDialog& d) {
            window = d.GetSafeHwnd();
            EXPECT_EQ(ThePathSettings().LastSaveFile, kept.string());
            if (saveAs) {
                EXPECT_TRUE(driver.MenuCommand(d, ID_SAVE_SETUP_AS));
            } else {
                EXPECT_TRUE(driver.Click(d, panel.Profile().saveButton));
            }
        });
        ASSERT_EQ(prompts_.Shown().size(), 2u);
        EXPECT_TRUE(prompts_.Shown()[0].isFileDialog);
        EXPECT_EQ(prompts_.Shown()[1].text, "Can't save setup lost");
        EXPECT_EQ(prompts_.Shown()[1].title, "Orvanel SDK load setup");
        EXPECT_EQ(prompts_.Shown()[1].style, MB_ICONEXCLAMATION);
        EXPECT_EQ(prompts_.Shown()[1].owner, window);
        EXPECT_FALSE(fs::exists(unwritable));
        EXPECT_EQ(ThePathSettings().LastSaveFile, kept.string());
        EXPECT_EQ(ReadFile(KeyFile()).find("lost"), std::string::npos);
    }
}

}  // namespace
}  // namespace kv::test
