#include "platform/system/PromptService.h"

#include <atomic>

namespace kv {

namespace {

// Used when nothing is installed (a command-line run, or before the dialog layer is up).
class DefaultPrompts final : public PromptService {
public:
    int MessageBox(HWND, const std::string&, const std::string&, unsigned style) override {
        return (style & 0x0F) == MB_YESNO ? IDNO : IDOK;
    }
    bool FileDialog(HWND, const FileDialogRequest&, std::string&) override { return false; }
};

DefaultPrompts g_default;
std::atomic<PromptService*> g_service{nullptr};

}  // namespace

void SetPromptService(PromptService* service) { g_service.store(service); }

PromptService& Prompts() {
    PromptService* s = g_service.load();
    return s != nullptr ? *s : g_default;
}

}  // namespace kv
