#pragma once
// Where viewer records go. The viewer is another program listening on a local datagram socket;
// the engine looks for it at the start of every exchange, as it may come and go at any time.

#include <memory>
#include <string>

#include "link/ViewerRecord.h"
#include "platform/system/LocalDatagramSender.h"

namespace kv {

class ViewerChannel {
public:
    virtual ~ViewerChannel() = default;
    // True when the viewer is there now; the records of this exchange then go to it.
    virtual bool Find();
    virtual void Deliver(const ViewerRecord& record);

    // $KV_VIEWER_SOCKET when set, else kv210control-viewer in the user's private socket folder
    // (PrivateSocketFolder); empty when there is none, and then no record is sent.
    static std::string SocketPath();

private:
    LocalDatagramSender m_sender;
};

// The channel every CHIDProtocol uses; tests install a capture.
ViewerChannel& CurrentViewerChannel();
std::shared_ptr<ViewerChannel> SetViewerChannel(std::shared_ptr<ViewerChannel> channel);

}  // namespace kv
