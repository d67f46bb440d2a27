#pragma once
// The application profile: per-program settings in sections (the start dialog's window position,
// for one). The application names the key once at start; reads of a missing file or entry give
// the caller's default, and a write creates the folder and file it needs.

#include <string>

namespace kv {

// Chooses the profile file (see ProfileFile). Until this is called the profile is unset: reads
// give the default and writes fail.
void SetProfileKey(const std::string& company, const std::string& appName);

std::string GetProfileString(const std::string& section, const std::string& entry,
                             const std::string& fallback);
bool WriteProfileString(const std::string& section, const std::string& entry,
                        const std::string& value);

}  // namespace kv
