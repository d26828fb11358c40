#pragma once

#include <cmath>
#include <deque>

#include "platform/media/codec/PictureDecoder.h"

namespace melvix::platform {

/// While a stream plays, its picture changes on this beat of its own time.
constexpr double PICTURE_BEAT_SECONDS = 0.02;

/// The latest beat at or before `time` of the stream, whose picture shows then while it plays.
inline double pictureBeatAt(double time) {
    // A hair, against the rounding of times that lie on a beat.
    constexpr double slack = 1e-6;
    return std::floor(time / PICTURE_BEAT_SECONDS + slack) * PICTURE_BEAT_SECONDS;
}

/// The pictures of a stream, each decoded when its time has come. Those that a key frame overtakes, once its picture
/// shows, are never decoded.
class PictureTrack {
public:
    /// Empties it, and keeps the picture.
    void restart();
    /// `now` is the stream's time.
    void add(MediaPacket packet, double now);

    /// Decodes what is due, a limited amount at a time, and says whether there is a new picture to show. The first
    /// picture is due at once.
    bool advanceTo(double time);
    bool hasDue(double time) const { return !_waiting.empty() && (_waiting.front().time <= time || !_hasPicture); }
    /// At the stream's end: brings out the pictures that the decoder holds back.
    bool finish();
    /// In place of `advanceTo` while nobody looks.
    void dropOvertaken(double time);

    QImage picture() { return _decoder.picture(); }
    QSize size() const { return _decoder.size(); }

private:
    MediaPacket takeFirst();
    void decodeFirst();

    PictureDecoder _decoder;
    std::deque<MediaPacket> _waiting;
    std::deque<double> _keyFrameTimes;  ///< at which those that wait show
    qsizetype _waitingBytes = 0;
    bool _hasKeyFrame = false;
    bool _hasPicture = false;
    bool _changed = false;
};

}  // namespace melvix::platform
