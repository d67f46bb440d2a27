#pragma once
// Whole-file reads and writes for the tool's own small files (settings, setup files). A write
// never leaves a half-written file behind: the bytes go to a temporary file in the same folder,
// which is flushed to disk and then renamed over the target, so after a failure the old file is
// still there, whole.

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace kv {

// Writes `bytes` as the new content of `path`, keeping the mode of the file it replaces. False
// when anything fails (folder missing or not writable, disk full, target is a folder); the
// previous file is then untouched.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);

// Reads at most `maxBytes` from the start of `path` into `out`. False when the file cannot be
// opened or is not a regular file (a named pipe is refused without waiting on it); a read error
// part-way ends the data early.
bool ReadFilePrefix(const std::string& path, std::size_t maxBytes, std::string& out);

// Creates `folder` and its missing parents. True when the folder exists afterwards.
bool CreateFolders(const std::string& folder);

// The folder part of a "/" path ("" when there is none).
std::string ParentFolder(const std::string& path);

bool IsRegularFile(const std::string& path);

// Opens `path` for binary reading when it is a regular file; nullptr otherwise. A named pipe or a
// device is refused without waiting on it.
std::FILE* OpenRegularFileForReading(const std::string& path);

}  // namespace kv
