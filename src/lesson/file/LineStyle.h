#pragma once

#include "platform/core/Basics.h"

namespace melvix::lesson {

class MouseAction;

/// The payload of a line, rectangle or ellipse. Only the values that its `kind` uses are stored.
struct LineStyle {
    enum Kind : int { Solid, Dashed, Arrow, DashedArrow, Wavy, Double };

    int thickness = 0;
    Rgb color = 0;
    double alpha = 0;
    Kind kind = Solid;
    int dash = 0;
    int arrowLength = 0;
    int arrowAngle = 0;  ///< degrees
    int waveLength = 0;
    int waveHeight = 0;
    int gap = 0;

    /// The process-wide tool style of `MouseAction`.
    static LineStyle current();
    /// Both work at the payload's position.
    static LineStyle readFrom(MouseAction& record);
    void writeTo(MouseAction& record) const;
};

}  // namespace melvix::lesson
