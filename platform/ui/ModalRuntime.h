#pragma once
// Book-keeping of the modal loops: which dialogs are running, the hook tests use to operate a
// dialog once it is up, and the program exit that unwinds every loop.

#include <functional>
#include <optional>
#include <vector>

namespace kv {

class CDialog;

class ModalRuntime {
public:
    static ModalRuntime& Instance();

    // Called with every dialog once OnInitDialog has run and the window is shown, before its
    // loop starts. Tests install one; the product none.
    using Hook = std::function<void(CDialog&)>;
    void SetHook(Hook hook) { hook_ = std::move(hook); }
    void RunHook(CDialog& dialog) {
        if (hook_) hook_(dialog);
    }

    // Told of every DoModal as it starts, also of dialogs that end during OnInitDialog.
    void SetStartObserver(Hook observer) { startObserver_ = std::move(observer); }
    void NotifyStart(CDialog& dialog) {
        if (startObserver_) startObserver_(dialog);
    }

    void Push(CDialog* dialog) { running_.push_back(dialog); }
    void Pop(CDialog* dialog);
    const std::vector<CDialog*>& Running() const { return running_; }

    // Program exit: remembers the code and ends every running modal loop; DoModal then returns
    // -1 at once, and the program is ending (ProgramEnding: every box answers at once, the device
    // link waits for no unit that does not answer), until Reset (tests) or the program has left
    // main (product).
    void RequestExit(int code);
    // Told of every exit request once the loops were asked to end: what closes the boxes and
    // file dialogs that have loops of their own.
    void SetExitObserver(std::function<void()> observer) { exitObserver_ = std::move(observer); }
    bool Exiting() const { return exitCode_.has_value(); }
    std::optional<int> ExitCode() const { return exitCode_; }
    void Reset();

private:
    ModalRuntime() = default;
    Hook hook_;
    Hook startObserver_;
    std::function<void()> exitObserver_;
    std::vector<CDialog*> running_;
    std::optional<int> exitCode_;
};

}  // namespace kv
