#pragma once

#include <vector>

#include "platform/core/Ease.h"
#include "platform/core/Object.h"

namespace melvix::platform {

/// A number of an object that a tween can change. Those of display objects are in `platform/display/Animated.h`.
struct TweenProperty {
    std::function<double(Object&)> get;
    std::function<void(Object&, double)> set;

    template <class T>
    static TweenProperty of(double (T::*getter)() const, void (T::*setter)(double)) {
        return {[getter](Object& target) { return (dynamic_cast<T&>(target).*getter)(); },
                [setter](Object& target, double value) { (dynamic_cast<T&>(target).*setter)(value); }};
    }
};

/// A throw that slows down and ends between two bounds. Times in seconds.
struct Inertia {
    double velocity = 0;    ///< units a second at the start
    double resistance = 1;  ///< velocity lost in a second
    double min = 0;
    double max = 0;
    double minDuration = 0;
    double maxDuration = 0;
    double overshootDuration = 0;  ///< the most that passing a bound and coming back may add
};

/// Changes numbers of a target from frame to frame. It ends with its target, which it does not keep alive.
///
///     Tween::start(view.get(), 0.4).to(animated::x, 0).onComplete(this, [this] { arrived(); });
///
/// The reference that the makers return is for that one statement.
class Tween {
public:
    /// Replaces the target's other tweens, whose completion actions then never run.
    static Tween& start(Object* target, double seconds);
    /// Runs beside the target's other tweens.
    static Tween& add(Object* target, double seconds);
    static Tween& inertia(Object* target, TweenProperty property, const Inertia& inertia);
    /// A call that counts as a tween of `owner`, so `stop` and `finishAll` reach it.
    static void delayedCall(double seconds, Object* owner, Action action);

    /// Stops the target's tweens where they are, without their completion actions.
    static void stop(const Object* target);
    /// Brings every tween of the application to its end: final values applied, completion actions run.
    static void finishAll();
    static bool isTweening(const Object* target);

    /// The start value is read when the delay is over.
    Tween& to(TweenProperty property, double end);
    /// `ease::quadOut` unless given.
    Tween& eased(Ease ease);
    Tween& delay(double seconds);
    Tween& onUpdate(const Object* owner, Action action);
    Tween& onComplete(const Object* owner, Action action);

private:
    friend class TweenRunner;

    /// Its value is start + (end - start) * e + swing * e * (1 - e) at eased progress e.
    struct Track {
        TweenProperty property;
        double end;
        double start = 0;
        double swing = 0;
    };

    Tween(Object* target, double seconds);

    void advance(double now);
    void apply(double progress);

    Object* _target;
    Lifeline _lifeline;
    double _begin;
    double _duration;
    Ease _ease = ease::quadOut;
    std::vector<Track> _tracks;
    Action _onUpdate;
    Action _onComplete;
    bool _begun = false;
    bool _ended = false;
};

}  // namespace melvix::platform
