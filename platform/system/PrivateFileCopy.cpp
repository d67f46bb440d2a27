#include "platform/system/PrivateFileCopy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "platform/hid/UniqueFd.h"
#include "platform/system/FileCopy.h"
#include "platform/system/UserFolders.h"

namespace kv {

namespace {

// A file of `folder` that has no name: made so where the folder's file system can, and that
// nobody may ever give a name; elsewhere created under a name nobody can guess ahead (never
// through a link, readable by this user alone) and unnamed again at once.
UniqueFd CreateNameless(const std::string& folder) {
    UniqueFd fd(::open(folder.c_str(), O_TMPFILE | O_RDWR | O_EXCL | O_CLOEXEC, 0600));
    if (fd.Valid()) return fd;
    std::string name;
    fd = CreateFileForCopy(folder, ".kv-play-", O_RDWR, 0600, name);
    if (fd.Valid() && ::unlink(name.c_str()) != 0) return UniqueFd();
    return fd;
}

}  // namespace

PrivateFileCopy::PrivateFileCopy(const std::string& source) {
    // Not held up by a named pipe: only a regular file is copied.
    const UniqueFd from(::open(source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat info{};
    if (!from.Valid() || ::fstat(from.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return;
    UniqueFd copy = CreateNameless(TemporaryFolder());
    if (!copy.Valid() || !CopyFileBytes(from.Get(), copy.Get())) return;
    m_fd = std::move(copy);
}

std::string PrivateFileCopy::Name() const {
    return Made() ? "/proc/self/fd/" + std::to_string(m_fd.Get()) : std::string();
}

}  // namespace kv
