#include "platform/system/FileCopy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

#include "platform/system/PathJoin.h"

namespace kv {

namespace fs = std::filesystem;

namespace {

// What copy_file_range answers where it cannot copy between these two files at all, while reading
// and writing can: another file system, a pipe, a kernel or file system without the call, or a
// sandbox that filters it.
bool KernelCopyRefused(int error) {
    return error == EXDEV || error == ENOSYS || error == EOPNOTSUPP || error == EINVAL ||
           error == EPERM;
}

// Reads and writes what is left of `from` through a buffer of this process.
bool ReadAndWrite(int from, int to) {
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got == 0) return true;
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(to, buffer + done, static_cast<std::size_t>(got - done));
            if (put < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            done += put;
        }
    }
}

}  // namespace

UniqueFd CreateFileForCopy(const std::string& folder, const char* prefix, int access, mode_t mode,
                           std::string& made) {
    std::random_device seed;
    std::mt19937_64 random((static_cast<std::uint64_t>(seed()) << 32) ^ seed());
    for (int attempt = 0; attempt < 16; ++attempt) {
        char name[64];
        std::snprintf(name, sizeof name, "%s%016llx", prefix, static_cast<unsigned long long>(random()));
        const std::string candidate = JoinPath(folder, name);
        UniqueFd fd(::open(candidate.c_str(), access | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (fd.Valid()) {
            made = candidate;
            return fd;
        }
        if (errno != EEXIST) break;
    }
    return UniqueFd();
}

bool CopyFileBytes(int from, int to) {
    // In the kernel where it can: the bytes make no trip through this process, and a file system
    // that shares blocks between files (a clone) copies a recording of any size at once.
    bool copiedAny = false;
    for (;;) {
        const ssize_t put = ::copy_file_range(from, nullptr, to, nullptr, std::size_t{1} << 30, 0);
        if (put > 0) {
            copiedAny = true;
            continue;
        }
        if (put == 0 && copiedAny) return true;
        if (put < 0 && errno == EINTR) continue;
        if (put < 0 && !KernelCopyRefused(errno)) return false;
        // Refused; or an end before the first byte, which a file that gives its size as nothing
        // (the kernel's own) also shows: reading finds out.
        return ReadAndWrite(from, to);
    }
}

bool CopyFile(const std::string& existing, const std::string& newFile, bool failIfExists) {
    std::error_code ec;
    if (!fs::is_regular_file(existing, ec)) return false;
    if (fs::exists(newFile, ec)) {
        if (failIfExists || fs::equivalent(existing, newFile, ec) || ec) return false;
    }
    const UniqueFd source(::open(existing.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info{};
    if (!source.Valid() || ::fstat(source.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    // Into a file of its own beside the target first, then renamed over it in one step.
    std::string temporary;
    bool copied = false;
    {
        const UniqueFd copy = CreateFileForCopy(fs::path(newFile).parent_path().string(), ".kv-copy-",
                                                O_WRONLY, info.st_mode & 0777, temporary);
        if (!copy.Valid()) return false;
        copied = CopyFileBytes(source.Get(), copy.Get());
    }
    if (copied && ::rename(temporary.c_str(), newFile.c_str()) == 0) return true;
    ::unlink(temporary.c_str());
    return false;
}

}  // namespace kv
