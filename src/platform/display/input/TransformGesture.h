#pragma once

#include <map>

#include "platform/display/InteractiveObject.h"

namespace melvix::platform {

/// Recognises pan with one finger, and pan, pinch and rotation with two, when they come down on its target.
class TransformGesture : public EventDispatcher {
public:
    static constexpr EventType<Event> BEGAN{"gestureBegan"};
    static constexpr EventType<Event> CHANGED{"gestureChanged"};
    static constexpr EventType<Event> ENDED{"gestureEnded"};

    explicit TransformGesture(InteractiveObject* target = nullptr) { setTarget(target); }

    /// Not kept alive. Null unbinds, and drops a gesture in progress.
    void setTarget(InteractiveObject* target);

    // The change since the report before.
    double scale() const { return _scale; }
    double rotation() const { return _rotation; }   ///< clockwise radians
    double offsetX() const { return _offset.x(); }  ///< in the coordinates of the target's parent
    double offsetY() const { return _offset.y(); }

private:
    void begin(TouchEvent& event);
    void move(TouchEvent& event);
    void end(TouchEvent& event);

    Object _listening;
    std::weak_ptr<Container> _space;
    std::map<int, QPointF> _fingers;  ///< on the stage
    bool _began = false;
    double _scale = 1;
    double _rotation = 0;
    QPointF _offset;
};

}  // namespace melvix::platform
