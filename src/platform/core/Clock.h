#pragma once

#include <QDateTime>

#include "platform/core/Object.h"

namespace melvix::platform {

/// The one source of time and chance, so that a `ManualClock` can stand in for both.
class Clock {
public:
    /// Milliseconds since the application started.
    static qint64 now();
    /// The same in seconds, with the fraction of a millisecond.
    static double seconds();
    static QDateTime dateTime();

    /// Uniform in [0, 1).
    static double random();
    static void seedRandom(uint32_t seed);
};

/// Runs `action` on a later turn of the event thread, unless `owner` has ended by then.
void callLater(const Object* owner, Action action);
void callAfter(double milliseconds, const Object* owner, Action action);

}  // namespace melvix::platform
