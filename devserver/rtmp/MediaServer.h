#pragma once

#include <QHash>
#include <QTcpServer>

#include "devserver/rtmp/MediaService.h"
#include "devserver/rtmp/Peer.h"

namespace melvix::devserver {

/// The RTMP side, under any application name: recordings, which it sends as fast as a client takes them,
/// "vxGetLength", and live streams. All other calls go to its service.
class MediaServer {
public:
    explicit MediaServer(QString folder);
    ~MediaServer();

    Result<> listen(int port);
    int port() const { return _listener.serverPort(); }

    const Ref<MediaService>& service() const { return _service; }
    void setService(Ref<MediaService> service) { _service = std::move(service); }
    const std::vector<Ref<Peer>>& peers() const { return _peers; }

    /// The file `name` + ".flv" of the folder.
    std::optional<Recording> recording(const QString& name) const;
    /// A `Broadcast` publishes to it from within the server.
    Ref<LiveChannel> channel(const QString& name);

    // Misbehaviour, for tests.

    bool refusing() const { return _refusing; }
    void setRefusing(bool refusing) { _refusing = refusing; }
    /// Sends no media from that time of a stream on, while commands still work: recordings wait, live media is lost.
    /// Set it before a recording plays. Once a client stands at it, `stall(0)` makes seeking back fruitless too.
    void stall(double fromSeconds = 0) { _stalledFrom = fromSeconds; }
    void endStall();
    bool withholds(const RtmpMessage& message) const;
    void dropConnections();

    /// Grows with the traffic, so that a test can tell when all is quiet.
    qint64 messageCount() const { return _messageCount; }
    void countMessage() { ++_messageCount; }

private:
    friend class Peer;

    void remove(const Peer& peer);

    QString _folder;
    QTcpServer _listener;
    QHash<QString, std::weak_ptr<LiveChannel>> _channels;
    std::vector<Ref<Peer>> _peers;
    Ref<MediaService> _service;
    std::optional<double> _stalledFrom;
    qint64 _messageCount = 0;
    bool _refusing = false;
};

}  // namespace melvix::devserver
