#pragma once
// Ending the program from inside a dialog (a panel's Cancel, a wizard's Exit). The exit is
// orderly: every modal loop unwinds, the outermost DoModal returns, and main returns the code
// (see UiSession::ExitCode). Code after the call in the same handler still runs, so handlers
// put it last.

#include <optional>

namespace kv {

void ExitProgram(int code);
std::optional<int> ExitProgramCode();

}  // namespace kv
