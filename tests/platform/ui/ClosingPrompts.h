#pragma once
// The prompts a caller may go straight on from to work that holds the thread: Load Setup's file
// dialog, and a box. Each is shown over `d` by the real prompt service and answered (the file
// dialog with `setup`, the box with OK) once `answering` has run, while the prompt is up. The
// file dialog is answered twice: as a script picks the file, and as a user types its name, with
// the list of names that complete it still up under the name field when Return takes it.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

#include "platform/ui/CDialog.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/testing/DialogDriver.h"

namespace kv::test {

struct ClosingPrompt {
    const char* what;
    std::function<void(CDialog& d, std::function<void()> answering)> show;
};

inline std::vector<ClosingPrompt> ClosingPrompts(kv::testing::DialogDriver& driver, const std::filesystem::path& setup) {
    return {
        {"file dialog",
         [&driver, setup](CDialog& d, std::function<void()> answering) {
             driver.AnswerNextRealFileDialog(setup.string(), "", std::move(answering));
             CFileDialog open(TRUE, ".psf", "", 0, "Orvanel SDK Setup files (*.psf)|*.psf||", &d);
             EXPECT_EQ(open.DoModal(), IDOK);
         }},
        {"completion list",
         [&driver, setup](CDialog& d, std::function<void()> answering) {
             driver.TypeIntoNextRealFileDialog(setup.stem().string(), std::move(answering));
             CFileDialog open(TRUE, ".psf", setup.string(), 0, "Orvanel SDK Setup files (*.psf)|*.psf||", &d);
             EXPECT_EQ(open.DoModal(), IDOK);
             EXPECT_EQ(open.GetPathName(), setup.string());
         }},
        {"box",
         [&driver](CDialog& d, std::function<void()> answering) {
             driver.AnswerNextRealBox(IDOK, "", std::move(answering));
             EXPECT_EQ(d.MessageBox("Can't load setup x", "Mixer-AEC Load Save", MB_ICONEXCLAMATION), IDOK);
         }},
    };
}

}  // namespace kv::test
