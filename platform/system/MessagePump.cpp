/*
 * Keeps three process-wide hooks in function-local statics, so each one exists on first use
 * whatever the order of static start-up. Each call forwards to its hook when one is set; without
 * one, pumping and noting do nothing and a posted task runs at once.
 */
#include "platform/system/MessagePump.h"

#include <utility>

namespace kv {

namespace {
PumpHook& Hook() {
    static PumpHook hook;
    return hook;
}

ActivityHook& Activity() {
    static ActivityHook hook;
    return hook;
}

UiThreadInvoker& Invoker() {
    static UiThreadInvoker invoker;
    return invoker;
}

}  // namespace

void SetPumpHook(PumpHook hook) { Hook() = std::move(hook); }

void PumpPendingMessages() {
    if (Hook()) Hook()();
}

// std::exchange hands back the hook in force, so the caller can put it back afterwards.
ActivityHook SetActivityHook(ActivityHook hook) { return std::exchange(Activity(), std::move(hook)); }

void NoteActivity() {
    if (Activity()) Activity()();
}

void SetUiThreadInvoker(UiThreadInvoker invoker) { Invoker() = std::move(invoker); }

void PostToUiThread(UiTask task) {
    if (Invoker()) {
        Invoker()(std::move(task));
    } else {
        task();
    }
}

}  // namespace kv
