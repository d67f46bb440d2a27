#pragma once
// The dialog layer's lifetime: the Qt application object and every service the layer puts in
// place (posting, pumping, hand-over to the UI thread, the prompt service, mouse-move
// pre-translation). One per program, created first thing in main on the UI thread.

#include <memory>
#include <optional>

namespace kv {

class UiSession {
public:
    struct Options {
        bool realPrompts = true;  // false: leave the prompt service to the caller (tests)
    };
    UiSession(int& argc, char** argv);
    UiSession(int& argc, char** argv, Options options);
    ~UiSession();
    UiSession(const UiSession&) = delete;
    UiSession& operator=(const UiSession&) = delete;

    // The code main returns: the one ExitProgram asked for, else `normal`.
    int ExitCode(int normal) const;

    static bool Exists();
    static bool IsUiThread();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kv
