#pragma once

#include "platform/core/Basics.h"

namespace melvix::platform {

/// The clock of a replay: a media stream, or a free-running counter.
class IGetTimer {
public:
    virtual ~IGetTimer() = default;

    /// How far it has run, in seconds.
    virtual double time() const = 0;
    /// Moves it to that time.
    virtual void setTimer(double seconds) = 0;
    virtual void resume() = 0;
    /// A toggle: a running clock pauses, and a paused one goes on.
    virtual void pause() = 0;
    /// It is not used afterwards.
    virtual void dispose() = 0;
};

}  // namespace melvix::platform
