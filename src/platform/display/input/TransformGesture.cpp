/*
 * Follows up to two fingers that come down on the target and reports how they move as changes
 * since the previous report. A touch on the target starts the tracking, and listeners on the stage
 * then feed each tracked finger's moves and its end. The stored stage positions are the baseline
 * that the next move is measured against.
 */
#include "platform/display/input/TransformGesture.h"

#include <QLineF>

#include <numbers>

#include "platform/display/Stage.h"

namespace melvix::platform {

void TransformGesture::setTarget(InteractiveObject* target) {
    // A gesture in progress ends here without an ENDED.
    _listening.cancelCallbacks();
    _fingers.clear();
    _began = false;
    if (target) target->on(TouchEvent::TOUCH_BEGIN, &_listening, [this](TouchEvent& event) { begin(event); });
}

void TransformGesture::begin(TouchEvent& event) {
    const auto& target = static_cast<InteractiveObject&>(*event.currentTarget());
    Stage* stage = target.stage();
    if (!stage || _fingers.size() >= 2) return;

    _space = refOf(target.parent());
    _fingers[event.touchPointID] = event.stagePosition();
    // Fingers slide off the target, so they are followed on the stage: on the way down, and when it is hit itself.
    for (const EventName type : {TouchEvent::TOUCH_MOVE, TouchEvent::TOUCH_END}) stage->off(type, &_listening);
    for (const bool capture : {true, false}) {
        const auto follow = [this](TouchEvent& next) {
            if (next.eventPhase() == Event::Phase::Bubbling || !_fingers.contains(next.touchPointID)) return;
            next.type() == TouchEvent::TOUCH_MOVE ? move(next) : end(next);
        };
        stage->on(TouchEvent::TOUCH_MOVE, &_listening, follow, {.capture = capture});
        stage->on(TouchEvent::TOUCH_END, &_listening, follow, {.capture = capture});
    }
}

void TransformGesture::move(TouchEvent& event) {
    const auto space = _space.lock();
    if (!space) return;

    const auto span = [&] {
        // With one finger both ends are the same point, so the length is 0 and only the centre
        // counts.
        return QLineF(space->globalToLocal(_fingers.begin()->second), space->globalToLocal(_fingers.rbegin()->second));
    };
    const QLineF before = span();
    _fingers[event.touchPointID] = event.stagePosition();
    const QLineF after = span();

    const bool pinches = before.length() > 0 && after.length() > 0;
    const double turn = std::atan2(after.dy(), after.dx()) - std::atan2(before.dy(), before.dx());
    _scale = pinches ? after.length() / before.length() : 1;
    // Wraps the turn the short way round: from 170° to -170° the difference is -340°, which
    // becomes 20°.
    _rotation = pinches ? std::remainder(turn, 2 * std::numbers::pi) : 0;
    _offset = after.center() - before.center();

    // A listener to BEGAN may destroy this gesture, so that is checked before CHANGED.
    const auto line = lifeline();
    if (!std::exchange(_began, true)) dispatch(BEGAN);
    if (line.alive()) dispatch(CHANGED);
}

void TransformGesture::end(TouchEvent& event) {
    _fingers.erase(event.touchPointID);
    // While one finger remains, the gesture goes on as a pan.
    if (_fingers.empty() && std::exchange(_began, false)) dispatch(ENDED);
}

}  // namespace melvix::platform
