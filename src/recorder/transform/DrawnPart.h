#pragma once

#include "recorder/transform/ToolPart.h"

namespace melvix::recorder {

/// A part with a drawing of its own, which gives way to any display object that is added inside it as a skin.
class DrawnPart : public ToolPart {
public:
    DrawnPart(Rgb fill, Rgb line) : fillColor(fill), lineColor(line) {
        on(Event::ADDED, this, [this](const Event& event) {
            if (event.target() != this) added();
        });
    }

    virtual void draw() {}
    /// Follows the tool's result.
    virtual void redraw() {}

    Rgb fillColor;
    Rgb lineColor;
    double fillAlpha = 1;
    double lineAlpha = 1;
    double lineThickness = 0;  ///< 0 is a hairline

protected:
    virtual void added() { draw(); }

    /// Clears the drawing, and says whether a new one is wanted.
    bool beginDrawing() {
        graphics().clear();
        return numChildren() == 0;
    }
    Graphics& styledLine() { return graphics().lineStyle(lineThickness, lineColor, lineAlpha); }
};

}  // namespace melvix::recorder
