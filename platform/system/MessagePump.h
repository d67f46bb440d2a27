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

// Worker threads touch no window: what must happen on the UI thread (a message box a worker asks
// for, say) is handed over here and the worker goes on. The dialog layer installs the invoker;
// without one the task runs at once on the calling thread.
using UiTask = std::function<void()>;
using UiThreadInvoker = std::function<void(UiTask)>;

void SetUiThreadInvoker(UiThreadInvoker invoker);
void PostToUiThread(UiTask task);

}  // namespace kv
