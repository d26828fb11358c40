#pragma once

#include <optional>

#include "platform/core/Clock.h"
#include "platform/core/IGetTimer.h"

namespace melvix::lesson {

/// The time since its construction. A pause only freezes the reading: afterwards it jumps to the time that has passed.
class PlayTimerCounter : public IGetTimer {
public:
    double time() const override { return double(_frozenAt.value_or(Clock::now()) - _start) / 1000; }
    /// Sets the start, in milliseconds of `Clock`.
    void setTime(qint64 start) { _start = start; }
    /// This clock cannot be moved.
    void setTimer(double) override {}
    void pause() override { _frozenAt = _frozenAt ? std::nullopt : std::optional(Clock::now()); }
    void resume() override { _frozenAt.reset(); }
    void play() { resume(); }
    void dispose() override {}

private:
    qint64 _start = Clock::now();
    std::optional<qint64> _frozenAt;
};

}  // namespace melvix::lesson
