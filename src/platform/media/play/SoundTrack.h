#pragma once

#include "platform/media/audio/Voice.h"
#include "platform/media/codec/SoundDecoder.h"

namespace melvix::platform {

/// The sound of a stream, laid out in time: gaps become silence, so what is heard is also the stream's clock.
/// Times are seconds into the stream.
class SoundTrack {
public:
    /// Empties it and pauses.
    void restartAt(double time);
    void add(const MediaPacket& packet);
    /// Lets time pass until then without sound.
    void padTo(double time);
    void skipTo(double time) { _voice.skipTo(positionOf(time)); }

    double time() { return _origin + secondsOf(_voice.heard()); }
    /// Up to where there is something to play.
    double end() const { return _origin + secondsOf(_voice.written()); }
    bool drained() { return _voice.heard() >= _voice.written(); }
    /// Whether it ends in silence that was put in for want of sound.
    bool silent() const { return _silent; }

    Voice& voice() { return _voice; }

private:
    int64_t positionOf(double time) const { return framesOf(time - _origin); }

    SoundDecoder _decoder;
    Voice _voice;
    double _origin = 0;
    bool _silent = true;
};

}  // namespace melvix::platform
