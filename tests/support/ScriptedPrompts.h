#pragma once
// A prompt service for tests: answers are queued in advance, every box and file dialog shown is
// recorded, and a box nobody queued an answer for fails the running test.

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/system/PromptService.h"

namespace kv::test {

struct ShownPrompt {
    bool isFileDialog = false;
    std::string text;   // message text (boxes)
    std::string title;
    unsigned style = 0;
    FileDialogRequest request;  // file dialogs
    HWND owner = nullptr;       // the window the box or dialog belongs to (nullptr: none)
    int boxesUp = 0;            // boxes nobody waits for that were still up when this came
};

class ScriptedPrompts final : public PromptService {
public:
    // Installs itself for its lifetime and restores the previous service afterwards.
    ScriptedPrompts();
    ~ScriptedPrompts() override;
    ScriptedPrompts(const ScriptedPrompts&) = delete;
    ScriptedPrompts& operator=(const ScriptedPrompts&) = delete;

    void QueueButton(int button);              // next message box answers this
    // The same, and `whenShown` runs while the box is up: what the user does before answering.
    void QueueButton(int button, std::function<void()> whenShown);
    void QueuePath(const std::string& path);   // next file dialog chooses this
    // The same, and `whenShown` runs while the dialog is up.
    void QueuePath(const std::string& path, std::function<void()> whenShown);
    void QueueCancel();                        // next file dialog is cancelled

    const std::vector<ShownPrompt>& Shown() const { return shown_; }
    void ClearShown() { shown_.clear(); }

    int MessageBox(HWND owner, const std::string& text, const std::string& title,
                   unsigned style) override;
    // Takes the next queued answer as MessageBox does, but the box stays up while the program
    // goes on: later, from the program's loop, the user reads it (its `whenShown`, or
    // kReadingTime of the program going on) and answers it, and `afterAnswer` runs then. A box
    // still up when the service goes is gone with it, and nothing follows it.
    void ShowBoxWithoutWaiting(HWND owner, const std::string& text, const std::string& title,
                               unsigned style, std::function<void()> afterAnswer = {}) override;
    static constexpr std::chrono::milliseconds kReadingTime{500};
    bool FileDialog(HWND owner, const FileDialogRequest& request, std::string& path) override;

private:
    struct Answer {
        bool forFile;
        int button;
        bool cancel;
        std::string path;
        std::function<void()> whenShown;
    };
    // Records a box and takes its answer; none (and the test failed) when no box answer is next.
    std::optional<Answer> TakeBoxAnswer(HWND owner, const std::string& text, const std::string& title,
                                        unsigned style);

    std::deque<Answer> answers_;
    std::vector<ShownPrompt> shown_;
    // How many boxes nobody waits for are up; their answers, posted for later, count it down
    // only while this service lives.
    std::shared_ptr<int> boxesUp_ = std::make_shared<int>(0);
    PromptService* previous_;
};

}  // namespace kv::test
