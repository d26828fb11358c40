/*
 * Drives the process-wide scheduler by hand, from the constructor that stops its time to the
 * destructor that lets it run on.
 */
#include "platform/core/ManualClock.h"

#include <cmath>

#include "platform/core/Background.h"
#include "platform/core/Clock.h"
#include "platform/core/EventLoop.h"
#include "platform/core/Frames.h"
#include "platform/core/Scheduler.h"

namespace melvix::platform {

ManualClock::ManualClock() {
    Scheduler::instance().setManual(true);
    // Stopping rounds time up to a whole second; tasks that this jump made due run here.
    advance(0);
    Clock::seedRandom(1);
}

ManualClock::~ManualClock() {
    Scheduler::instance().setManual(false);
}

void ManualClock::advance(double milliseconds) {
    auto& scheduler = Scheduler::instance();
    scheduler.advanceTo(scheduler.now() + Scheduler::Time(std::llround(milliseconds * 1000)));
}

void ManualClock::advanceFrames(int count) {
    for (int frame = 0; frame < count; ++frame) Scheduler::instance().advanceTo(Frames::nextFrameTime());
}

bool ManualClock::settle(int timeoutMs) {
    const auto settled = [this] {
        // Repeated at each check, since work that finishes may schedule further calls for the
        // present moment.
        advance(0);
        return PendingWork::count() == 0;
    };
    return EventLoop::runUntil(settled, timeoutMs);
}

}  // namespace melvix::platform
