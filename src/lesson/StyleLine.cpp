/*
 * Breaks a line between two points into dashes, barbs, half-waves or a parallel pair, and appends
 * them to the graphics as moves, lines and curves. A style enters through the dispatcher at the
 * end, which clamps its lengths and picks one drawing method; the arrow in turn hands a dashed
 * shaft to the dashed line. Directions come from a few angle and unit-vector helpers, so the same
 * arithmetic serves lines of any slope. The dashed and wavy forms count their pieces before
 * drawing and fall back to one plain segment when there are too many.
 */
#include "lesson/StyleLine.h"

#include <QLineF>
#include <QtMath>

#include "platform/core/Limits.h"

namespace melvix::lesson {
namespace {

/// Lets a piece end exactly on the line's end in spite of rounding.
constexpr double SLACK = 1e-9;
constexpr double USUAL_WAVE_HEIGHT = 4;

double angleOf(QPointF from, QPointF to) {
    return std::atan2(to.y() - from.y(), to.x() - from.x());
}

QPointF unitAt(double radians) {
    return {std::cos(radians), std::sin(radians)};
}

/// Points down for a line that runs to the right.
QPointF normalOf(QPointF unit) {
    return {-unit.y(), unit.x()};
}

void segment(Graphics& g, QPointF from, QPointF to) {
    g.moveTo(from).lineTo(to);
}

}  // namespace

void StyleLine::drawLine(Graphics& g, QPointF fp, QPointF tp, uint32_t gap) {
    if (fp == tp) return;
    // A gap of 0 gives infinitely many pieces, which the next test turns into a solid line.
    const double pieces = gap > 0 ? QLineF(fp, tp).length() / gap + SLACK : INFINITY;
    if (!(pieces <= limits::MAX_LINE_PIECES)) return segment(g, fp, tp);

    const QPointF step = unitAt(angleOf(fp, tp)) * gap;
    // Even pieces are dashes and odd ones blanks. A length of 25 with a gap of 5 gives dashes at
    // 0–5, 10–15 and 20–25; a last dash that does not fit whole is left out.
    for (int piece = 0; piece + 1 <= pieces; piece += 2) segment(g, fp + step * piece, fp + step * (piece + 1));
}

void StyleLine::drawALine(Graphics& g, QPointF fp, QPointF tp, int a, uint32_t alen, int type, uint32_t gap) {
    const double back = std::trunc(qRadiansToDegrees(angleOf(tp, fp)));
    // The barbs start at the tip and open around the direction back to the tail: for an arrow to
    // the right that is 180 degrees, so 30 gives barbs at 150 and 210.
    for (const double barb : {back - a, back + a}) segment(g, tp, tp + unitAt(qDegreesToRadians(barb)) * alen);
    type == 0 ? segment(g, fp, tp) : drawLine(g, fp, tp, gap);
}

void StyleLine::drawWLine(Graphics& g, QPointF fp, QPointF tp, double w, double h) {
    const double pieces = w > 0 ? QLineF(fp, tp).length() / w : 0;
    // A tall wave takes as long to paint as many low ones.
    const double weight = std::max(1.0, std::abs(h) / USUAL_WAVE_HEIGHT);
    // The negated test also sends a NaN to the plain segment.
    if (!(pieces * weight <= limits::MAX_LINE_PIECES)) return segment(g, fp, tp);

    const QPointF unit = unitAt(angleOf(fp, tp));
    const QPointF step = unit * w;
    const QPointF bulge = normalOf(unit) * h;
    g.moveTo(fp);
    for (int piece = 0; piece + 1 <= pieces; ++piece) {
        const QPointF anchor = fp + step * (piece + 0.5);
        const QPointF control = piece % 2 == 0 ? fp + step * piece - bulge : anchor + bulge;
        g.curveTo(control.x(), control.y(), anchor.x(), anchor.y());
    }
    // The curves end in the middle of a piece. With a length of 20 and a width of 8 they end at 4
    // and 12, and this line covers the rest.
    g.lineTo(tp);
}

void StyleLine::drawDLine(Graphics& g, QPointF fp, QPointF tp, double d) {
    // The normal points down for a line to the right, so the minus puts the copy above it.
    const QPointF offset = normalOf(unitAt(angleOf(fp, tp))) * -d;
    segment(g, fp, tp);
    segment(g, fp + offset, tp + offset);
}

void StyleLine::draw(Graphics& g, QPointF fp, QPointF tp, const LineStyle& style) {
    // Negative values must become 0 before the cast, which would turn them into huge lengths.
    const auto dash = uint32_t(std::max(0, style.dash));
    const auto barb = uint32_t(std::max(0, style.arrowLength));
    switch (style.kind) {
        case LineStyle::Solid: return segment(g, fp, tp);
        case LineStyle::Dashed: return drawLine(g, fp, tp, dash);
        case LineStyle::Arrow: return drawALine(g, fp, tp, style.arrowAngle, barb);
        case LineStyle::DashedArrow: return drawALine(g, fp, tp, style.arrowAngle, barb, 1, dash);
        case LineStyle::Wavy: return drawWLine(g, fp, tp, style.waveLength, style.waveHeight);
        case LineStyle::Double: return drawDLine(g, fp, tp, style.gap);
    }
}

}  // namespace melvix::lesson
