/*
 * Stands in as the prompt service for its lifetime. Each box or file dialog is recorded in shown_
 * along with how many non-waiting boxes were still up. It is then answered from the front of
 * answers_, and a missing or wrong-kind answer fails the test. Boxes shown without waiting finish
 * later in a task posted to the UI thread. Through a weak_ptr to boxesUp_, that task can tell that
 * the service is gone.
 */
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/system/MessagePump.h"

namespace kv::test {

// The current service is captured before this one installs itself, so the destructor can put it
// back.
ScriptedPrompts::ScriptedPrompts() : previous_(&Prompts()) { SetPromptService(this); }

ScriptedPrompts::~ScriptedPrompts() {
    SetPromptService(previous_);
    EXPECT_TRUE(answers_.empty()) << answers_.size() << " queued answer(s) were never used";
}

void ScriptedPrompts::QueueButton(int button) { answers_.push_back({false, button, false, {}, {}}); }

void ScriptedPrompts::QueueButton(int button, std::function<void()> whenShown) {
    answers_.push_back({false, button, false, {}, std::move(whenShown)});
}

void ScriptedPrompts::QueuePath(const std::string& path) {
    answers_.push_back({true, 0, false, path, {}});
}

void ScriptedPrompts::QueuePath(const std::string& path, std::function<void()> whenShown) {
    answers_.push_back({true, 0, false, path, std::move(whenShown)});
}

void ScriptedPrompts::QueueCancel() { answers_.push_back({true, 0, true, {}, {}}); }

std::optional<ScriptedPrompts::Answer> ScriptedPrompts::TakeBoxAnswer(HWND owner, const std::string& text,
                                                                       const std::string& title, unsigned style) {
    // The box is recorded before the answer is checked, so an unexpected box still shows in
    // Shown().
    shown_.push_back({false, text, title, style, {}, owner, *boxesUp_});
    if (answers_.empty() || answers_.front().forFile) {
        ADD_FAILURE() << "unexpected message box \"" << title << "\": " << text;
        return std::nullopt;
    }
    Answer answer = std::move(answers_.front());
    answers_.pop_front();
    return answer;
}

int ScriptedPrompts::MessageBox(HWND owner, const std::string& text, const std::string& title,
                                unsigned style) {
    const std::optional<Answer> answer = TakeBoxAnswer(owner, text, title, style);
    // With no usable answer the box reports IDCANCEL.
    if (!answer) return IDCANCEL;
    if (answer->whenShown) answer->whenShown();
    return answer->button;
}

void ScriptedPrompts::ShowBoxWithoutWaiting(HWND owner, const std::string& text, const std::string& title,
                                            unsigned style, std::function<void()> afterAnswer) {
    std::optional<Answer> answer = TakeBoxAnswer(owner, text, title, style);
    // The queued whenShown is moved out to run later from the UI loop, not now; with no answer it
    // stays empty.
    std::function<void()> read = answer ? std::move(answer->whenShown) : nullptr;
    // Counted before posting, so a prompt shown before the task runs sees this box as up.
    ++*boxesUp_;
    PostToUiThread([up = std::weak_ptr<int>(boxesUp_), read = std::move(read), afterAnswer = std::move(afterAnswer)] {
        // Expired when the service was destroyed before the task ran; the box then simply
        // vanishes.
        if (up.expired()) return;
        if (read) {
            read();
        } else {
            // Without a whenShown, the program keeps running for kReadingTime, e.g. 500 ms pumped
            // in 1 ms steps, before the box is answered.
            const auto answered = std::chrono::steady_clock::now() + kReadingTime;
            while (std::chrono::steady_clock::now() < answered) {
                PumpPendingMessages();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        // Locked again because the reading step may itself have destroyed the service.
        const std::shared_ptr<int> boxes = up.lock();
        if (!boxes) return;
        --*boxes;
        if (afterAnswer) afterAnswer();
    });
}

bool ScriptedPrompts::FileDialog(HWND owner, const FileDialogRequest& request, std::string& path) {
    shown_.push_back({true, {}, request.title, request.flags, request, owner, *boxesUp_});
    if (answers_.empty() || !answers_.front().forFile) {
        ADD_FAILURE() << "unexpected file dialog, filter \"" << request.filter << "\"";
        return false;
    }
    Answer a = answers_.front();
    answers_.pop_front();
    if (a.whenShown) a.whenShown();
    // A cancelled dialog leaves `path` untouched and reports false.
    if (a.cancel) return false;
    path = a.path;
    return true;
}

}  // namespace kv::test
