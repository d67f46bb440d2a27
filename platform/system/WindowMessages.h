#pragma once
// Window messages as the system's code speaks of them: a target window, a message number and two
// parameters, posted from any thread and handled on the UI thread. The dialog layer delivers them;
// code that only posts (worker threads, the device link) needs nothing but this header.

#include <cstdint>
#include <memory>

namespace kv {

using UINT = std::uint32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

// An opaque window handle. The dialog layer hands out handles that are never reused, so a message
// posted to a window that has gone is simply dropped.
struct HWND__;
using HWND = HWND__*;

constexpr UINT WM_USER = 0x0400;
constexpr UINT WM_APP = 0x8000;

// Private messages of this tool; the numbers are fixed because other programs and the handlers
// rely on them.
constexpr UINT WM_DEVICE_EVENT = 900;
constexpr UINT WM_AUDIO_FINISHED = WM_APP + 1;
constexpr UINT WM_AUDIO_UPDATE = WM_APP + 2;
constexpr UINT WM_AUDIO_PLAYED = WM_APP + 3;

// Data that travels with a posted message and belongs to the receiver once delivered (for example
// a copy of recorded samples). Derive from it; the receiver downcasts.
struct MessagePayload {
    virtual ~MessagePayload() = default;
};

// Delivers posted messages. The dialog layer installs the real one; tests install a capture sink.
class MessagePoster {
public:
    virtual ~MessagePoster() = default;
    // Queues the message for the window's thread; false when the window does not exist.
    virtual bool Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                      std::unique_ptr<MessagePayload> payload) = 0;
    // While long work on the UI thread holds a window and lets events through, the messages
    // posted to every window wait: a device change or a run's report is handled after the work,
    // not inside it. Holds nest; once the last is released, what waited is handled in the order
    // it was posted, before anything posted later. UI thread only. A poster that delivers
    // nothing itself (a capture sink) has nothing to hold.
    virtual void HoldMessages() {}
    virtual void ReleaseMessages() {}
};

// Installs the poster used by PostMessage (nullptr: posting fails). Not owned.
void SetMessagePoster(MessagePoster* poster);
MessagePoster* GetMessagePoster();

// Thread-safe. Order is kept per target window. False when nothing could take the message.
bool PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                 std::unique_ptr<MessagePayload> payload = nullptr);

}  // namespace kv
