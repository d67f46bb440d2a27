/*
 * Prompts picks a service at each call: the ending one while the program ends, else the installed
 * one, else a built-in default. The pointer is atomic, so any thread may read it.
 */
#include "platform/system/PromptService.h"

#include <atomic>

#include "platform/system/ProgramEnding.h"

namespace kv {

namespace {

// Used when nothing is installed (a command-line run, or before the dialog layer is up).
class DefaultPrompts final : public PromptService {
public:
    int MessageBox(HWND, const std::string&, const std::string&, unsigned style) override {
        // The low four bits hold the button set. For example, MB_YESNO|MB_ICONQUESTION (0x24)
        // masks to 0x04 and answers IDNO.
        return (style & 0x0F) == MB_YESNO ? IDNO : IDOK;
    }
    bool FileDialog(HWND, const FileDialogRequest&, std::string&) override { return false; }
};

// Used while the program ends.
class EndingPrompts final : public PromptService {
public:
    int MessageBox(HWND, const std::string&, const std::string&, unsigned style) override { return CancelAnswer(style); }
    bool FileDialog(HWND, const FileDialogRequest&, std::string&) override { return false; }
};

DefaultPrompts g_default;
EndingPrompts g_ending;
std::atomic<PromptService*> g_service{nullptr};

}  // namespace

int CancelAnswer(unsigned style) {
    switch (style & 0x0F) {
        case MB_YESNO: return IDNO;
        case MB_OKCANCEL: return IDCANCEL;
        // Any other button set, MB_OK among them, answers IDOK.
        default: return IDOK;
    }
}

void SetPromptService(PromptService* service) { g_service.store(service); }

PromptService& Prompts() {
    // Checked before the installed service, so an ending program never reaches a real dialog.
    if (ProgramEnding()) return g_ending;
    PromptService* s = g_service.load();
    return s != nullptr ? *s : g_default;
}

}  // namespace kv
