#pragma once

#include "recorder/transform/controls/ControlUV.h"

namespace melvix::recorder {

/// A handle that turns the target about its registration point; with Shift, in steps of 45 degrees.
class ControlUVRotate : public ControlUV {
public:
    explicit ControlUVRotate(double u = 1, double v = 1, Ref<Cursor> cursor = nullptr)
        : ControlUV(u, v, std::move(cursor)) {}

    void draw() override { drawKnob(); }

protected:
    void activeMouseMove(const MouseEvent& event) override {
        ControlUV::activeMouseMove(event);
        rotate();
        calculateAndUpdate(false);
    }
    void restrict(Event& event) override {
        constexpr double STEP = M_PI_4;
        // The scale limits would take a wide turn for a mirroring.
        event.preventDefault();
        if (activeMouseEvent->shiftKey) tool()->setRotation(std::floor(tool()->getRotation() / STEP + 0.5) * STEP);
        tool()->restrictRotation();
    }
};

}  // namespace melvix::recorder
