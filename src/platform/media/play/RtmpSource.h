#pragma once

#include <deque>

#include "platform/media/codec/FlvUnpacker.h"
#include "platform/media/play/MediaSource.h"
#include "platform/media/play/MessageSpool.h"
#include "platform/media/play/StreamTimeline.h"
#include "platform/rtmp/RtmpStream.h"

namespace melvix::platform {

/// A stream of the media server. It takes all that the server sends, however early, so that nothing else on the
/// connection has to wait.
class RtmpSource : public MediaSource {
public:
    struct Request {
        QString name;
        double start;
        double length;
        bool reset;
    };

    RtmpSource(Ref<RtmpClient> client, const Request& request);

    std::optional<MediaPacket> next() override;
    double newestTime() const override { return std::max(_newestSound, _newestPicture); }
    bool complete() const override { return _complete; }
    double duration() const override { return _duration; }
    bool live() const override { return _kind == Kind::Live; }
    void seek(double seconds) override;
    void setPausedAt(std::optional<double> seconds) override;

private:
    enum class Kind { Unknown, Live, Recorded };
    /// A refill is a seek that the listener does not notice: it has the server go on behind what has arrived.
    enum class Seek { Jump, Refill };

    void sendPlay(const Request& request);
    void receive(const RtmpMessage& message);
    void receiveControl(RtmpControl control);
    void receiveStatus(const QVariantMap& info);
    void receiveSeekOutcome(const QVariantMap& info);
    void receiveData(const RtmpCommand& data);
    void receiveMedia(const RtmpMessage& message);
    bool isRepeated(const RtmpMessage& message, double time);
    void setComplete();
    void steer();
    void sendSeek(double seconds, Seek kind);
    void setServerPaused(bool paused, double seconds);
    bool discarding() const { return _wantedSeek || !_sentSeeks.empty(); }

    Ref<RtmpStream> _stream;
    MessageSpool _spool;
    FlvUnpacker _unpacker;
    StreamTimeline _timeline;
    std::optional<double> _wantedSeek;  ///< not yet sent
    std::deque<Seek> _sentSeeks;        ///< not yet answered
    std::optional<double> _pausedAt;
    Kind _kind = Kind::Unknown;
    double _newestSound = -1;
    double _newestPicture = -1;
    double _duration = 0;
    bool _started = false;
    bool _complete = false;
    bool _serverPaused = false;
    bool _refilled = false;  ///< since the last jump
    bool _soundRepeats = false;
    bool _pictureRepeats = false;
};

}  // namespace melvix::platform
