#pragma once
// Message boxes and file dialogs, behind one service: the product shows Qt dialogs, tests queue
// the answers and read back every box that was shown. Code that asks the user something includes
// only this header, so the device link and the audio engine stay free of Qt.

#include <functional>
#include <string>

#include "platform/system/WindowMessages.h"

namespace kv {

// Styles and results keep the numbers the callers compare against.
constexpr unsigned MB_OK = 0x00;
constexpr unsigned MB_OKCANCEL = 0x01;
constexpr unsigned MB_YESNO = 0x04;
constexpr unsigned MB_ICONHAND = 0x10;
constexpr unsigned MB_ICONERROR = MB_ICONHAND;
constexpr unsigned MB_ICONSTOP = MB_ICONHAND;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONEXCLAMATION = 0x30;
constexpr unsigned MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr unsigned MB_ICONASTERISK = 0x40;
constexpr unsigned MB_ICONINFORMATION = MB_ICONASTERISK;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// One file dialog as the caller describes it. On success `path` holds the chosen file.
struct FileDialogRequest {
    bool open = true;            // open (true) or save-as (false)
    std::string defaultExt;      // added when the user types no extension
    std::string initialName;     // proposed file name or path
    unsigned flags = 0;          // 0: no overwrite question
    std::string filter;          // "desc|pattern|desc|pattern||"
    std::string title;
};

class PromptService {
public:
    virtual ~PromptService() = default;
    // Shows a modal box and returns the button pressed (IDOK, IDCANCEL, IDYES, IDNO).
    // `owner` may be nullptr.
    virtual int MessageBox(HWND owner, const std::string& text, const std::string& title,
                           unsigned style) = 0;
    // Runs a file dialog; false when the user cancelled.
    virtual bool FileDialog(HWND owner, const FileDialogRequest& request, std::string& path) = 0;
    // A box whose answer nobody waits for (what a worker thread reports): shown, and the caller
    // goes on at once while the box stays up until the user answers it, as a box of the worker's
    // own would, so that whatever the user-interface thread was in the middle of (a device
    // change being handled, say) is not held up by it. What the worker would have done after its
    // box (tell its window that its run ended, say) is `afterAnswer`: it runs on the UI thread
    // once the box has gone, answered or closed as cancelled because the program ends, so that
    // nothing it leads to comes up over the box. UI thread only. A service without such boxes
    // shows it as MessageBox does and runs `afterAnswer` after it.
    virtual void ShowBoxWithoutWaiting(HWND owner, const std::string& text, const std::string& title,
                                       unsigned style, std::function<void()> afterAnswer = {}) {
        MessageBox(owner, text, title, style);
        if (afterAnswer) afterAnswer();
    }
};

// What a box answers when it is closed without a button: its Cancel, No for a Yes/No box, else
// its only button.
int CancelAnswer(unsigned style);

// The service in force (not owned). Without one installed, a box answers IDOK (IDNO for
// MB_YESNO) and a file dialog is cancelled. Once the program is ending (ProgramEnding) nobody is
// left to answer: whatever service is in force, every box returns CancelAnswer at once and every
// file dialog is cancelled, so that code that goes on to another box (a failure met while a long
// operation was being stopped) cannot hold the program.
void SetPromptService(PromptService* service);
PromptService& Prompts();

}  // namespace kv
