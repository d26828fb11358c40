/*
 * Accepts RTMP connections, keeps a `Peer` for each, and gives out recordings from its folder and
 * live channels by name. Channels are held weakly here: they last as long as a user holds them,
 * and publisher and listeners meet by asking for the same name.
 */
#include "devserver/rtmp/MediaServer.h"

namespace melvix::devserver {

MediaServer::MediaServer(QString folder) : _folder(std::move(folder)) {
    // One signal may stand for several waiting connections, so all are taken.
    QObject::connect(&_listener, &QTcpServer::newConnection, &_listener, [this] {
        while (QTcpSocket* socket = _listener.nextPendingConnection()) _peers.push_back(make<Peer>(*this, socket));
    });
}

MediaServer::~MediaServer() {
    // Ending a stream tells its listeners, which needs the rest of the server.
    _service.reset();
    _peers.clear();
}

Result<> MediaServer::listen(int port) {
    if (_listener.listen(QHostAddress::LocalHost, quint16(port))) return {};
    return Failure{QString("cannot listen on RTMP port %1").arg(port)};
}

std::optional<Recording> MediaServer::recording(const QString& name) const {
    // The name becomes part of a path, so one with a ".." part counts as not found.
    if (name.split('/').contains("..")) return {};
    auto recording = Recording::load(_folder + '/' + name + (name.endsWith(".flv") ? "" : ".flv"));
    return recording ? std::optional(std::move(*recording)) : std::nullopt;
}

Ref<LiveChannel> MediaServer::channel(const QString& name) {
    if (auto known = _channels.value(name).lock()) return known;
    // Names whose channel is gone are cleared out whenever a new one is made.
    _channels.removeIf([](const auto& entry) { return entry.value().expired(); });
    auto channel = make<LiveChannel>();
    _channels.insert(name, channel);
    return channel;
}

void MediaServer::endStall() {
    // This comes first, as `withholds` would otherwise still hold the media back.
    _stalledFrom.reset();
    for (const auto& peer : _peers) peer->sendRecordings();
}

bool MediaServer::withholds(const RtmpMessage& message) const {
    // Timestamps are in milliseconds: `stall(2.5)` withholds media from 2500 on.
    return _stalledFrom && message.isMedia() && message.timestamp >= *_stalledFrom * 1000;
}

void MediaServer::dropConnections() {
    for (const auto& peer : _peers) peer->drop();
}

void MediaServer::remove(const Peer& peer) {
    std::erase_if(_peers, [&](const Ref<Peer>& candidate) { return candidate.get() == &peer; });
}

}  // namespace melvix::devserver
