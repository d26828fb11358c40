/*
 * Shared drawing helpers that give the props one look. They add to the graphics passed in without
 * clearing it, so what is drawn later lies on top.
 */
#include "lesson/props/Art.h"

namespace melvix::lesson::art {

void polygon(Graphics& g, Rgb color, std::initializer_list<QPointF> corners) {
    // `corners` must hold at least one point, since the first is read unchecked.
    g.beginFill(color).moveTo(*corners.begin());
    for (const QPointF corner : std::span(corners).subspan(1)) g.lineTo(corner);
    g.endFill();
}

void roundBox(Graphics& g, Rgb color, const QRectF& box, double radius, double alpha) {
    g.beginFill(color, alpha).drawRoundRect(box.x(), box.y(), box.width(), box.height(), 2 * radius).endFill();
}

void card(Graphics& g, QSizeF size) {
    constexpr double EDGE_WIDTH = 1.5;
    const QRectF whole({}, size);
    roundBox(g, EDGE, whole, CORNER);
    // The inner radius shrinks with the inset, 12 to 10.5, so the edge keeps its width around the
    // corners.
    roundBox(g, WHITE, whole.adjusted(EDGE_WIDTH, EDGE_WIDTH, -EDGE_WIDTH, -EDGE_WIDTH), CORNER - EDGE_WIDTH);
}

void makeLabel(TextField& field, const QRectF& box, const TextFormat& format, const QString& text) {
    field.setSelectable(false);
    field.setMouseEnabled(false);
    field.setPosition(box.topLeft());
    field.setWidth(box.width());
    field.setHeight(box.height());
    field.setDefaultTextFormat(format);
    field.setText(text);
}

}  // namespace melvix::lesson::art
