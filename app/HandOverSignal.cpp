#include "app/HandOverSignal.h"

#include "app/CKV210ControlApp.h"
#include "app/SimulatedRun.h"
#include "platform/system/MessagePump.h"

namespace kv {

void HandOverSignal(ProcessSignal signal, SimulatedRun* run) {
    if (signal != ProcessSignal::User1) {
        PostToUiThread([] { TheApp().EndOnSignal(); });
        return;
    }
    if (run == nullptr) return;
    run->Session().RequestTogglePlug();
    PostToUiThread([run] { run->Session().CarryOutPlugRequests(); });
}

}  // namespace kv
