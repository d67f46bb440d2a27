#include "platform/system/ProcessIds.h"

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace kv {

int CurrentProcessId() { return static_cast<int>(::getpid()); }

bool ProcessIsRunning(int pid) {
    if (pid <= 0) return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace kv
