#pragma once
// This process's id, and whether another one still runs: for files and folders a run names after
// itself, so that a later run can clear what a killed one left behind.

namespace kv {

int CurrentProcessId();
// True while a process with this id exists, whoever's it is (one we may not signal counts too).
bool ProcessIsRunning(int pid);

}  // namespace kv
