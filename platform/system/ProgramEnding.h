#pragma once
// Once the program is ending (a signal, a panel's Exit) nobody is left to answer a question or to
// wait for a unit that does not answer: every box answers at once (PromptService), resets and
// programming do not wait for the unit to come back, and once an exchange with a unit has failed
// (no answer to it nor to its resend, or a write that did not go out) the program sends nothing
// to any unit any more, so that code still on its way out cannot hold the program. An exchange
// itself is never cut short: a unit that answers, late or not, is still answered, so a
// programming run under way finishes rather than leave its flash half-written. Set by the dialog
// layer when the exit is asked for, and by the hand-over of a signal as soon as it arrives; false
// again only for tests, which run one program after another. Read from any thread.

namespace kv {

// Ending false also forgets that the units were given up on.
void SetProgramEnding(bool ending);
bool ProgramEnding();

// An exchange with a unit has failed: while the program is ending, no link of the program sends
// anything more, whichever link object it is. Does nothing while the program is not ending.
void GiveUpOnUnits();
bool UnitsGivenUp();

}  // namespace kv
