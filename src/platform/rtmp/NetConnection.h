#pragma once

#include "platform/core/EventDispatcher.h"
#include "platform/rtmp/NetStatusEvent.h"
#include "platform/rtmp/RemoteClient.h"
#include "platform/rtmp/Responder.h"

namespace melvix::platform {

class RtmpClient;

/// A connection to an application of the media server. Always made by `make`.
///
/// It sends `NetStatusEvent::NET_STATUS`, never within a call to it. An attempt ends in `CONNECT_SUCCESS`,
/// `CONNECT_FAILED`, or `CONNECT_REJECTED` and `CONNECT_CLOSED`; an open connection may report `NETWORK_CHANGE`, and
/// ends in `CONNECT_CLOSED`.
class NetConnection : public EventDispatcher {
public:
    ~NetConnection() override;

    /// Closes what was open and connects to "rtmp://host[:port]/application". An empty `uri` succeeds without a
    /// server: streams then play files, by URL.
    void connect(const QString& uri, const QVariantList& arguments = {});
    void close();
    bool connected() const;
    /// A connection to a server is on its way.
    bool connecting() const;
    const QString& uri() const { return _uri; }

    /// Calls a method of the server. Arguments are AMF values; a `QByteArray` travels as a byte array.
    void call(const QString& method, Responder responder = {}, const QVariantList& arguments = {});

    const Ref<RemoteClient>& client() const { return _client; }
    void setClient(Ref<RemoteClient> client) { _client = std::move(client); }

    /// For streams: the link to the server; null when there is none.
    const Ref<RtmpClient>& link() const { return _link; }

private:
    void reportLater(const QVariantMap& info);

    QString _uri;
    Ref<RemoteClient> _client;
    Ref<RtmpClient> _link;
    bool _playsFiles = false;
};

}  // namespace melvix::platform
