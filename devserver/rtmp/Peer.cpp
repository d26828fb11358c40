/*
 * Drives one client's connection from its connect command to its end. Messages from the session
 * pass through receive, which settles pongs, hands media to the stream they name and passes
 * commands to receiveCommand. Until accept has set `_connected`, a command other than connect ends
 * the connection. Recordings are sent as the session's queue drains, and drop puts the teardown
 * off to a later turn.
 */
#include "devserver/rtmp/Peer.h"

#include "devserver/rtmp/MediaServer.h"
#include "platform/core/Clock.h"
#include "platform/core/Numbers.h"
#include "platform/rtmp/NetStatusEvent.h"

namespace melvix::devserver {

Peer::Peer(MediaServer& server, QTcpSocket* socket) : _server(server) {
    _session = make<RtmpSession>(socket, Handshake::Role::Server,
                                 RtmpSession::Handlers{
                                     .message = guard([this](const RtmpMessage& message) { receive(message); }),
                                     .drained = guard([this] { sendRecordings(); }),
                                     .closed = guard([this] { drop(); }),
                                 });
}

void Peer::call(const QString& method, const QVariantList& arguments) {
    _session->send(RtmpCommand{method, arguments}.toMessage());
    _server.countMessage();
}

void Peer::drop() {
    _connected = false;
    _session->close();
    // The session's own handlers can lead here, so nothing is destroyed until they have returned.
    // The exchange lets a second drop pass without telling the service twice.
    callLater(this, [this] {
        _streams.clear();
        if (std::exchange(_announced, false) && _server.service()) _server.service()->disconnected(*this);
        _server.remove(*this);
    });
}

void Peer::ping() {
    if (!_connected) return;
    ++_openPings;
    _session->sendControl(RtmpControl::Ping, {uint32_t(Clock::now())});
}

bool Peer::hasPausedStream() const {
    return std::ranges::any_of(_streams, [](const auto& entry) { return entry.second.paused(); });
}

void Peer::sendRecordings() {
    // A round takes at most one tag from each stream, so that parallel streams advance together.
    // It stops once bytes stay queued or no stream had anything to send; the drained handler
    // starts it again.
    for (bool sent = true; sent && _connected && _session->queuedBytes() == 0;) {
        sent = false;
        for (auto& [id, stream] : _streams) sent |= stream.sendNext();
    }
}

void Peer::receive(const RtmpMessage& message) {
    if (message.type == RtmpMessage::Type::UserControl) {
        if (RtmpControl(ByteReader(message.payload).readUint16()) == RtmpControl::Pong) --_openPings;
    } else if (message.isCommand()) {
        _server.countMessage();
        const auto command = RtmpCommand::parse(message);
        return command ? receiveCommand(*command, message.streamId) : drop();
    } else if (PeerStream* target = stream(message.streamId); target && (message.isMedia() || message.isData())) {
        target->receive(message);
    }
}

void Peer::receiveCommand(const RtmpCommand& command, uint32_t streamId) {
    if (!_connected) return command.name == "connect" ? accept(command) : drop();
    if (PeerStream* target = stream(streamId)) {
        target->command(command);
        // Play, seek and resume set the position and queue the headers; the tags themselves begin
        // to flow here.
        return sendRecordings();
    }
    const auto result = resultOf(command);
    // Transaction 0 marks a call that wants no answer.
    if (command.transaction != 0) _session->send(command.answer(result).toMessage());
}

void Peer::accept(const RtmpCommand& connect) {
    if (_server.refusing()) {
        RtmpCommand refusal = connect.answer(std::nullopt);
        refusal.arguments = {NetStatusEvent::error(NetStatusEvent::CONNECT_REJECTED)};
        _session->send(refusal.toMessage());
        return drop();
    }

    _connected = _announced = true;
    _application = connect.properties.toMap().value("app").toString();
    _arguments = connect.arguments;
    _session->send(connect.answer(NetStatusEvent::status(NetStatusEvent::CONNECT_SUCCESS)).toMessage());
    if (_server.service()) _server.service()->connected(*this);
}

std::optional<QVariant> Peer::resultOf(const RtmpCommand& command) {
    const QVariant first = command.arguments.value(0);
    if (command.name == "createStream") {
        // Ids start at 1 and are not reused, so a command on stream 0 finds no stream and is
        // answered as a call on the connection.
        ++_lastStreamId;
        _streams.try_emplace(_lastStreamId, _server, *_session, _lastStreamId);
        return _lastStreamId;
    }
    if (command.name == "deleteStream") {
        _streams.erase(toUint32(first.toDouble()));
        return QVariant();
    }
    if (command.name == "vxGetLength") {
        const auto recording = _server.recording(first.toString());
        // An unknown recording gets the same answer as an unknown method.
        return recording ? std::optional<QVariant>(recording->length()) : std::nullopt;
    }
    return _server.service() ? _server.service()->called(*this, command.name, command.arguments) : std::nullopt;
}

PeerStream* Peer::stream(uint32_t id) {
    const auto found = _streams.find(id);
    return found == _streams.end() ? nullptr : &found->second;
}

}  // namespace melvix::devserver
