#pragma once
// What the tool does with a signal the user sends it from a terminal; called on the signal thread.
// Ctrl+C and kill end the tool in order on the user-interface thread; the program is ending from
// the moment the signal arrives (ProgramEnding). SIGUSR1 pulls the simulated
// unit's cable, or puts it back: at the unit's next exchange, as a real cable does, or at the
// user-interface thread's next pump if that comes first (without a simulated unit it does nothing).

#include "platform/system/ProcessSignals.h"

namespace kv {

class SimulatedRun;

void HandOverSignal(ProcessSignal signal, SimulatedRun* run);

}  // namespace kv
