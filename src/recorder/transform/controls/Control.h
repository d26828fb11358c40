/*
 * Subscribes a part to its tool when the tool is set up, and redraws it at once so that it needn't
 * wait for the next `REDRAW`.
 */
#pragma once

#include "recorder/transform/DrawnPart.h"

namespace melvix::recorder {

/// The base of a transform tool's frame and handles.
class Control : public DrawnPart {
public:
    Control() : DrawnPart(0xFFFFFF, 0x000000) { serveParentOnStage(); }

protected:
    void setupTool() override {
        tool()->on(TransformTool::REDRAW, this, &Control::redraw);
        tool()->on(TransformTool::TARGET_CHANGED, this, &Control::targetChanged);
        redraw();
    }
    void addedToStage() override {
        DrawnPart::addedToStage();
        // Without a tool there is nothing to draw from.
        if (tool()) draw();
    }
    virtual void targetChanged() {}
};

}  // namespace melvix::recorder
