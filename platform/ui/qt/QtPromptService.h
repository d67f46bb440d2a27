#pragma once
// The prompt service of the program: Qt message boxes and file choosers, modal over their owner.

#include "platform/system/PromptService.h"

namespace kv::ui {

class QtPromptService final : public PromptService {
public:
    QtPromptService() = default;
    // Takes the boxes nobody waited for that are still up with it.
    ~QtPromptService() override;
    QtPromptService(const QtPromptService&) = delete;
    QtPromptService& operator=(const QtPromptService&) = delete;

    int MessageBox(HWND owner, const std::string& text, const std::string& title, unsigned style) override;
    bool FileDialog(HWND owner, const FileDialogRequest& request, std::string& path) override;
    // Modal over the program's windows like any box, but without a loop of its own.
    void ShowBoxWithoutWaiting(HWND owner, const std::string& text, const std::string& title, unsigned style,
                               std::function<void()> afterAnswer = {}) override;
};

// Closes every box and file dialog that is open (as cancelled): the program is ending, and their
// loops would hold it.
void CloseOpenPrompts();

}  // namespace kv::ui
