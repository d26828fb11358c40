#pragma once

#include <QPointer>
#include <QTcpSocket>

#include <deque>

#include "platform/core/Object.h"
#include "platform/rtmp/wire/ChunkWriter.h"
#include "platform/rtmp/wire/Handshake.h"

namespace melvix::platform {

/// Either end of an RTMP socket: handshake, chunks, acknowledgements and pings. Always made by `make`.
class RtmpSession : public Object {
public:
    /// Any of them may be empty, and may drop the session. None runs within a call to the session.
    struct Handlers {
        Action ready;  ///< the handshake is done
        /// Aggregates arrive taken apart. A control message about a stream carries that stream's id.
        std::function<void(const RtmpMessage&)> message;
        Action drained;  ///< there is room for more media
        Action closed;   ///< by the peer, or for its garbage; never for `close`
    };

    /// Takes over `socket`, which is open or about to be connected.
    RtmpSession(QTcpSocket* socket, Handshake::Role role, Handlers handlers);
    ~RtmpSession() override { close(); }

    /// Goes out ahead of all queued media.
    void send(const RtmpMessage& message);
    void sendControl(RtmpControl control, std::initializer_list<uint32_t> values);
    /// Goes out in its turn, when the socket has room.
    void queue(RtmpMessage message);
    void dropQueued(uint32_t streamId);
    qsizetype queuedBytes() const { return _queuedBytes; }

    /// What `send` was given still goes out.
    void close();

protected:
    void created() override;

private:
    void receive();
    /// Handles what has been read, for at most one slice of the event thread's time.
    void handleReceived();
    void receiveHandshake(QByteArray& bytes);
    void handle(RtmpMessage message);
    void handleControl(RtmpMessage& message);
    void handleAggregate(const RtmpMessage& aggregate);
    void acknowledge(qsizetype bytes);
    void sendNumber(RtmpMessage::Type type, uint32_t value);
    void sendQueued();
    void endOnceHandled(const QString& reason);
    void end(const QString& reason);

    QPointer<QTcpSocket> _socket;
    Handlers _handlers;
    Handshake _handshake;
    ChunkReader _reader;
    ChunkWriter _writer;
    std::deque<RtmpMessage> _queue;
    qsizetype _queuedBytes = 0;
    uint32_t _peerWindow;
    uint32_t _received = 0;
    uint32_t _acknowledged = 0;
    /// Received messages wait for a later turn; the socket is not read until they have been handled.
    bool _handlingLater = false;
};

}  // namespace melvix::platform
