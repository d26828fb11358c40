#pragma once

#include "lesson/Figure.h"
#include "platform/display/Shape.h"
#include "recorder/tools/Gesture.h"

namespace melvix::recorder {

/// Pulls a line, a rectangle or an ellipse out of the press; with Shift the ellipse is a circle. It ends where its
/// preview ended.
class FigureGesture : public Gesture {
public:
    FigureGesture(uint32_t code, Recording& recording, Surfaces& surfaces, QPointF press);

    void move(const MouseEvent& event) override;
    void finish(const MouseEvent* release) override;

private:
    bool leavesBlackboard(const lesson::Figure& figure) const;

    Ref<MouseAction> _record;
    Ref<Shape> _nowShower;
    lesson::Figure _figure;
    /// The end that the preview showed last; none before the first move.
    std::optional<QPointF> _tempAry;
};

}  // namespace melvix::recorder
