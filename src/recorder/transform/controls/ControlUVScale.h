#pragma once

#include "recorder/transform/ScaleMode.h"
#include "recorder/transform/controls/ControlUV.h"

namespace melvix::recorder {

/// A handle that scales the target about its registration point.
class ControlUVScale : public ControlUV {
public:
    using enum ScaleMode;

    explicit ControlUVScale(double u = 1, double v = 1, ScaleMode mode = BOTH, Ref<Cursor> cursor = nullptr)
        : ControlUV(u, v, std::move(cursor)), mode(mode) {}

    void draw() override { drawKnob(); }

    ScaleMode mode;

protected:
    void mouseDown(const MouseEvent& event) override {
        // The handle's middle is what follows the pointer, wherever it was grabbed.
        offsetMouse = {-event.localX, -event.localY};
        ControlUV::mouseDown(event);
    }
    void activeMouseMove(const MouseEvent& event) override {
        ControlUV::activeMouseMove(event);
        switch (mode) {
            case X_AXIS: scaleXAxis(); break;
            case Y_AXIS: scaleYAxis(); break;
            default: mode == UNIFORM || event.shiftKey ? uniformScale() : scale();
        }
        calculateAndUpdate(false);
    }
};

}  // namespace melvix::recorder
