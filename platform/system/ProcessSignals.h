#pragma once
// The signals a user sends the tool from a terminal (Ctrl+C, kill, kill -USR1), taken out of the
// asynchronous world: they are blocked for every thread of the process and read by a thread of
// this object's own, which hands each one to ordinary code. Make the object first thing in main,
// before any thread exists, so that every thread started later keeps them blocked too.

#include <functional>
#include <memory>

namespace kv {

enum class ProcessSignal { Interrupt, Terminate, User1 };

class ProcessSignals {
public:
    // Blocks SIGINT, SIGTERM and SIGUSR1 in the calling thread; nothing is handed on yet.
    ProcessSignals();
    // Stops handing on and gives the calling thread its old signal mask back (signals that came
    // meanwhile are dropped).
    ~ProcessSignals();
    ProcessSignals(const ProcessSignals&) = delete;
    ProcessSignals& operator=(const ProcessSignals&) = delete;

    // From now on every signal, also one that came before, goes to `handler`, called on the
    // object's thread. False when the signals cannot be read (they then stay blocked).
    bool Start(std::function<void(ProcessSignal)> handler);
    // Hands nothing on any more; the thread has ended when it returns.
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace kv
