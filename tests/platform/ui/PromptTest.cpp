// Message boxes and file dialogs go through the prompt service, from dialogs and from threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/CFileDialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/system/MessagePump.h"
#include "platform/ui/ProcessExit.h"
#include "platform/ui/qt/QtPromptService.h"
#include "tests/platform/ui/ClosingPrompts.h"
#include "tests/platform/ui/DemoDialogTest.h"
#include "tests/support/LocalTime.h"
#include "tests/support/ScriptedPrompts.h"

namespace kv::test {
namespace {

using PromptTest = DemoDialogTest;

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
    HWND owner = nullptr;
    driver.OnNextModal([&](CDialog& d) {
        owner = d.m_hWnd;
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
    EXPECT_EQ(prompts.Shown()[0].owner, owner);
    EXPECT_EQ(prompts.Shown()[1].title, "Mixer-AEC Load Save");
    EXPECT_EQ(prompts.Shown()[1].owner, nullptr);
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

// Once the program is ending nobody is there to answer: a box the code goes on to (a failure
// met while the run was being stopped) answers at once, with its cancel or only button, from the
// UI thread and from a worker alike, and a file dialog is cancelled. The service in place sees
// none of them.
TEST_F(PromptTest, OnceTheProgramIsEndingEveryBoxAnswersAtOnceWithItsCancelOrOnlyButton) {
    ScriptedPrompts prompts;
    CDemoDlg dlg;
    driver.OnNextModal([&](CDialog& d) {
        ExitProgram(0);
        const struct {
            unsigned style;
            int answer;
        } boxes[] = {
            {MB_OK | MB_ICONEXCLAMATION, IDOK},
            {MB_ICONINFORMATION, IDOK},
            {MB_OKCANCEL | MB_ICONEXCLAMATION, IDCANCEL},
            {MB_YESNO | MB_ICONQUESTION, IDNO},
        };
        for (const auto& box : boxes) {
            EXPECT_EQ(d.MessageBox("Program failed to load !  ", "Orvanel SDK", box.style), box.answer) << box.style;
            EXPECT_EQ(MessageBox(nullptr, "Programming stopped", "OrvanelSDK Programming", box.style), box.answer)
                << box.style;
        }
        std::thread worker([] { MessageBox(nullptr, "The device is busy", "Open Recording Device", MB_ICONHAND); });
        worker.join();
        driver.ProcessEvents();
        CFileDialog save(FALSE, ".wav", "Record_1.wav", 0, "wav files (*.wav)|*.wav|All Files (*.*)|*.*||");
        EXPECT_EQ(save.DoModal(), IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_TRUE(prompts.Shown().empty());
    EXPECT_EQ(driver.ExitCode(), std::optional<int>(0));
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

// The program's own prompt service, answered from inside the boxes' own loops.
class RealPromptTest : public PromptTest {
protected:
    void SetUp() override {
        PromptTest::SetUp();
        previous_ = &Prompts();
        SetPromptService(&real_);
    }
    void TearDown() override { SetPromptService(previous_); }
    ui::QtPromptService real_;
    PromptService* previous_ = nullptr;
};

TEST_F(RealPromptTest, BoxesOfferTheStylesButtonsAndKeepDispatchingMessages) {
    CDemoDlg dlg;
    driver.OnNextModal([&](CDialog& d) {
        d.PostMessage(WM_DEMO_PING, 1, 1);  // handled while the box is up
        driver.AnswerNextRealBox(IDNO);
        EXPECT_EQ(d.MessageBox("An KV520 is conneted.   \nLoad it?  ", "Orvanel SDK", MB_YESNO | MB_ICONQUESTION), IDNO);
        EXPECT_EQ(dlg.log.back(), "ping 1 1");
        driver.AnswerNextRealBox(IDCANCEL);
        EXPECT_EQ(d.MessageBox("x", "t", MB_OKCANCEL | MB_ICONEXCLAMATION), IDCANCEL);
        driver.AnswerNextRealBox(IDOK);
        EXPECT_EQ(d.MessageBox("Will be available soon !  ", "Orvanel SDK", MB_OK | MB_ICONINFORMATION), IDOK);
        d.EndDialog(0);
    });
    dlg.DoModal();
    const auto& seen = driver.RealPromptsSeen();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].title, "Orvanel SDK");
    EXPECT_EQ(seen[0].icon, static_cast<int>(MB_ICONQUESTION));
    EXPECT_EQ(seen[0].buttons.size(), 2u);
    EXPECT_EQ(seen[1].icon, static_cast<int>(MB_ICONEXCLAMATION));
    EXPECT_EQ(seen[2].text, "Will be available soon !  ");
    EXPECT_EQ(seen[2].buttons, (std::vector<int>{IDOK}));
}

// A box whose answer nobody waits for (a worker's report) holds nothing up: the caller goes on at
// once, the window keeps handling its messages, and the box is answered later, from the loop.
TEST_F(RealPromptTest, ABoxNobodyWaitsForLeavesTheCallerGoingWhileItIsUp) {
    CDemoDlg dlg;
    driver.OnNextModal([&](CDialog& d) {
        driver.AnswerNextRealBox(IDOK);
        Prompts().ShowBoxWithoutWaiting(nullptr, "Unable to open audio device for playback.  ", "SpeakerThread", MB_OK);
        EXPECT_TRUE(driver.RealPromptsSeen().empty());  // not answered inside the call
        d.PostMessage(WM_DEMO_PING, 2, 2);
        driver.ProcessEvents();
        EXPECT_EQ(dlg.log.back(), "ping 2 2");
        ASSERT_EQ(driver.RealPromptsSeen().size(), 1u);
        EXPECT_EQ(driver.RealPromptsSeen()[0].title, "SpeakerThread");
        EXPECT_EQ(driver.RealPromptsSeen()[0].text, "Unable to open audio device for playback.  ");
        EXPECT_EQ(driver.RealPromptsSeen()[0].buttons, (std::vector<int>{IDOK}));
        d.EndDialog(0);
    });
    EXPECT_EQ(dlg.DoModal(), 0);
}

// The device identification text lines its values up with tab stops made for another font. The
// box shows its tab-separated lines as columns instead: every value starts at the same place,
// whatever the labels' widths and however many tabs and blanks follow them.
TEST_F(RealPromptTest, TabSeparatedLinesAreShownAsAlignedColumns) {
    const std::string text =
        "Connected to KV210\r\nUnit ID\t               \t\t: 0x00012345"
        "\r\nHardware Version \t\t: 3\r\nAudio Device Name            \t: Orvl KV210"
        "\r\nDSP TYPE             \t\t: TMS320VC5509 & <more>";
    const std::string picture = std::string(KV_SCREENSHOT_DIR) + "/box-device-identification.png";
    std::filesystem::create_directories(KV_SCREENSHOT_DIR);
    driver.AnswerNextRealBox(IDOK, picture);
    EXPECT_EQ(MessageBox(nullptr, text, "Device Identification", MB_ICONINFORMATION), IDOK);
    ASSERT_EQ(driver.RealPromptsSeen().size(), 1u);
    std::vector<int> valueLefts;
    std::vector<int> labelLefts;
    std::vector<std::string> shown;
    for (const auto& [line, left] : driver.RealPromptsSeen()[0].shownText) {
        if (line.empty()) continue;
        shown.push_back(line);
        (line.rfind(": ", 0) == 0 ? valueLefts : labelLefts).push_back(left);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Connected to KV210", "Unit ID", ": 0x00012345", "Hardware Version", ": 3",
                                               "Audio Device Name", ": Orvl KV210", "DSP TYPE",
                                               ": TMS320VC5509 & <more>"}));
    ASSERT_EQ(valueLefts.size(), 4u);
    for (int left : valueLefts) EXPECT_EQ(left, valueLefts.front());
    for (int left : labelLefts) EXPECT_LT(left, valueLefts.front());
    // A box without tabs is shown as it is.
    driver.AnswerNextRealBox(IDOK);
    MessageBox(nullptr, "Can't load setup a  <b>", "t", MB_ICONEXCLAMATION);
    ASSERT_EQ(driver.RealPromptsSeen().size(), 2u);
    EXPECT_EQ(driver.RealPromptsSeen()[1].text, "Can't load setup a  <b>");
}

// What follows a box nobody waits for (the end of a worker's run) comes once the box has gone:
// not while it is up, but after the user's answer, or as the box is closed because the program
// ends; and at once when the program is already ending, since nobody is left to answer.
TEST_F(RealPromptTest, WhatFollowsABoxNobodyWaitsForComesOnceTheBoxHasGone) {
    CDemoDlg dlg;
    std::vector<std::string> followed;
    const auto follow = [&](const char* what) { return [&followed, what] { followed.emplace_back(what); }; };
    driver.OnNextModal([&](CDialog& d) {
        Prompts().ShowBoxWithoutWaiting(nullptr, "Unable to open the microphone", "Audio Wizard", MB_ICONEXCLAMATION,
                                        follow("answered"));
        d.PostMessage(WM_DEMO_PING, 3, 3);
        for (int i = 0; i < 5; ++i) driver.ProcessEvents();
        EXPECT_EQ(dlg.log.back(), "ping 3 3");
        EXPECT_TRUE(followed.empty());  // the box is still up
        driver.AnswerNextRealBox(IDOK);
        driver.ProcessEvents();
        ASSERT_EQ(driver.RealPromptsSeen().size(), 1u);  // it was up until then
        EXPECT_EQ(driver.RealPromptsSeen()[0].text, "Unable to open the microphone");
        EXPECT_EQ(followed, (std::vector<std::string>{"answered"}));

        Prompts().ShowBoxWithoutWaiting(nullptr, "Unable to open the microphone", "Audio Wizard", MB_ICONEXCLAMATION,
                                        follow("closed"));
        driver.ProcessEvents();
        EXPECT_EQ(followed.size(), 1u);
        ExitProgram(0);  // a signal, say
        EXPECT_EQ(followed, (std::vector<std::string>{"answered", "closed"}));
        Prompts().ShowBoxWithoutWaiting(nullptr, "Unable to open the microphone", "Audio Wizard", MB_ICONEXCLAMATION,
                                        follow("at once"));
        EXPECT_EQ(followed, (std::vector<std::string>{"answered", "closed", "at once"}));
    });
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_EQ(driver.ExitCode(), std::optional<int>(0));
    EXPECT_EQ(driver.RealPromptsSeen().size(), 1u);
    EXPECT_EQ(followed.size(), 3u);  // each once
}

// A box is as wide as its longest line and its title need: nothing is cut off or shortened,
// whether the text is a table of the identification report, one long line, or short beside a
// long title.
TEST_F(RealPromptTest, EveryLineAndTheTitleOfABoxAreShownWhole) {
    struct Case {
        const char* text;
        const char* title;
    };
    const Case cases[] = {
        {"Connected to KV210\r\nUnit ID\t               \t\t: 0x00012345"
         "\r\nProduct Type       \t\t: 515\r\nAlgorithm             \t\t: Acoustic Echo Canceller"
         "\r\nHex File \t\t\t: Orvl_STRAEC2_5507_1CH_16Khz     "
         "\r\nAudio Device Name            \t: Orvl KV210",
         "Device Identification"},
        {"You should remove protection jumper J5 for reading the hardware configuration.   ", "Reading Configuration"},
        {"Can't connect to the device.   ", "OrvanelSDK Programming"},
        {"x", "Michrophone Noise Reduction Properties"},
    };
    std::filesystem::create_directories(KV_SCREENSHOT_DIR);
    int shot = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        driver.AnswerNextRealBox(IDOK, std::string(KV_SCREENSHOT_DIR) + "/box-whole-" + std::to_string(++shot) + ".png");
        MessageBox(nullptr, c.text, c.title, MB_ICONINFORMATION);
        ASSERT_FALSE(driver.RealPromptsSeen().empty());
        const auto& seen = driver.RealPromptsSeen().back();
        EXPECT_GT(seen.textNeed, 0);
        EXPECT_LE(seen.textNeed, seen.textWidth);
        EXPECT_GT(seen.titleNeed, 0);
        EXPECT_LE(seen.titleNeed, seen.width);
    }
}

// The program ending (a signal, another instance's code) while a box waits for its answer: the
// box goes as if cancelled, so that the program can end.
TEST_F(RealPromptTest, AProgramExitClosesTheBoxThatIsUp) {
    CDemoDlg dlg;
    int answer = 0;
    driver.OnNextModal([&](CDialog& d) {
        PostToUiThread([] { ExitProgram(0); });
        answer = d.MessageBox("An KV520 is conneted.   \nLoad it?  ", "Orvanel SDK", MB_YESNO | MB_ICONQUESTION);
    });
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_EQ(answer, IDNO);
    EXPECT_EQ(driver.ExitCode(), std::optional<int>(0));
}

TEST_F(RealPromptTest, FileChooserGetsFiltersSuffixAndNoOverwriteQuestion) {
    const std::string dir = ::testing::TempDir();
    driver.AnswerNextRealFileDialog(dir + "take");
    CFileDialog save(FALSE, ".wav", "Record_1.wav", 0, "wav files (*.wav)|*.wav|All Files (*.*)|*.*||");
    ASSERT_EQ(save.DoModal(), IDOK);
    EXPECT_EQ(save.GetFileName(), "take.wav");
    driver.AnswerNextRealFileDialog("");
    CFileDialog open(TRUE, ".psf", "", 0, "Orvanel SDK Setup files (*.psf)|*.psf|All Files (*.*)|*.*||");
    EXPECT_EQ(open.DoModal(), IDCANCEL);
    const auto& seen = driver.RealPromptsSeen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].save);
    EXPECT_FALSE(seen[0].confirmOverwrite);
    EXPECT_EQ(seen[0].defaultSuffix, "wav");
    EXPECT_EQ(seen[0].proposedName, "Record_1.wav");
    EXPECT_EQ(seen[0].nameFilters, (std::vector<std::string>{"wav files (*.wav)", "All Files (*.*)"}));
    EXPECT_FALSE(seen[1].save);
    EXPECT_EQ(seen[1].nameFilters.front(), "Orvanel SDK Setup files (*.psf)");
}

// Without a compositor the window a box or file dialog lay over keeps the prompt's picture until
// that window is drawn again, and the work the caller goes on to (a setup going to the unit, for
// seconds) leaves the program no moment to draw it: it is drawn before the prompt returns. Nothing
// else is taken meanwhile: a message posted and a click made as the prompt closed wait for the
// caller's work to be over.
TEST_F(RealPromptTest, TheWindowUnderAClosedPromptIsDrawnBeforeTheCallerGoesOn) {
    const std::filesystem::path setup = std::filesystem::path(::testing::TempDir()) / "kv-closed-prompt.psf";
    std::ofstream(setup) << "setup";
    const auto logged = [](const CDemoDlg& dlg, const std::string& entry) {
        return std::find(dlg.log.begin(), dlg.log.end(), entry) != dlg.log.end();
    };
    for (const ClosingPrompt& p : ClosingPrompts(driver, setup)) {
        SCOPED_TRACE(p.what);
        CDemoDlg dlg;
        driver.OnNextModal([&](CDialog& d) {
            driver.ProcessEvents();  // the dialog is drawn and nothing waits
            int paintsAtAnswer = -1;
            p.show(d, [&] {
                paintsAtAnswer = driver.WindowPaintCount(d);
                d.PostMessage(WM_DEMO_PING, 4, 4);
                driver.PostClick(d, 1006);
            });
            EXPECT_GT(driver.WindowPaintCount(d), paintsAtAnswer);
            EXPECT_FALSE(logged(dlg, "ping 4 4"));
            EXPECT_FALSE(logged(dlg, "apply"));
            driver.ProcessEvents();
            EXPECT_TRUE(logged(dlg, "ping 4 4"));
            EXPECT_TRUE(logged(dlg, "apply"));
            d.EndDialog(0);
        });
        EXPECT_EQ(dlg.DoModal(), 0);
    }
    std::filesystem::remove(setup);
}

// Every file dialog of the tool (setups and recordings, to open and to save) opens wide enough
// for its detail view to show each entry's name, size, type and date whole, here on a folder of
// the tool's own files (recordings in KiB and MiB, a date with two digits wherever it can have
// them) and of a recording its user gave a name longer than any the tool proposes.
TEST_F(RealPromptTest, FileChoosersShowEveryColumnWhole) {
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "kv-file-columns";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto when = std::filesystem::file_time_type::clock::now() +
                      (std::chrono::system_clock::from_time_t(LocalTime(2024, 12, 13, 10, 9, 47)) - std::chrono::system_clock::now());
    const struct {
        const char* name;
        std::size_t bytes;
    } files[] = {{"Record_Dec 13 2024 10-09-47.wav", 473600},
                 {"LastRecorded.wav", 1280044},
                 {"The meeting room with the window open and the fan on, second take.wav", 64044},
                 {"LastSetup.psf", 1070}};
    for (const auto& f : files) {
        std::ofstream(folder / f.name, std::ios::binary) << std::string(f.bytes, '\0');
        std::filesystem::last_write_time(folder / f.name, when);
    }
    const struct {
        const char* what;
        BOOL open;
        const char* ext;
        const char* name;
        const char* filter;
    } dialogs[] = {
        {"Load Setup", TRUE, ".psf", "LastSetup.psf", "Orvanel SDK Setup files (*.psf)|*.psf|All Files (*.*)|*.*||"},
        {"Save Setup as", FALSE, ".psf", "LastSetup.psf", "KV210 Setup files (*.psf)|*.psf|All Files (*.*)|*.*||"},
        {"a file to play", TRUE, ".wav", "LastRecorded.wav", "wav files (*.wav)|*.wav|All Files (*.*)|*.*||"},
        {"the copy of a recording", FALSE, ".wav", "Record_Dec 13 2024 10-09-47.wav",
         "wav files (*.wav)|*.wav|All Files (*.*)|*.*||"},
    };
    std::filesystem::create_directories(KV_SCREENSHOT_DIR);
    int shot = 0;
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.what);
        driver.AnswerNextRealFileDialog("", std::string(KV_SCREENSHOT_DIR) + "/file-dialog-" + std::to_string(++shot) + ".png");
        CFileDialog dlg(d.open, d.ext, (folder / d.name).string(), 0, d.filter);
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        ASSERT_FALSE(driver.RealPromptsSeen().empty());
        const kv::testing::RealPromptSeen& seen = driver.RealPromptsSeen().back();
        EXPECT_EQ(seen.directory, folder.string());
        ASSERT_EQ(seen.columns.size(), 4u);
        for (const kv::testing::FileColumnSeen& c : seen.columns) {
            EXPECT_GE(c.left, 0) << c.header;
            EXPECT_GE(c.width, c.need) << c.header;
            EXPECT_LE(c.left + c.need, seen.viewWidth) << c.header << " needs " << c.need << " from " << c.left
                                                       << " in a view " << seen.viewWidth << " wide";
        }
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace kv::test
