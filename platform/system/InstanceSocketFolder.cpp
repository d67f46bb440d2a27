/*
 * Finds and prepares the per-user folder where each running instance binds its datagram socket,
 * and removes socket files whose receiver is gone. The folder lives under XDG_RUNTIME_DIR when
 * that is an absolute path, and otherwise in a temporary folder named with the effective user id.
 * PrepareInstanceSocketFolder must succeed before sockets are bound there. A socket file counts as
 * stale when connecting to it is refused.
 */
#include "platform/system/InstanceSocketFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/system/UserFolders.h"

namespace kv {

namespace {

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

std::string PerUserTemporaryFolder() {
    return TemporaryFolder() + "/kv210control-" + std::to_string(::geteuid());
}

std::string DefaultInstanceSocketFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // A relative or empty XDG_RUNTIME_DIR is ignored, and the temporary folder is used instead.
    if (runtime != nullptr && runtime[0] == '/') return std::string(runtime) + "/kv210control";
    return PerUserTemporaryFolder();
}

std::string PrivateSocketFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/') return runtime;
    // Looked at, never made or changed: a real folder (no link) of this user's that nobody else
    // may enter.
    const std::string folder = PerUserTemporaryFolder();
    struct stat info{};
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() ||
        (info.st_mode & 077) != 0) {
        return {};
    }
    return folder;
}

bool PrepareInstanceSocketFolder(const std::string& folder, std::string& error) {
    error.clear();
    if (folder.empty()) {
        error = "no folder for the instance sockets";
        return false;
    }
    // EEXIST lets an existing entry through to the checks below. Anything that is not a real
    // folder then fails the O_NOFOLLOW open.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        error = "cannot create " + folder + ": " + std::strerror(errno);
        return false;
    }
    // Checked and tightened through one descriptor, so the folder cannot be swapped for a link
    // between the check and the change.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        error = folder + " is not a folder: " + std::strerror(errno);
        return false;
    }
    struct stat info{};
    bool ok = ::fstat(fd, &info) == 0;
    if (!ok) {
        error = "cannot inspect " + folder + ": " + std::strerror(errno);
    } else if (info.st_uid != ::geteuid()) {
        error = folder + " belongs to another user";
        ok = false;
    } else if ((info.st_mode & 07777) != 0700 && ::fchmod(fd, 0700) != 0) {
        error = "cannot restrict " + folder + " to its owner: " + std::strerror(errno);
        ok = false;
    }
    ::close(fd);
    return ok;
}

bool IsStaleInstanceSocket(const std::string& path) {
    struct stat info{};
    // lstat does not follow links, so only an actual socket file can count as stale, and a link is
    // never removed.
    if (::lstat(path.c_str(), &info) != 0 || !S_ISSOCK(info.st_mode)) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A path too long for sun_path is reported as not stale, so it is never removed.
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.data(), path.size());
    const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // A datagram socket file whose receiver has gone refuses the connection; a live one accepts.
    const bool refused =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 &&
        errno == ECONNREFUSED;
    ::close(fd);
    return refused;
}

void RemoveStaleInstanceSockets(const std::string& folder) {
    std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.c_str()));
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string name = entry->d_name;
        // Only names ending in ".sock" are tested, and every other file in the folder is left
        // alone.
        if (!EndsWith(name, ".sock")) continue;
        const std::string path = folder + "/" + name;
        if (IsStaleInstanceSocket(path)) ::unlink(path.c_str());
    }
}

}  // namespace kv
