#pragma once

#include <chrono>
#include <optional>

#include "platform/core/EventDispatcher.h"

namespace melvix::platform {

/// Ticks at a steady rate: a late tick does not shift those after it, and ticks missed within the last quarter of a
/// second are made up. It stops when it is destroyed, also from its own handler.
class Timer : public EventDispatcher {
public:
    static constexpr EventType<Event> TIMER{"timer"};
    /// Follows the last tick of a timer with a repeat count.
    static constexpr EventType<Event> TIMER_COMPLETE{"timerComplete"};

    /// `delay` in milliseconds; less than 1 counts as 1. A `repeatCount` of 0 never ends.
    explicit Timer(double delay, int repeatCount = 0) : _delay(delay), _repeatCount(repeatCount) {}
    ~Timer() override { stop(); }

    /// Starting a running timer changes nothing.
    void start();
    void stop();
    /// Stops, and sets the count of ticks back to 0.
    void reset();
    void restart();

    bool running() const { return _ticket.has_value(); }
    int currentCount() const { return _currentCount; }
    int repeatCount() const { return _repeatCount; }
    void setRepeatCount(int count) { _repeatCount = count; }
    double delay() const { return _delay; }
    /// Milliseconds until the next tick; 0 when it is stopped.
    double remaining() const;
    /// A running timer begins the new period now.
    void setDelay(double delay);

private:
    using Time = std::chrono::microseconds;

    Time period() const;
    void scheduleAt(Time due);
    void tick();

    double _delay;
    int _repeatCount;
    int _currentCount = 0;
    std::optional<std::pair<Time, uint64_t>> _ticket;
};

}  // namespace melvix::platform
