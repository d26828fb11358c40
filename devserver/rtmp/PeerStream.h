#pragma once

#include "devserver/rtmp/LiveChannel.h"
#include "devserver/rtmp/Recording.h"
#include "platform/rtmp/wire/RtmpCommand.h"
#include "platform/rtmp/wire/RtmpSession.h"

namespace melvix::devserver {

class MediaServer;

/// One stream of a peer: it plays a recording, listens to a live channel or publishes to one.
class PeerStream final : private LiveChannel::Listener {
public:
    PeerStream(MediaServer& server, RtmpSession& session, uint32_t id) : _server(server), _session(session), _id(id) {}
    PeerStream(const PeerStream&) = delete;
    ~PeerStream() { close(); }

    void command(const RtmpCommand& command);
    /// Media or data from a publisher.
    void receive(const RtmpMessage& message);
    /// Queues the recording's next tag, and says whether there was one to send.
    bool sendNext();
    bool paused() const { return _paused; }

private:
    void play(const QString& name, double startMs);
    void publish(const QString& name);
    void seek(double milliseconds);
    void setPaused(bool paused, double milliseconds);
    void close();
    void moveTo(double milliseconds);
    void announcePlay();
    void announceEnd();
    void queue(RtmpMessage message);
    RtmpMessage report(const QVariantMap& info) const;

    void relay(const RtmpMessage& message) override;
    void publishingChanged(bool publishing) override;

    MediaServer& _server;
    RtmpSession& _session;
    uint32_t _id;
    std::optional<Recording> _recording;
    size_t _next = 0;  ///< one past the number of tags once the end has been announced
    Ref<LiveChannel> _listened;
    Ref<LiveChannel> _published;
    bool _paused = false;
    bool _needsKeyFrame = true;
};

}  // namespace melvix::devserver
