/*
 * Keeps the installed poster in an atomic pointer so that any thread can post while the UI thread
 * swaps it. PostMessage returns false while none is installed.
 */
#include "platform/system/WindowMessages.h"

#include <atomic>

namespace kv {

namespace {
std::atomic<MessagePoster*> g_poster{nullptr};
}

void SetMessagePoster(MessagePoster* poster) { g_poster.store(poster); }

MessagePoster* GetMessagePoster() { return g_poster.load(); }

bool PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                 std::unique_ptr<MessagePayload> payload) {
    MessagePoster* poster = g_poster.load();
    if (poster == nullptr) return false;
    return poster->Post(window, message, wParam, lParam, std::move(payload));
}

}  // namespace kv
