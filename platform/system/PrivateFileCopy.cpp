#include "platform/system/PrivateFileCopy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <utility>

#include "platform/hid/UniqueFd.h"
#include "platform/system/FileCopy.h"
#include "platform/system/UserFolders.h"

namespace kv {

namespace {

// A file of `folder` that has no name: made so where the folder's file system can, and that
// nobody may ever give a name; elsewhere created under a name nobody can guess ahead (never
// through a link, readable by this user alone) and unnamed again at once, before a byte is in it.
// The folder may be one others write to: where the name did not go (moved away by someone, or
// kept by a network file system while the file is open), or the file system does not keep the
// file to this user (a stick's, where every file is everyone's), others could reach the copy, and
// the folder is given up.
UniqueFd CreateNameless(const std::string& folder) {
    UniqueFd fd(::open(folder.c_str(), O_TMPFILE | O_RDWR | O_EXCL | O_CLOEXEC, 0600));
    if (fd.Valid()) return fd;
    std::string name;
    fd = CreateFileForCopy(folder, ".kv-play-", O_RDWR, 0600, name);
    if (!fd.Valid()) return fd;
    const bool unnamed = ::unlink(name.c_str()) == 0;
    struct stat info{};
    if (!unnamed || ::fstat(fd.Get(), &info) != 0 || info.st_nlink != 0 || info.st_uid != ::geteuid() ||
        (info.st_mode & 077) != 0) {
        return UniqueFd();
    }
    return fd;
}

}  // namespace

PrivateFileCopy::PrivateFileCopy(const std::string& source) {
    // Not held up by a named pipe: only a regular file is copied.
    const UniqueFd from(::open(source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat info{};
    if (!from.Valid() || ::fstat(from.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return;
    std::string beside = std::filesystem::path(source).parent_path().string();
    if (beside.empty()) beside = ".";
    for (const std::string& folder : {beside, TemporaryFolder()}) {
        // A copy that failed part-way went with its handle; the next one starts at the beginning.
        if (::lseek(from.Get(), 0, SEEK_SET) != 0) return;
        UniqueFd copy = CreateNameless(folder);
        if (copy.Valid() && CopyFileBytes(from.Get(), copy.Get())) {
            m_fd = std::move(copy);
            return;
        }
    }
}

std::string PrivateFileCopy::Name() const {
    return Made() ? "/proc/self/fd/" + std::to_string(m_fd.Get()) : std::string();
}

}  // namespace kv
