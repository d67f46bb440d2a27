#pragma once
// Copies of the tool's files (a recording kept under a name the user chooses).

#include <string>

namespace kv {

// Copies `existing` to `newFile`; with `failIfExists` false an existing `newFile` is replaced.
// The new file appears whole or not at all, and the copy never writes through a file or link
// that was in the target's folder before it. False, with nothing changed, when `existing` cannot
// be read, `newFile` exists and may not be replaced, or both name the same file (a copy onto
// itself would empty it).
bool CopyFile(const std::string& existing, const std::string& newFile, bool failIfExists);

// Copies what is left to read of open file `from` to open file `to`; false on a read or write
// error.
bool CopyFileBytes(int from, int to);

}  // namespace kv
