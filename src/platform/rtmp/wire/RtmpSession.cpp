/*
 * Runs one RTMP connection over a socket. Bytes pass from `receive` through the handshake into the
 * chunk reader; `handleReceived` then takes out whole messages, settles the protocol's own and
 * hands the rest to the handlers. On the way out, `send` writes at once, while `queue` holds media
 * back until little is left unsent in the socket. A null `_socket` marks a closed session, so
 * loops and late calls test it before they go on.
 */
#include "platform/rtmp/wire/RtmpSession.h"

#include <QCoreApplication>
#include <QTimer>

#include <chrono>

#include "platform/core/ByteBuffer.h"
#include "platform/core/Clock.h"
#include "platform/core/EventLoop.h"
#include "platform/core/Log.h"
#include "platform/core/UncaughtErrors.h"
#include "platform/rtmp/wire/FlvTags.h"

namespace melvix::platform {
namespace {

constexpr uint32_t CHUNK_BYTES = 4096;
constexpr uint32_t WINDOW_BYTES = 2'500'000;
/// The most that one turn of the event loop reads.
constexpr qint64 READ_BYTES = 256 * 1024;
/// These two are all the media that a command can find ahead of it.
constexpr qint64 MEDIA_IN_SOCKET_BYTES = 16 * 1024;
// Kept small, so that media waits in `_queue`, where `dropQueued` can still remove it, and not in
// the system.
constexpr int SYSTEM_SEND_BYTES = 64 * 1024;
constexpr int LINGER_MS = 3000;
/// The longest that messages are handled before the event thread turns to the pupil's input and the screen. Messages
/// that cost more, such as a flood of ink, wait for later turns, and so do the socket's bytes, so the peer is held
/// back.
constexpr auto HANDLING_SLICE = std::chrono::milliseconds(30);

}  // namespace

RtmpSession::RtmpSession(QTcpSocket* socket, Handshake::Role role, Handlers handlers)
    : _socket(socket), _handlers(std::move(handlers)), _handshake(role), _peerWindow(WINDOW_BYTES) {
    // The socket belongs to the application, not to the session, because `close` may leave it to
    // finish sending after the session is gone.
    _socket->setParent(QCoreApplication::instance());
    // Once this buffer is full, Qt stops reading from the system, and TCP then slows the peer
    // down.
    _socket->setReadBufferSize(READ_BYTES);
}

void RtmpSession::created() {
    const auto listen = [this](auto signal, Action action) {
        // The socket is the receiver as well as the sender, which lets `close` cut all these
        // connections with one `disconnect`.
        QObject::connect(_socket, signal, _socket, [action = guard(std::move(action))] { runProtected(action); });
    };
    const auto begin = [this] {
        _socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        _socket->setSocketOption(QAbstractSocket::KeepAliveOption, 1);
        _socket->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, SYSTEM_SEND_BYTES);
        _socket->write(_handshake.opening());
    };
    listen(&QTcpSocket::connected, begin);
    listen(&QTcpSocket::readyRead, [this] { receive(); });
    listen(&QTcpSocket::bytesWritten, [this] {
        // Fills the socket again first; `drained` is reported only if that has emptied the queue.
        sendQueued();
        if (_queue.empty() && _handlers.drained) _handlers.drained();
    });
    listen(&QTcpSocket::errorOccurred, [this] { endOnceHandled(_socket->errorString()); });
    // A socket that is already open will not emit `connected` again.
    if (_socket->state() == QAbstractSocket::ConnectedState) begin();
}

void RtmpSession::receive() {
    if (_handlingLater) return;
    QByteArray bytes = _socket->readAll();
    // Counted before the handshake takes its share, since those bytes belong to the acknowledged
    // total too.
    const qsizetype count = bytes.size();
    if (!_handshake.done()) receiveHandshake(bytes);

    _reader.append(bytes);
    acknowledge(count);
    handleReceived();
}

void RtmpSession::handleReceived() {
    const auto until = std::chrono::steady_clock::now() + HANDLING_SLICE;
    // Tested for each message, because a handler may have closed the session.
    while (_socket) {
        auto message = _reader.next();
        if (!message) break;
        handle(std::move(*message));
        // Checked after the handling, so each turn gets through at least one message, however
        // costly.
        if (std::chrono::steady_clock::now() >= until) {
            _handlingLater = true;
            EventLoop::post(guard([this] {
                _handlingLater = false;
                handleReceived();
                // `receive` ignored the socket in the meantime, and `readyRead` tells only of new
                // data, so what already lies there is fetched here.
                if (!_handlingLater && _socket && _socket->bytesAvailable() > 0) receive();
            }));
            return;
        }
    }
    if (_reader.failed()) return end("the peer's chunks are damaged or too large");
}

void RtmpSession::receiveHandshake(QByteArray& bytes) {
    const QByteArray answer = _handshake.consume(bytes);
    if (_handshake.failed()) return end("the peer does not speak RTMP");
    _socket->write(answer);
    if (!_handshake.done()) return;

    // Goes out before `ready` runs, so that whatever the handler sends is already cut to this
    // size.
    sendNumber(RtmpMessage::Type::SetChunkSize, CHUNK_BYTES);
    if (_handlers.ready) _handlers.ready();
}

// Aggregates, window sizes and bandwidths end here; user control messages are answered where
// needed and still go on to the handler.
void RtmpSession::handle(RtmpMessage message) {
    switch (message.type) {
        case RtmpMessage::Type::Aggregate: return handleAggregate(message);
        case RtmpMessage::Type::WindowSize: _peerWindow = ByteReader(message.payload).readUint32(); return;
        case RtmpMessage::Type::PeerBandwidth:
            return sendNumber(RtmpMessage::Type::WindowSize, ByteReader(message.payload).readUint32());
        case RtmpMessage::Type::UserControl: handleControl(message); break;
        default: break;
    }
    if (_handlers.message) _handlers.message(message);
}

void RtmpSession::handleControl(RtmpMessage& message) {
    ByteReader input(message.payload);
    const auto control = RtmpControl(input.readUint16());
    const uint32_t value = input.readUint32();
    if (control == RtmpControl::Ping) sendControl(RtmpControl::Pong, {value});
    // Up to this code the value is taken as a stream id: StreamEnd with value 5 sets `streamId` to
    // 5. A Ping's value is no stream and leaves it alone.
    if (control <= RtmpControl::StreamIsRecorded) message.streamId = value;
}

void RtmpSession::handleAggregate(const RtmpMessage& aggregate) {
    ByteReader input(aggregate.payload);
    std::optional<uint32_t> shift;
    for (auto tag = flv::readTag(input); tag && _socket; tag = flv::readTag(input)) {
        // The first tag is put at the aggregate's time and the others keep their distance: with an
        // aggregate at 1000 and tags at 40 and 60, the shift is 960 and they land at 1000 and
        // 1020. Unsigned wrapping keeps this right even when the tag's time is the larger.
        if (!shift) shift = aggregate.timestamp - tag->timestamp;
        tag->timestamp += *shift;
        tag->streamId = aggregate.streamId;
        // Other types are passed over, so an aggregate inside an aggregate cannot recurse.
        if (tag->isMedia() || tag->isData()) handle(std::move(*tag));
    }
}

void RtmpSession::acknowledge(qsizetype bytes) {
    // Wraps after 4 GiB; the unsigned difference below stays right across the wrap. With a window
    // of 2,500,000, a report is due after 1,250,000 bytes.
    _received += uint32_t(bytes);
    // Half a window early, so that the peer never has to wait.
    if (!_handshake.done() || _received - _acknowledged < _peerWindow / 2) return;
    _acknowledged = _received;
    sendNumber(RtmpMessage::Type::Acknowledgement, _received);
}

void RtmpSession::send(const RtmpMessage& message) {
    if (!_socket || _socket->state() != QAbstractSocket::ConnectedState) return;
    if (message.payload.size() > limits::MAX_RTMP_MESSAGE_BYTES ||
        _socket->bytesToWrite() > limits::MAX_RTMP_UNSENT_BYTES) {
        // Put off, because `send` may be running inside `handle` or `sendQueued`, and `end` calls
        // a handler.
        return callLater(this, [this] { end("there is too much to send"); });
    }
    _socket->write(_writer.write(message));
}

void RtmpSession::sendNumber(RtmpMessage::Type type, uint32_t value) {
    send({.type = type, .payload = ByteBuffer().write(value).bytes()});
}

void RtmpSession::sendControl(RtmpControl control, std::initializer_list<uint32_t> values) {
    ByteBuffer payload;
    payload.write(uint16_t(control));
    for (const uint32_t value : values) payload.write(value);
    send({.type = RtmpMessage::Type::UserControl, .payload = payload.bytes()});
}

void RtmpSession::queue(RtmpMessage message) {
    _queuedBytes += message.payload.size();
    _queue.push_back(std::move(message));
    sendQueued();
}

void RtmpSession::dropQueued(uint32_t streamId) {
    std::erase_if(_queue, [&](const RtmpMessage& message) { return message.streamId == streamId; });
    // Counted afresh from what is left. Messages already written to the socket are out of reach
    // and still go out.
    _queuedBytes = 0;
    for (const RtmpMessage& message : _queue) _queuedBytes += message.payload.size();
}

void RtmpSession::sendQueued() {
    // The limit is tested before each message, so the last one may overshoot it by its own size.
    while (!_queue.empty() && _socket && _socket->bytesToWrite() < MEDIA_IN_SOCKET_BYTES) {
        _queuedBytes -= _queue.front().payload.size();
        send(_queue.front());
        _queue.pop_front();
    }
}

void RtmpSession::endOnceHandled(const QString& reason) {
    // What the peer sent before it went is carried out first, also what still waits for its turn.
    callLater(this, [this, reason] {
        if (_socket && !_handlingLater && _socket->bytesAvailable() > 0) receive();
        // Tries again in later calls until the backlog is handled; only then does the session end.
        if (_handlingLater) return endOnceHandled(reason);
        end(reason);
    });
}

void RtmpSession::end(const QString& reason) {
    if (!_socket) return;
    debugLog("RtmpSession", "closed: " + reason);
    // Closing first clears `_socket`, so a second `end` returns early and `closed` is not reported
    // twice.
    close();
    if (_handlers.closed) _handlers.closed();
}

void RtmpSession::close() {
    QTcpSocket* socket = std::exchange(_socket, nullptr);
    if (!socket) return;
    // Must come before the connection to `disconnected` below, which it would otherwise cut too.
    // From here on the socket no longer calls into the session.
    socket->disconnect(socket);
    if (socket->state() != QAbstractSocket::ConnectedState) {
        socket->abort();
        return socket->deleteLater();
    }
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // Limits the wait for a peer that does not take the rest. The socket is the timer's context,
    // so nothing fires if it is deleted earlier.
    QTimer::singleShot(LINGER_MS, socket, &QObject::deleteLater);
    // Qt writes out pending data before it disconnects, which is how messages sent just before
    // `close` still leave.
    socket->disconnectFromHost();
}

}  // namespace melvix::platform
