#pragma once

#include "platform/core/Timer.h"
#include "platform/media/play/MediaSource.h"
#include "platform/media/play/PictureTrack.h"
#include "platform/media/play/SoundTrack.h"

namespace melvix::platform {

/// Plays a source in time: it waits for enough of it, keeps the sound decoded ahead of the speakers and the pictures
/// in step with the sound, and tells a stall from the end. Always made by `make`.
class Playout : public Object {
public:
    /// Any may be empty. They run on turns of their own, in order, and may drop the playout.
    struct Handlers {
        /// The source's reports, and those of the buffer, of pausing and of the end.
        std::function<void(const QVariantMap& info)> status;
        std::function<void(const QString& method, const QVariantList& arguments)> data;
        Action picture;
    };

    Playout(Ref<MediaSource> source, double start, Handlers handlers);

    bool paused() const { return _paused; }
    void setPaused(bool paused);
    void seek(double seconds);
    void setVolume(double volume) { _sound.voice().setVolume(volume); }
    void setShowsPictures(bool shows);

    double time();
    double bufferTime() const;
    double bufferLength();
    PictureTrack& pictures() { return _pictures; }

private:
    enum class State { Buffering, Playing, Ended };

    void receiveStatus(const QVariantMap& info);
    void report(const QVariantMap& info);
    void wake();
    void update();
    void keepUpWithLive();
    /// False when there is more to do than fits into one turn; so too `showPictures`.
    bool feed();
    void bridgeSilence();
    void startWhenFilled();
    void runDry();
    void end();
    bool showPictures();
    /// The time whose picture shows: while it plays, that of the latest beat of the pictures.
    double pictureTime();
    void setState(State state);

    Ref<MediaSource> _source;
    Handlers _handlers;
    SoundTrack _sound;
    PictureTrack _pictures;
    std::optional<MediaPacket> _early;  ///< taken from the source, and not yet due
    Timer _timer;
    State _state = State::Buffering;
    double _endTime = 0;
    bool _paused = false;
    bool _showsPictures = false;
    bool _hasPlayed = false;
    bool _woken = false;
};

}  // namespace melvix::platform
