#pragma once
// This process's id, and whether another one still runs: for files and folders a run names after
// itself, so that a later run can clear what a killed one left behind.

#include <string>

namespace kv {

int CurrentProcessId();
// True while a process with this id exists, whoever's it is (one we may not signal counts too).
bool ProcessIsRunning(int pid);
// True when the file or folder itself (a link is not followed) belongs to the user this process
// runs as: in a folder every user shares, only such a left-over is ours to clear.
bool OwnedByCurrentUser(const std::string& path);

}  // namespace kv
