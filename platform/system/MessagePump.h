#pragma once
// Long device operations (reset, programming, measurements) let the window stay responsive by
// running the UI thread's pending events between their steps. The dialog layer installs the hook
// that does this; without one, pumping does nothing.

#include <functional>

namespace kv {

// Runs the events that are waiting, once, and returns. Called on the UI thread only.
using PumpHook = std::function<void()>;

void SetPumpHook(PumpHook hook);
void PumpPendingMessages();

}  // namespace kv
