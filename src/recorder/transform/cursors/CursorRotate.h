/*
 * Draws a curved arrow as one filled path: along an inner arc of radius 4, back along an outer one
 * of radius 6, then round the head.
 */
#pragma once

#include <QtMath>

#include "recorder/transform/cursors/Cursor.h"

namespace melvix::recorder {

/// A curved arrow.
class CursorRotate : public Cursor {
public:
    void draw() override {
        if (!beginDrawing()) return;
        styledLine().beginFill(fillColor, fillAlpha);
        drawArc(0, 0, 4, M_PI, -M_PI_2);
        drawArc(0, 0, 6, -M_PI_2, M_PI, false);
        graphics().lineTo(-8, 0).lineTo(-5, 4).lineTo(-2, 0).lineTo(-4, 0).endFill();
    }

    /// The angles are counter-clockwise radians. Without `useMove`, a line leads to the arc's start.
    void drawArc(double originX, double originY, double radius, double angle1, double angle2, bool useMove = true) {
        const auto at = [&](double angle, double distance) {
            return QPointF(originX + distance * std::cos(angle), originY - distance * std::sin(angle));
        };
        // Keeps each piece within 45 degrees, where a quadratic curve stays close to a circle. A
        // quarter turn gives 1 + 2 = 3 curves with a half step of 15 degrees.
        const double curves = 1 + std::floor(std::abs(angle2 - angle1) / M_PI_4);
        const double halfStep = (angle2 - angle1) / (2 * curves);

        useMove ? graphics().moveTo(at(angle1, radius)) : graphics().lineTo(at(angle1, radius));
        for (int curve = 0; curve < curves; ++curve, angle1 += 2 * halfStep) {
            // The tangents at both ends of a piece meet here, so neighbouring pieces join without
            // a corner.
            const QPointF control = at(angle1 + halfStep, radius / std::cos(halfStep));
            const QPointF end = at(angle1 + 2 * halfStep, radius);
            graphics().curveTo(control.x(), control.y(), end.x(), end.y());
        }
    }
};

}  // namespace melvix::recorder
