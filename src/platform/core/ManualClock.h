#pragma once

#include "platform/core/Basics.h"

namespace melvix::platform {

/// While one exists, time stands still until it is moved by hand, and random numbers repeat from run to run.
class ManualClock {
public:
    ManualClock();
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;
    ~ManualClock();

    /// Runs every timer, frame and deferred call of the next `milliseconds`, each at its own moment.
    void advance(double milliseconds);
    /// Moves to the moment of the next frame, `count` times.
    void advanceFrames(int count = 1);
    /// Without moving time, waits until deferred calls have run and no `PendingWork` (loads, decoding) is left.
    /// Returns false when some is still left after `timeoutMs` of real time.
    bool settle(int timeoutMs = 20'000);
};

}  // namespace melvix::platform
