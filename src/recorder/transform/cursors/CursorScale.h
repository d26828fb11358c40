/*
 * Draws a double arrow lying along the x axis, then turns it to suit the scaling direction. The
 * shape is fixed; redraw only sets the rotation, from the corners of the tool's frame.
 */
#pragma once

#include <QtMath>

#include "recorder/transform/ScaleMode.h"
#include "recorder/transform/cursors/Cursor.h"

namespace melvix::recorder {

/// A double arrow that turns with the tool's frame.
class CursorScale : public Cursor {
public:
    explicit CursorScale(ScaleMode mode = ScaleMode::BOTH, double rotationOffset = 0)
        : mode(mode), rotationOffset(std::isnan(rotationOffset) ? 0 : rotationOffset) {}

    void draw() override {
        drawPolygon({{4.5, -0.5},
                     {4.5, -2.5},
                     {8.5, 0.5},
                     {4.5, 3.5},
                     {4.5, 1.5},
                     {-0.5, 1.5},
                     {-3.5, 1.5},
                     {-3.5, 3.5},
                     {-7.5, 0.5},
                     {-3.5, -2.5},
                     {-3.5, -0.5}});
    }

    void redraw() override {
        if (!tool()) return;
        const double across = directionOf(tool()->topRight - tool()->topLeft);
        const double down = directionOf(tool()->bottomLeft - tool()->topLeft);
        // On an upright frame across is 0 and down is 90, so the modes give 0, 90 and the diagonal
        // 45. Where one angle has wrapped past 180, the average is off by a half turn, which
        // barely shows because both ends of the arrow are alike.
        const double along = mode == ScaleMode::X_AXIS   ? across
                             : mode == ScaleMode::Y_AXIS ? down
                                                         : (across + down) / 2;
        setRotation(rotationOffset + along);
    }

    ScaleMode mode;
    double rotationOffset;  ///< degrees

private:
    static double directionOf(QPointF edge) { return qRadiansToDegrees(std::atan2(edge.y(), edge.x())); }
};

}  // namespace melvix::recorder
