#pragma once

#include <QLineF>

#include "lesson/StyleLine.h"
#include "lesson/file/MouseAction.h"

namespace melvix::lesson {

/// A line, a rectangle, an ellipse or a circle, as the recorder shows it and as it replays.
struct Figure {
    /// Reads the payload from its position.
    static Figure readFrom(MouseAction& record) {
        constexpr size_t CIRCLE_FLAG = 4;
        return {record.action, LineStyle::readFrom(record), QLineF(record.pathPoint(0), record.pathPoint(2)),
                record.pathValue(CIRCLE_FLAG) != 0};
    }

    void draw(Graphics& g) const {
        g.lineStyle(style.thickness, style.color, style.alpha);
        if (code == MouseAction::ACTION_LINE) {
            StyleLine::draw(g, diagonal.p1(), diagonal.p2(), style);
        } else if (code == MouseAction::ACTION_RECT) {
            g.drawRect(diagonal.x1(), diagonal.y1(), diagonal.dx(), diagonal.dy());
        } else if (circle) {
            g.drawCircle(diagonal.center().x(), diagonal.center().y(), diagonal.length() / 2);
        } else {
            g.drawEllipse(diagonal.x1(), diagonal.y1(), diagonal.dx(), diagonal.dy());
        }
    }

    uint32_t code;
    LineStyle style;
    QLineF diagonal;
    bool circle = false;  ///< makes the diagonal of an ellipse a diameter
};

}  // namespace melvix::lesson
