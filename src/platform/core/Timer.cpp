/*
 * Runs a timer as a chain of single scheduler tasks, each tick placing the next. `_ticket` is set
 * exactly while a tick is pending.
 */
#include "platform/core/Timer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Scheduler.h"

namespace melvix::platform {
namespace {

constexpr std::chrono::milliseconds CATCH_UP_LIMIT{250};
constexpr double LONGEST_DELAY_MS = 1e12;

}  // namespace

void Timer::start() {
    if (!running()) scheduleAt(Scheduler::instance().now() + period());
}

void Timer::stop() {
    if (_ticket) Scheduler::instance().cancel(*_ticket);
    _ticket.reset();
}

void Timer::reset() {
    stop();
    _currentCount = 0;
}

void Timer::restart() {
    reset();
    start();
}

void Timer::setDelay(double delay) {
    _delay = delay;
    if (!running()) return;
    stop();
    start();
}

double Timer::remaining() const {
    if (!_ticket) return 0;
    return double(std::max(Time(0), _ticket->first - Scheduler::instance().now()).count()) / 1000;
}

Timer::Time Timer::period() const {
    // With 1.0 as the first argument of `max`, a not-a-number delay also becomes 1. The upper
    // bound keeps the microseconds within 64 bits.
    return Time(std::llround(std::min(std::max(1.0, _delay), LONGEST_DELAY_MS) * 1000));
}

void Timer::scheduleAt(Time due) {
    _ticket = Scheduler::instance().schedule(due, [this] { tick(); });
}

void Timer::tick() {
    const Time due = _ticket->first;
    _ticket.reset();
    ++_currentCount;
    const bool last = _repeatCount > 0 && _currentCount >= _repeatCount;
    // Scheduled before the handlers run, so that they can stop it. With a period of 20 ms, a tick
    // due at 100 but run at 1000 is followed by one due at 750, not 120.
    if (!last) scheduleAt(std::max(due + period(), Scheduler::instance().now() - CATCH_UP_LIMIT));

    const auto line = lifeline();
    dispatch(TIMER);
    if (last && line.alive()) dispatch(TIMER_COMPLETE);
}

}  // namespace melvix::platform
