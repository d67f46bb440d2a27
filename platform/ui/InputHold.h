#pragma once
// A long operation on the user-interface thread (a setup going to the unit, the evaluation of a
// measurement) that lets the window's events through while it works, so that the window repaints
// and its timers tick, holds the window it works for: while the hold lives, no user input reaches
// that window (its controls, its menu bar and the menus that drop from it, its keys, the text of
// an input method, its close box, the pointer dragged with a button held), and input that queued
// up while the thread was busy is dropped when the hold ends, so that nothing the user did
// meanwhile runs afterwards on the controls the operation gives back. A press the user began
// before the hold ends when it starts, without effect: the control lets go without a click and
// without telling the dialog, and the rest of that drag reaches no control.
// Messages posted to the program's windows (device changes, the engine's reports) wait while any
// hold lives, for every window and not only the held one, and are handled in the order they were
// posted once the last hold has ended.

#include "platform/ui/UiTypes.h"

namespace kv {

class CWnd;
class MessagePoster;

class InputHold {
public:
    explicit InputHold(CWnd& window);
    ~InputHold();
    InputHold(const InputHold&) = delete;
    InputHold& operator=(const InputHold&) = delete;

    // Whether a hold is in force anywhere in the program.
    static bool Active();

private:
    HWND m_window;
    MessagePoster* m_poster;
};

}  // namespace kv
