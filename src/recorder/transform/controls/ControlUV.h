#pragma once

#include "recorder/transform/controls/ControlInteractive.h"

namespace melvix::recorder {

/// A handle at the fractions (u, v) of the target's bounds.
class ControlUV : public ControlInteractive {
public:
    explicit ControlUV(double u = 0, double v = 0, Ref<Cursor> cursor = nullptr);

    double u() const { return _u; }
    void setU(double u) { _u = std::isnan(u) ? 0 : u; }
    double v() const { return _v; }
    void setV(double v) { _v = std::isnan(v) ? 0 : v; }

    /// In the tool's coordinates. The handle's own values stand in for those that are not given.
    QPointF getUVPosition(double u = NAN, double v = NAN, std::optional<QPointF> offset = std::nullopt) const;
    static QPointF getLocalUVPosition(double u, double v, const DisplayObject* target);

    using ControlInteractive::setPosition;
    /// Goes to its place on the frame.
    void setPosition() { setPosition(getUVPosition()); }
    void redraw() override;

    /// Along the target's axes, but in the parent's units, so that it does not grow with the target.
    std::optional<QPointF> offset;

protected:
    void drawKnob();

private:
    double _u = 0;
    double _v = 0;
};

}  // namespace melvix::recorder
