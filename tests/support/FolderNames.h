#pragma once
// What a folder holds, for tests that look at what the tool made or left in it.

#include <filesystem>
#include <string>
#include <vector>

namespace kv::test {

// The names in `folder` now, sorted; none when it is missing.
std::vector<std::string> FolderNames(const std::filesystem::path& folder);

}  // namespace kv::test
