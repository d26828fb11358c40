/*
 * Finds the place of a handle that sits at a fraction of the target's bounds, plus an offset that
 * turns with the target but isn't scaled.
 */
#include "recorder/transform/controls/ControlUV.h"

namespace melvix::recorder {

ControlUV::ControlUV(double u, double v, Ref<Cursor> cursor) : ControlInteractive(std::move(cursor)) {
    setU(u);
    setV(v);
}

QPointF ControlUV::getLocalUVPosition(double u, double v, const DisplayObject* target) {
    return target ? pointWithin(target->localBounds(), {u, v}) : QPointF();
}

QPointF ControlUV::getUVPosition(double u, double v, std::optional<QPointF> shift) const {
    const auto target = tool() ? tool()->target() : nullptr;
    if (!target) return {};

    // Not-a-number stands for the handle's own fraction.
    const QPointF local = getLocalUVPosition(std::isnan(u) ? _u : u, std::isnan(v) ? _v : v, target.get());
    const QPointF along = shift.value_or(offset.value_or(QPointF()));
    Matrix axes;
    axes.setAxisX(std::isnan(along.x()) ? 0 : along.x(), tool()->getRotationX());
    axes.setAxisY(std::isnan(along.y()) ? 0 : along.y(), tool()->getRotationY());
    // The offset is added after the matrix: with 0, -20 and no rotation, the handle stays 20 units
    // above its point at any scale.
    return tool()->calculatedMatrix().transformPoint(local) + axes.transformPoint({1, 1});
}

void ControlUV::redraw() {
    ControlInteractive::redraw();
    setPosition();
}

void ControlUV::drawKnob() {
    constexpr double RADIUS = 6;
    // The knob is centred on the origin, so the handle's position is its middle.
    if (beginDrawing()) graphics().lineStyle(1, 0x000000).beginFill(0xFFFFFF).drawCircle(0, 0, RADIUS).endFill();
}

}  // namespace melvix::recorder
