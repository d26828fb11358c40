/*
 * Traces a closed outline through the tool's four stored corners, so `updateMetrics` must have run
 * before `REDRAW` is sent.
 */
#pragma once

#include "recorder/transform/controls/Control.h"

namespace melvix::recorder {

/// The frame around the target.
class ControlBorder : public Control {
public:
    // The frame must not take presses meant for the target.
    ControlBorder() { setMouseEnabled(false); }

    void draw() override { redraw(); }
    void redraw() override {
        const TransformTool* frame = tool();
        if (!frame) return;
        graphics().clear();
        styledLine().moveTo(frame->topLeft).lineTo(frame->topRight).lineTo(frame->bottomRight);
        graphics().lineTo(frame->bottomLeft).lineTo(frame->topLeft);
    }
};

}  // namespace melvix::recorder
