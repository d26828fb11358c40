#pragma once

#include "devserver/rtmp/PeerStream.h"

namespace melvix::devserver {

/// One client of the media server.
class Peer : public Object {
public:
    Peer(MediaServer& server, QTcpSocket* socket);

    bool connected() const { return _connected; }
    /// What the client gave in connecting.
    const QString& application() const { return _application; }
    const QVariantList& arguments() const { return _arguments; }

    /// Calls a method of the client's client object, and wants no answer.
    void call(const QString& method, const QVariantList& arguments);
    /// Closes the connection; the service hears of it on a later turn.
    void drop();

    /// Asks the client for a sign of life, which it gives once it has read all that was sent before.
    void ping();
    /// Whether every ping has been answered and no media waits.
    bool caughtUp() const { return !_connected || (_openPings == 0 && _session->queuedBytes() == 0); }
    /// Whether the client has asked for a pause in one of its streams.
    bool hasPausedStream() const;
    /// Sends of the recordings what the socket has room for.
    void sendRecordings();

private:
    void receive(const RtmpMessage& message);
    void receiveCommand(const RtmpCommand& command, uint32_t streamId);
    void accept(const RtmpCommand& connect);
    std::optional<QVariant> resultOf(const RtmpCommand& command);
    PeerStream* stream(uint32_t id);

    MediaServer& _server;
    Ref<RtmpSession> _session;
    std::map<uint32_t, PeerStream> _streams;
    uint32_t _lastStreamId = 0;
    QString _application;
    QVariantList _arguments;
    int _openPings = 0;
    bool _connected = false;
    bool _announced = false;  ///< the service knows of this peer
};

}  // namespace melvix::devserver
