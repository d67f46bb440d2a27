#include "platform/system/FileCopy.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace kv {

namespace fs = std::filesystem;

bool CopyFile(const std::string& existing, const std::string& newFile, bool failIfExists) {
    std::error_code ec;
    if (!fs::is_regular_file(existing, ec)) return false;
    if (fs::exists(newFile, ec)) {
        if (failIfExists || fs::equivalent(existing, newFile, ec) || ec) return false;
    }
    // Into a temporary name beside the target first, then renamed over it in one step.
    const fs::path target(newFile);
    const fs::path temporary =
        target.parent_path() / (".kv-copy-" + std::to_string(::getpid()) + "-" + target.filename().string());
    if (!fs::copy_file(existing, temporary, fs::copy_options::overwrite_existing, ec)) {
        fs::remove(temporary, ec);
        return false;
    }
    fs::rename(temporary, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return false;
    }
    return true;
}

}  // namespace kv
