/*
 * Keeps a line drawn from one control's position to another's. It redraws on the tool's `REDRAW`,
 * when an end reaches the stage, and when an end is replaced while there is a tool. The positions
 * are used unconverted, so the connector and both ends must share one coordinate space.
 */
#pragma once

#include "recorder/transform/controls/Control.h"

namespace melvix::recorder {

/// A line between two other controls; nothing while either is missing.
class ControlConnector : public Control {
public:
    explicit ControlConnector(Ref<DisplayObject> control1 = nullptr, Ref<DisplayObject> control2 = nullptr) {
        setControl1(std::move(control1));
        setControl2(std::move(control2));
    }

    const Ref<DisplayObject>& control1() const { return _control1; }
    void setControl1(Ref<DisplayObject> control) { setEnd(_control1, std::move(control)); }
    const Ref<DisplayObject>& control2() const { return _control2; }
    void setControl2(Ref<DisplayObject> control) { setEnd(_control2, std::move(control)); }

    void redraw() override {
        graphics().clear();
        if (_control1 && _control2) styledLine().moveTo(_control1->position()).lineTo(_control2->position());
    }

protected:
    // The lower priority lets the ends take their new places first; otherwise the line would lag
    // one redraw behind them.
    void setupTool() override { tool()->on(TransformTool::REDRAW, this, &ControlConnector::redraw, AFTER_THE_ENDS); }

private:
    static constexpr ListenOptions AFTER_THE_ENDS{.priority = -1};

    void setEnd(Ref<DisplayObject>& end, Ref<DisplayObject> control) {
        // The old end must not go on triggering redraws.
        if (end) end->off(this);
        end = std::move(control);
        if (end) end->on(Event::ADDED_TO_STAGE, this, &ControlConnector::redraw, AFTER_THE_ENDS);
        if (tool()) redraw();
    }

    Ref<DisplayObject> _control1;
    Ref<DisplayObject> _control2;
};

}  // namespace melvix::recorder
