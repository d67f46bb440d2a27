/*
 * Sends serialized viewer records as datagrams over a LocalDatagramSender. Find connects it to the
 * socket path worked out afresh on each call. One channel serves the whole process: it is created
 * on first use and can be swapped.
 */
#include "link/ViewerChannel.h"

#include <cstdlib>
#include <utility>

#include "platform/system/InstanceSocketFolder.h"

namespace kv {

bool ViewerChannel::Find() { return m_sender.Connect(SocketPath()); }

void ViewerChannel::Deliver(const ViewerRecord& record) {
    const auto bytes = record.ToBytes();
    m_sender.Send(bytes);
}

std::string ViewerChannel::SocketPath() {
    if (const char* path = std::getenv("KV_VIEWER_SOCKET"); path && *path) return path;
    // The records carry serial numbers: they go only where no other user can listen.
    const std::string folder = PrivateSocketFolder();
    return folder.empty() ? std::string() : folder + "/kv210control-viewer";
}

namespace {
std::shared_ptr<ViewerChannel>& Installed() {
    static std::shared_ptr<ViewerChannel> channel;
    return channel;
}
}  // namespace

ViewerChannel& CurrentViewerChannel() {
    auto& installed = Installed();
    // The default channel is created lazily, on the first call.
    if (!installed) installed = std::make_shared<ViewerChannel>();
    return *installed;
}

std::shared_ptr<ViewerChannel> SetViewerChannel(std::shared_ptr<ViewerChannel> channel) {
    // Returns the channel replaced, so the caller can reinstall it later.
    return std::exchange(Installed(), std::move(channel));
}

}  // namespace kv
