#pragma once
// Copies of the tool's files (a recording kept under a name the user chooses, a file set aside to
// be played while it is recorded anew).

#include <sys/types.h>

#include <string>

#include "platform/hid/UniqueFd.h"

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

// A new file in `folder` for a copy to go into, open with `access` (O_WRONLY or O_RDWR) and made
// with `mode`; its path in `made`. The folder may be one others write to (a group share, a stick):
// the file is created exclusively and never through a link, under a name nobody can guess ahead
// (`prefix` and 16 random hex digits), so whatever sits in the folder already is never written to.
// Invalid when the folder takes no new file.
UniqueFd CreateFileForCopy(const std::string& folder, const char* prefix, int access, mode_t mode,
                           std::string& made);

}  // namespace kv
