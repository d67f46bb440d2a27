#pragma once
// Once the program is ending (a signal, a panel's Exit) nobody is left to answer a question or to
// wait for a unit that does not answer: every box answers at once (PromptService), the device link
// does not ask such a unit again nor anything after it, and resets and programming do not wait for
// the unit to come back, so that code still on its way out cannot hold the program. A unit that
// answers is still answered: a programming run under way finishes rather than leave its flash
// half-written. Set by the dialog layer when the exit is asked for; false again only for tests,
// which run one program after another. Read from any thread.

namespace kv {

void SetProgramEnding(bool ending);
bool ProgramEnding();

}  // namespace kv
