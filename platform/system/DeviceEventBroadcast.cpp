/*
 * Delivers a device-event code two ways: windows registered by this process get it posted
 * directly, and every other instance's socket in the folder gets one encoded datagram. The own
 * windows' sockets are skipped so that the process does not also receive its own datagram.
 */
#include "platform/system/DeviceEventBroadcast.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <mutex>

#include "platform/system/DeviceEventDatagram.h"
#include "platform/system/InstanceSocketFolder.h"
#include "platform/system/LocalDatagramSender.h"

namespace kv {

namespace {

struct OwnWindow {
    pid_t process;  // a child made by fork inherits the list but not the windows
    const void* owner;
    HWND window;
    std::string socketPath;
};

std::mutex& OwnWindowsMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<OwnWindow>& OwnWindows() {
    static std::vector<OwnWindow> windows;
    return windows;
}

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

}  // namespace

void RegisterOwnDeviceEventWindow(const void* owner, HWND window, const std::string& socketPath) {
    std::lock_guard lock(OwnWindowsMutex());
    // The pid recorded here is what lets BroadcastDeviceEvent skip entries inherited by a forked
    // child.
    OwnWindows().push_back({::getpid(), owner, window, socketPath});
}

void UnregisterOwnDeviceEventWindow(const void* owner) {
    std::lock_guard lock(OwnWindowsMutex());
    std::erase_if(OwnWindows(), [owner](const OwnWindow& w) { return w.owner == owner; });
}

int SendDeviceEventToInstances(std::int32_t code, const std::string& folder,
                               const std::vector<std::string>& skip) {
    std::string error;
    // A folder that cannot be prepared or opened counts as no instances, and 0 is returned.
    if (!PrepareInstanceSocketFolder(folder, error)) return 0;
    std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.c_str()));
    if (!dir) return 0;

    const auto datagram = DeviceEventDatagram::Encode(code);
    int sent = 0;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string name = entry->d_name;
        // Keeps names ending in ".sock" with at least one character before it; the bare name
        // ".sock" (size 5) is passed over.
        if (name.size() <= 5 || name.compare(name.size() - 5, 5, ".sock") != 0) continue;
        const std::string path = folder + "/" + name;
        if (std::find(skip.begin(), skip.end(), path) != skip.end()) continue;
        struct stat info{};
        // lstat does not follow links, so a symbolic link or any entry that is not a socket is
        // passed over.
        if (::lstat(path.c_str(), &info) != 0 || !S_ISSOCK(info.st_mode)) continue;
        LocalDatagramSender sender;
        if (sender.Connect(path)) {
            sender.Send(datagram);
            // Counted once connected, whatever Send reports.
            ++sent;
        } else if (IsStaleInstanceSocket(path)) {
            ::unlink(path.c_str());
        }
    }
    return sent;
}

void BroadcastDeviceEvent(std::int32_t code, const std::string& folder) {
    std::vector<OwnWindow> own;
    {
        std::lock_guard lock(OwnWindowsMutex());
        // Copied so that posting and sending run without the lock held.
        own = OwnWindows();
    }
    std::vector<std::string> ownSockets;
    for (const OwnWindow& w : own) {
        if (w.process != ::getpid()) continue;
        PostMessage(w.window, WM_DEVICE_EVENT, 0, static_cast<LPARAM>(code));
        if (!w.socketPath.empty()) ownSockets.push_back(w.socketPath);
    }
    SendDeviceEventToInstances(code, folder, ownSockets);
}

// The default folder is looked up again on each call.
void BroadcastDeviceEvent(std::int32_t code) { BroadcastDeviceEvent(code, DefaultInstanceSocketFolder()); }

}  // namespace kv
