#pragma once

#include "platform/core/Timer.h"

namespace melvix::player {

/// Watches a stream that has run dry: three tries five seconds apart, and then a new stream. A new stream that runs dry
/// in its turn before it has played is not replaced again: the stream cannot go on.
class StallRecovery : public Object {
public:
    /// What it needs of the player.
    struct Playback {
        std::function<double()> time;
        Action resume;
        std::function<void(double seconds)> seek;
        /// Replaces the stream by one that plays from that time.
        std::function<void(double seconds)> reopen;
        std::function<void(const QString& text)> notify;
        /// Whether the stream's time should move on: it plays, and is neither paused nor waiting for a load.
        std::function<bool()> moving;
        /// Its time has stood for as long as a stall may wait before its first try. False: no try.
        std::function<bool()> stands;
        /// Neither the tries nor a new stream brought it back.
        Action giveUp;
    };

    explicit StallRecovery(Playback playback);

    /// The tries of an earlier stall still count until `clear`.
    void begin();
    void clear();
    bool running() const { return _timer.running(); }
    /// Until `stop`, watches for a stream that stands though it should move, whether or not it says that it ran dry:
    /// its server may be sending what cannot be played, or nothing after a seek.
    void watch();
    /// Ends the watch and the tries.
    void stop();

private:
    void tryAgain();
    void look();

    Playback _playback;
    Timer _timer;
    Timer _watch;
    double _resumeTime = 0;
    int _tries = 0;
    bool _renewed = false;  ///< the stream is a new one that has not played yet
    double _watchedTime = 0;
    qint64 _standsSince = 0;
};

}  // namespace melvix::player
