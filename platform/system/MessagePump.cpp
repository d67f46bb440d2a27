#include "platform/system/MessagePump.h"

#include <utility>

namespace kv {

namespace {
PumpHook& Hook() {
    static PumpHook hook;
    return hook;
}
}  // namespace

void SetPumpHook(PumpHook hook) { Hook() = std::move(hook); }

void PumpPendingMessages() {
    if (Hook()) Hook()();
}

}  // namespace kv
