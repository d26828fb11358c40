#pragma once

#include "recorder/tools/Gesture.h"

namespace melvix::recorder {

/// Hears the stage's presses, moves and releases, and turns those that count into the gestures of the current tool.
class PointerInput : public Object {
public:
    /// Gets the presses that count in the modes without a gesture.
    using OtherPress = std::function<void(QPointF stagePoint)>;

    PointerInput(Recording& recording, Surfaces& surfaces, RecorderFields& fields, OtherPress otherPress)
        : _recording(recording), _surfaces(surfaces), _fields(fields), _otherPress(std::move(otherPress)) {}
    ~PointerInput() override { finishGesture(); }

    void start(Stage& stage);
    void stop();
    /// Records a gesture that is under way, as far as it has come.
    void finishGesture(const MouseEvent* release = nullptr);

    /// Presses within the bounds of a shield do not count while it shows.
    void addShield(const Ref<DisplayObject>& object) { _shields.push_back(object); }
    void removeShield(const Ref<DisplayObject>& object);
    void removeShields() { _shields.clear(); }

    Ref<DisplayObject> pointerPicture;
    Ref<DisplayObject> eraserPicture;

private:
    void press(const MouseEvent& event);
    void move(const MouseEvent& event);
    void release(const MouseEvent& event);

    bool counts(const MouseEvent& press) const;
    bool takesItsOwnPresses(const DisplayObject& object) const;
    std::unique_ptr<Gesture> beginGesture(uint32_t tool, QPointF point);
    void skipHitTests(const MouseEvent& press);

    Recording& _recording;
    Surfaces& _surfaces;
    RecorderFields& _fields;
    OtherPress _otherPress;
    std::vector<std::weak_ptr<DisplayObject>> _shields;
    std::unique_ptr<Gesture> _gesture;
    Ref<Container> _untested;  ///< the page, while its children are out of the pointer's reach
    qint64 _lastDrawTime = 0;
    bool _pressedForRemark = false;
};

}  // namespace melvix::recorder
