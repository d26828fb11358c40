#pragma once

#include <QUrl>

#include <map>

#include "platform/core/Background.h"
#include "platform/rtmp/NetworkWatcher.h"
#include "platform/rtmp/RemoteClient.h"
#include "platform/rtmp/Responder.h"
#include "platform/rtmp/wire/RtmpCommand.h"
#include "platform/rtmp/wire/RtmpSession.h"

namespace melvix::platform {

/// One attempt of a `NetConnection`, and the link that comes of it: calls in both directions, and the routing of
/// messages to streams. Always made by `make`.
class RtmpClient : public Object {
public:
    using Reporter = std::function<void(const QVariantMap& info)>;
    using ClientSource = std::function<Ref<RemoteClient>()>;
    using Receiver = std::function<void(const RtmpMessage&)>;

    static constexpr int CONNECT_TIMEOUT_MS = 20'000;

    RtmpClient(Reporter report, ClientSource client) : _report(std::move(report)), _client(std::move(client)) {}

    void connect(const QUrl& url, const QVariantList& arguments);
    /// Reports nothing, now or later.
    void close();
    bool connected() const { return _session && !_connecting; }
    /// Between `connect` and the server's answer, or the time-out.
    bool connecting() const { return _connecting.has_value(); }

    void call(RtmpCommand command, Responder responder);
    /// Null once closed.
    RtmpSession* session() const { return _session.get(); }
    /// An empty receiver ends the route.
    void route(uint32_t streamId, Receiver receiver);

private:
    void sendConnect(const QUrl& url, const QVariantList& arguments);
    void accept(QVariantMap info);
    void reject(QVariantMap info);
    void lose();
    void receive(const RtmpMessage& message);
    void receiveAnswer(const RtmpCommand& answer);
    void receiveCall(const RtmpCommand& call);

    Reporter _report;
    ClientSource _client;
    Ref<RtmpSession> _session;
    Ref<NetworkWatcher> _network;
    std::optional<PendingWork> _connecting;
    std::map<uint32_t, Responder> _responders;
    std::map<uint32_t, Receiver> _receivers;
    uint32_t _lastTransaction = 0;
};

}  // namespace melvix::platform
