#include "platform/ui/ModalRuntime.h"

#include <algorithm>

#include "platform/system/ProgramEnding.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/ProcessExit.h"

namespace kv {

ModalRuntime& ModalRuntime::Instance() {
    static ModalRuntime runtime;
    return runtime;
}

void ModalRuntime::Pop(CDialog* dialog) {
    auto it = std::find(running_.begin(), running_.end(), dialog);
    if (it != running_.end()) running_.erase(it);
}

void ModalRuntime::RequestExit(int code) {
    if (!exitCode_) exitCode_ = code;
    // From now on a box the code goes on to answers at once, and the device link waits for no
    // unit that does not answer, instead of holding the program.
    SetProgramEnding(true);
    // Innermost first, so each loop unwinds into the next.
    for (auto it = running_.rbegin(); it != running_.rend(); ++it) (*it)->EndDialog(-1);
    if (exitObserver_) exitObserver_();
}

void ModalRuntime::Reset() {
    exitCode_.reset();
    SetProgramEnding(false);
}

void ExitProgram(int code) { ModalRuntime::Instance().RequestExit(code); }

std::optional<int> ExitProgramCode() { return ModalRuntime::Instance().ExitCode(); }

}  // namespace kv
