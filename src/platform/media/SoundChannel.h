#pragma once

#include "platform/core/EventDispatcher.h"

namespace melvix::platform {

class Playout;
class Sound;

/// One playing of a `Sound`, which makes it.
class SoundChannel : public EventDispatcher {
public:
    /// The last loop has been heard to its end. Not sent after `stop`.
    static constexpr EventType<Event> SOUND_COMPLETE{"soundComplete"};

    /// How many channels are playing in the whole application.
    static size_t playingCount();

    void stop();
    bool playing() const { return _playout != nullptr; }
    /// Milliseconds into the sound.
    double position() const;

    /// From 0 to 1.
    double volume() const { return _volume; }
    void setVolume(double volume);

private:
    friend class Sound;

    void start(Ref<Sound> sound, double startMs, int loops);
    void receiveStatus(const QString& code);
    void endLoop();

    Ref<Sound> _sound;
    Ref<Playout> _playout;
    double _start = 0;  ///< seconds
    double _lastPosition = 0;
    double _volume = 1;
    int _loopsLeft = 0;
};

}  // namespace melvix::platform
