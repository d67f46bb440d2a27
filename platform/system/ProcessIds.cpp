/*
 * Thin wrappers over getpid, kill and lstat that answer the header's questions.
 */
#include "platform/system/ProcessIds.h"

#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace kv {

int CurrentProcessId() { return static_cast<int>(::getpid()); }

bool ProcessIsRunning(int pid) {
    if (pid <= 0) return false;
    // Signal 0 sends nothing. EPERM still proves that the process exists.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

bool OwnedByCurrentUser(const std::string& path) {
    struct stat info{};
    return ::lstat(path.c_str(), &info) == 0 && info.st_uid == ::geteuid();
}

}  // namespace kv
