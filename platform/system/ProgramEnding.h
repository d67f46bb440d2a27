#pragma once
// Once the program is ending (a signal, a panel's Exit) nobody is left to answer a question or to
// wait for a unit: every box answers at once (PromptService), and the device link waits for no
// answer and no unit, so that code still on its way out cannot hold the program. Set by the
// dialog layer when the exit is asked for; false again only for tests, which run one program after
// another. Read from any thread.

namespace kv {

void SetProgramEnding(bool ending);
bool ProgramEnding();

}  // namespace kv
