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

// Long device work notes that it goes on (at every exchange with the unit, between a reset's
// polls), so that whoever shows the user that the tool is busy can move its indication. Without
// a hook, noting does nothing. UI thread only. SetActivityHook returns the hook it replaces.
using ActivityHook = std::function<void()>;

ActivityHook SetActivityHook(ActivityHook hook);
void NoteActivity();

// Worker threads touch no window: what must happen on the UI thread (a message box a worker asks
// for, say) is handed over here and the worker goes on. The dialog layer installs the invoker;
// without one the task runs at once on the calling thread.
using UiTask = std::function<void()>;
using UiThreadInvoker = std::function<void(UiTask)>;

void SetUiThreadInvoker(UiThreadInvoker invoker);
void PostToUiThread(UiTask task);

}  // namespace kv
