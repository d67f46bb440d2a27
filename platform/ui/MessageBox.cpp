#include "platform/ui/MessageBox.h"

#include "platform/system/MessagePump.h"
#include "platform/ui/UiSession.h"

namespace kv {

int MessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) {
    if (!UiSession::IsUiThread()) {
        // A worker never waits for the user: the box goes to the UI thread, owned by nobody.
        PostToUiThread([text, caption, type]() { Prompts().MessageBox(nullptr, text, caption, type); });
        return IDOK;
    }
    return Prompts().MessageBox(owner, text, caption, type);
}

}  // namespace kv
