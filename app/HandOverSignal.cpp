#include "app/HandOverSignal.h"

#include "app/CKV210ControlApp.h"
#include "app/SimulatedRun.h"
#include "platform/system/MessagePump.h"
#include "platform/system/ProgramEnding.h"

namespace kv {

void HandOverSignal(ProcessSignal signal, SimulatedRun* run) {
    if (signal != ProcessSignal::User1) {
        // The ending begins now, not when the user-interface thread next looks at its events:
        // work that holds that thread (a setup going to a unit that hangs) sees it at its next
        // exchange, and gives up on a unit that does not answer instead of asking it for minutes.
        SetProgramEnding(true);
        PostToUiThread([] { TheApp().EndOnSignal(); });
        return;
    }
    if (run == nullptr) return;
    run->Session().RequestTogglePlug();
    PostToUiThread([run] { run->Session().CarryOutPlugRequests(); });
}

}  // namespace kv
