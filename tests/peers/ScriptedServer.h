#pragma once

#include <QTcpServer>
#include <QTcpSocket>

#include "platform/rtmp/NetStatusEvent.h"
#include "platform/rtmp/wire/ChunkWriter.h"
#include "platform/rtmp/wire/Handshake.h"
#include "platform/rtmp/wire/RtmpCommand.h"
#include "support/Test.h"

namespace melvix::test {

/// A server that says exactly what the test has it say, to one client at a time.
class ScriptedServer {
public:
    ScriptedServer() { _listener.listen(QHostAddress::LocalHost); }

    QString url(const QString& scheme = "rtmp") const {
        return QString("%1://127.0.0.1:%2/app").arg(scheme).arg(_listener.serverPort());
    }

    /// The server's whole handshake, and the success of the client's "connect".
    static QByteArray welcome() {
        const RtmpCommand success{RtmpCommand::RESULT, {NetStatusEvent::status(NetStatusEvent::CONNECT_SUCCESS)}, 1};
        return QByteArray(Handshake::TOTAL_BYTES, 3) + chunks(success.toMessage());
    }
    static QByteArray chunks(const RtmpMessage& message) { return ChunkWriter().write(message); }

    /// Waits for the next client, and sends it `bytes`.
    QTcpSocket& accept(const QByteArray& bytes) {
        if (!waitUntil([&] { return _listener.hasPendingConnections(); })) throw std::runtime_error("nobody came");
        _socket.reset(_listener.nextPendingConnection());
        _received.clear();
        _socket->write(bytes);
        return *_socket;
    }
    void send(const RtmpMessage& message) { _socket->write(chunks(message)); }
    [[nodiscard]] bool waitToReceive(const QByteArray& bytes) {
        return waitUntil([&] { return (_received += _socket->readAll()).contains(bytes); });
    }
    const QByteArray& received() const { return _received; }

private:
    QTcpServer _listener;
    std::unique_ptr<QTcpSocket> _socket;
    QByteArray _received;
};

}  // namespace melvix::test
