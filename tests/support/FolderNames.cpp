/*
 * Lists the entry names directly inside a folder, sorted.
 */
#include "tests/support/FolderNames.h"

#include <algorithm>
#include <system_error>

namespace kv::test {

std::vector<std::string> FolderNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    // The error_code overload makes a missing or unreadable folder yield an empty list instead of
    // throwing.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace kv::test
