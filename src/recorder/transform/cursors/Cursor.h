#pragma once

#include "recorder/transform/DrawnPart.h"

namespace melvix::recorder {

/// A small picture beside the pointer that says what the control beneath it does.
class Cursor : public DrawnPart {
public:
    Cursor() : DrawnPart(0x000000, 0xFFFFFF) {}

protected:
    void created() override { draw(); }

    void drawPolygon(std::initializer_list<QPointF> corners) {
        if (!beginDrawing()) return;
        Graphics& g = styledLine().beginFill(fillColor, fillAlpha).moveTo(*std::rbegin(corners));
        for (const QPointF corner : corners) g.lineTo(corner);
        g.endFill();
    }
};

}  // namespace melvix::recorder
