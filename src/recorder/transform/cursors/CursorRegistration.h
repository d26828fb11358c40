#pragma once

#include "recorder/transform/cursors/Cursor.h"

namespace melvix::recorder {

/// A ring, for a control that moves the registration point.
class CursorRegistration : public Cursor {
public:
    void draw() override {
        constexpr double RADIUS = 3;
        if (!beginDrawing()) return;
        graphics().beginFill(fillColor, fillAlpha).drawCircle(0, 0, RADIUS / 2).drawCircle(0, 0, RADIUS).endFill();
        styledLine().drawCircle(0, 0, RADIUS);
    }
};

}  // namespace melvix::recorder
