/*
 * Blocks three signals in the constructing thread. Start then opens a signalfd for those signals
 * and an eventfd for stopping, and runs a thread that polls both. Each signal read is mapped to a
 * ProcessSignal and passed to the handler on that thread, while a write to the eventfd ends the
 * loop. The destructor stops the thread, drains what arrived since, and restores the saved mask in
 * the thread that destroys the object.
 */
#include "platform/system/ProcessSignals.h"

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "platform/hid/UniqueFd.h"

namespace kv {

namespace {

sigset_t HandledSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGUSR1);
    return set;
}

}  // namespace

struct ProcessSignals::Impl {
    void Run();

    std::function<void(ProcessSignal)> handler;
    UniqueFd signals;
    UniqueFd stop;
    std::thread thread;
    // False when pthread_sigmask failed. Start then refuses, and the destructor leaves the mask
    // alone.
    bool blocked = false;
    sigset_t previousMask{};
};

ProcessSignals::ProcessSignals() : m_impl(std::make_unique<Impl>()) {
    const sigset_t set = HandledSignals();
    m_impl->blocked = ::pthread_sigmask(SIG_BLOCK, &set, &m_impl->previousMask) == 0;
}

ProcessSignals::~ProcessSignals() {
    Stop();
    if (!m_impl->blocked) return;
    // What came after the thread stopped is dropped: unblocking it would end the process now.
    const sigset_t set = HandledSignals();
    UniqueFd drain(::signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC));
    signalfd_siginfo info{};
    while (drain.Valid() && ::read(drain.Get(), &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
    }
    ::pthread_sigmask(SIG_SETMASK, &m_impl->previousMask, nullptr);
}

bool ProcessSignals::Start(std::function<void(ProcessSignal)> handler) {
    Impl& d = *m_impl;
    // A second Start while the thread runs is refused. A signal already pending from before is
    // read through the new signalfd at once.
    if (!d.blocked || d.thread.joinable()) return false;
    const sigset_t set = HandledSignals();
    d.signals = UniqueFd(::signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC));
    d.stop = UniqueFd(::eventfd(0, EFD_CLOEXEC));
    if (!d.signals.Valid() || !d.stop.Valid()) return false;
    d.handler = std::move(handler);
    // The lambda holds a reference into the Impl that m_impl owns. The destructor's Stop joins the
    // thread before that Impl can go.
    d.thread = std::thread([&d] { d.Run(); });
    return true;
}

void ProcessSignals::Stop() {
    Impl& d = *m_impl;
    if (!d.thread.joinable()) return;
    // An eventfd takes an 8-byte counter, and any nonzero write wakes the poll.
    const std::uint64_t one = 1;
    (void)::write(d.stop.Get(), &one, sizeof one);
    d.thread.join();
}

void ProcessSignals::Impl::Run() {
    pollfd fds[2] = {{signals.Get(), POLLIN, 0}, {stop.Get(), POLLIN, 0}};
    for (;;) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        // Stop wins over signals that arrive with it; those are left for the destructor to drain.
        if (fds[1].revents != 0) return;
        signalfd_siginfo info{};
        // The signalfd is non-blocking, so this loop empties every queued signal and ends at the
        // first short or failed read.
        while (::read(signals.Get(), &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
            switch (info.ssi_signo) {
                case SIGINT: handler(ProcessSignal::Interrupt); break;
                case SIGTERM: handler(ProcessSignal::Terminate); break;
                case SIGUSR1: handler(ProcessSignal::User1); break;
                default: break;
            }
        }
    }
}

}  // namespace kv
