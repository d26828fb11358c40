#pragma once

#include "classroom/tools/Ink.h"
#include "platform/display/Container.h"

namespace melvix::classroom {

/// A layer that is drawn on, and how board units relate to it.
struct DrawingSurface {
    /// From board units to the layer's coordinates, and back.
    QPointF g2c(QPointF point) const { return point - origin; }
    QPointF c2g(QPointF point) const { return point + origin; }

    /// Converts a point from board units, and holds it inside the rectangle.
    QPointF checkPoint(QPointF point) const {
        const QRectF inside = rect.adjusted(margin, margin, -2 * margin, -2 * margin);
        point = g2c(point);
        return {std::min(std::max(point.x(), inside.left()), inside.right()),
                std::min(std::max(point.y(), inside.top()), inside.bottom())};
    }

    PointList filterPoint(PointList points) const {
        for (GesturePoint& point : points) point.at = checkPoint(point.at);
        return points;
    }

    Rgb changeColor(Rgb color) const { return chalk ? 0xFFFFFF : color; }

    Ref<Container> layer;
    QPointF origin;
    QRectF rect;  ///< in the layer's coordinates
    double margin = 0;
    bool chalk = false;  ///< all ink is white while the blackboard shows
};

}  // namespace melvix::classroom
