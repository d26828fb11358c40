#pragma once

#include "platform/core/Timer.h"

namespace melvix::player {

/// Watches a stream that has run dry: three tries five seconds apart, and then a new stream.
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
    };

    explicit StallRecovery(Playback playback);

    /// The tries of an earlier stall still count until `clear`.
    void begin();
    void clear();

private:
    void tryAgain();

    Playback _playback;
    Timer _timer;
    double _resumeTime = 0;
    int _tries = 0;
};

}  // namespace melvix::player
