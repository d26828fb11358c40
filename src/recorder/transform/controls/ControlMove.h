/*
 * Listens on the target in place of an area of its own, and moves its subscription along whenever
 * the tool or the target changes.
 */
#pragma once

#include "recorder/transform/controls/ControlInteractive.h"

namespace melvix::recorder {

/// Draws nothing, and lets the user drag the target itself, also with the press that selects it.
class ControlMove : public ControlInteractive {
public:
    using ControlInteractive::ControlInteractive;

    Ref<DisplayObject> target() const { return _target.lock(); }

    void setTool(TransformTool* value) override {
        ControlInteractive::setTool(value);
        followTarget();
    }

protected:
    void targetChanged() override {
        // The old drag must end first; afterwards this would cancel the one that `followTarget`
        // may start.
        ControlInteractive::targetChanged();
        followTarget();
    }
    void activeMouseMove(const MouseEvent& event) override {
        ControlInteractive::activeMouseMove(event);
        move();
        calculateAndUpdate(false);
    }

private:
    void followTarget() {
        const auto next = tool() ? tool()->target() : nullptr;
        // Subscribing again to the same target would repeat its press.
        if (next == target()) return;
        if (target()) target()->off(this);
        _target = next;
        if (!next) return;

        listenTo(*next);
        const auto* press = dynamic_cast<const MouseEvent*>(tool()->targetEvent());
        if (!press || press->type() != MouseEvent::MOUSE_DOWN) return;
        // The cursor comes before the press, since `rollOver` does nothing once the tool is
        // active.
        rollOver(*press);
        mouseDown(*press);
    }

    std::weak_ptr<DisplayObject> _target;
};

}  // namespace melvix::recorder
