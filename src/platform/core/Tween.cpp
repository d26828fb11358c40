/*
 * Moves properties of objects towards end values over time. A process-wide runner owns the tweens
 * and listens to the frame beat while it has some; on each frame it hands them the time, and they
 * write their values and call back. Stopping or arriving only marks a tween as ended, and the
 * runner removes it after the walk, so callbacks may stop tweens freely.
 */
#include "platform/core/Tween.h"

#include <algorithm>

#include "platform/core/Clock.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/UncaughtErrors.h"

namespace melvix::platform {

/// Holds the running tweens and steps them on each frame.
class TweenRunner : public EventDispatcher {
public:
    static TweenRunner& instance() {
        static auto& runner = *new TweenRunner;
        return runner;
    }

    Tween& add(Object* target, double seconds) {
        // Registering the same method again changes nothing, so frames are heard once however many
        // tweens are added.
        on(Event::ENTER_FRAME, this, &TweenRunner::step);
        return *tweens.emplace_back(new Tween(target, seconds));
    }

    /// Tweens that callbacks start meanwhile are left for the next frame.
    void advanceAll(double now) {
        // Walks a copy, because a callback that adds a tween may reallocate the list.
        for (const auto& tween : std::vector(tweens)) runProtected([&] { tween->advance(now); });
        // Keeps the ended tweens until the erasing is done; their captures may touch the list as
        // they die.
        const auto before = tweens;
        std::erase_if(tweens, [](const auto& tween) { return tween->_ended; });
    }

    std::vector<Ref<Tween>> tweens;

private:
    void step() {
        advanceAll(Clock::seconds());
        if (tweens.empty()) off(Event::ENTER_FRAME, this);
    }
};

Tween::Tween(Object* target, double seconds)
    : _target(target), _lifeline(target->lifeline()), _begin(Clock::seconds()), _duration(std::max(0.0, seconds)) {}

Tween& Tween::start(Object* target, double seconds) {
    stop(target);
    return add(target, seconds);
}

Tween& Tween::add(Object* target, double seconds) {
    return TweenRunner::instance().add(target, seconds);
}

Tween& Tween::inertia(Object* target, TweenProperty property, const Inertia& inertia) {
    constexpr double quinticStartSlope = 5;
    const double from = property.get(*target);
    const double duration =
        std::clamp(std::abs(inertia.velocity) / inertia.resistance, inertia.minDuration, inertia.maxDuration);
    // The curve starts at five times its average speed, so dividing by 5 makes it leave at the
    // given velocity: 1000 per second for 2 seconds covers 400.
    const double freeWay = inertia.velocity * duration / quinticStartSlope;
    const double end = std::clamp(from + freeWay, inertia.min, std::max(inertia.min, inertia.max));

    const double cutOff = from + freeWay - end;
    // Without velocity there is nothing to divide by; a value outside the range then glides to the
    // nearer bound without swing.
    const double shareCutOff = freeWay == 0 ? 0 : std::clamp(cutOff / freeWay, 0.0, 1.0);
    auto& tween = start(target, duration + inertia.overshootDuration * shareCutOff / 2).eased(ease::quintOut);
    // The swing restores the starting speed that the cut-off took. From 0 with a free way of 400
    // and an end at 100, it is 300: the value 400p - 300p² peaks near 133 and returns to 100.
    tween._tracks.push_back({std::move(property), end, from, freeWay == 0 ? 0 : cutOff});
    return tween;
}

void Tween::delayedCall(double seconds, Object* owner, Action action) {
    // A tween without tracks, whose duration is the wait. Stopping the owner's tweens, or calling
    // `start` for it, cancels the call too.
    add(owner, seconds).onComplete(owner, std::move(action));
}

void Tween::stop(const Object* target) {
    for (const auto& tween : TweenRunner::instance().tweens) {
        if (tween->_target == target) tween->_ended = true;
    }
}

void Tween::finishAll() {
    // Infinite time lies past every delay and duration, so each tween jumps to its end.
    TweenRunner::instance().advanceAll(INFINITY);
}

bool Tween::isTweening(const Object* target) {
    const auto& tweens = TweenRunner::instance().tweens;
    return std::any_of(tweens.begin(), tweens.end(), [&](const auto& tween) {
        return tween->_target == target && !tween->_ended && tween->_lifeline.alive();
    });
}

Tween& Tween::to(TweenProperty property, double end) {
    _tracks.push_back({std::move(property), end});
    return *this;
}

Tween& Tween::eased(Ease ease) {
    _ease = ease;
    return *this;
}

Tween& Tween::delay(double seconds) {
    _begin += seconds;
    return *this;
}

Tween& Tween::onUpdate(const Object* owner, Action action) {
    _onUpdate = owner->guard(std::move(action));
    return *this;
}

Tween& Tween::onComplete(const Object* owner, Action action) {
    _onComplete = owner->guard(std::move(action));
    return *this;
}

void Tween::advance(double now) {
    constexpr double clockGrain = 2e-6;
    // Keeps a shared target in place through the setters and callbacks below, even if one drops
    // the last other reference.
    const auto hold = _lifeline.hold();
    if (!hold) _ended = true;
    if (_ended || now < _begin) return;

    // The grain absorbs rounding that would cost an extra frame. A duration of 0 always arrives,
    // so the division below never meets it.
    const bool arrived = now - _begin >= _duration - clockGrain;
    _ended = arrived;
    apply(arrived ? 1 : _ease((now - _begin) / _duration));
    if (_onUpdate) _onUpdate();
    if (arrived && _onComplete) _onComplete();
}

void Tween::apply(double progress) {
    if (!std::exchange(_begun, true)) {
        // Read at the first step, after any delay, so changes made while waiting count.
        for (auto& track : _tracks) track.start = track.property.get(*_target);
    }
    for (const auto& track : _tracks) {
        const double value = std::lerp(track.start, track.end, progress) + track.swing * progress * (1 - progress);
        track.property.set(*_target, value);
    }
}

}  // namespace melvix::platform
