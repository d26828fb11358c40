/*
 * Draws a stroke on the current surface while its points are recorded, and goes on in a new record
 * with a new shape when the open one is full.
 */
#pragma once

#include "lesson/file/LineStyle.h"
#include "platform/display/Shape.h"
#include "recorder/tools/Trace.h"

namespace melvix::recorder {

/// A stroke in the style that was current at the press.
class PenTrace : public Trace {
public:
    PenTrace(Recording& recording, Surfaces& surfaces, QPointF press)
        : Trace(MouseAction::ACTION_DRAW, recording, surfaces) {
        // Opened here and not in a base constructor, where the virtual call would not reach
        // `recordOpened` below.
        openRecord(onSurface(press));
    }

    void move(const MouseEvent& event) override {
        if (const QPoint point = onSurface(event.stagePosition()); keep(point)) _nowShower->graphics().lineTo(point);
    }

private:
    void recordOpened(MouseAction& record, QPoint start) override {
        record.writeShort(_style.thickness);
        record.writeUnsignedInt(_style.color);
        record.writeFloat(_style.alpha);
        _effort = 0;
        _nowShower = _surfaces.realContainer().emplaceChild<Shape>();
        const Rgb color = _surfaces.black.isOpen() ? Blackboard::CHALK : _style.color;
        _nowShower->graphics().lineStyle(_style.thickness, color, _style.alpha).moveTo(start);
    }
    /// A replayer draws only so much of one stroke.
    bool takeStep(QPointF step) override {
        // With thickness 2, a step of (3, 4) costs 3 + 4 + 2 + 1 = 10. On false the base class
        // opens a new record, which sets the sum back to 0, and charges the step there.
        _effort += step.manhattanLength() + _style.thickness + 1;
        return _effort <= limits::MAX_STROKE_EFFORT;
    }

    const lesson::LineStyle _style = lesson::LineStyle::current();
    Ref<Shape> _nowShower;
    double _effort = 0;
};

}  // namespace melvix::recorder
