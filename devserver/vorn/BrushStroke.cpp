/*
 * Turns a stroke's path into closely spaced round dabs, and derives the middle line, the outline
 * and the covering rectangles from them. The constructor splits the path into runs at the bars,
 * and sweep lays a spline through each run. `_dabs` keeps the order of writing, on which steps
 * relies.
 */
#include "devserver/vorn/BrushStroke.h"

#include <QLineF>
#include <QPainterPath>

#include <numbers>
#include <span>

namespace melvix::devserver {
namespace {

constexpr float DAB_SPACING = 1.5;
constexpr int DAB_CORNERS = 24;
constexpr size_t DABS_PER_STEP = 20;
/// How far the outline may lie from the brush's true edge.
constexpr double TOLERANCE = 0.35;

/// The Catmull-Rom spline between `b` and `c`.
QVector3D between(QVector3D a, QVector3D b, QVector3D c, QVector3D d, float t) {
    // Gives `b` at t = 0 and `c` at t = 1. The width, being z, is smoothed along with the
    // position.
    return (2 * b + (c - a) * t + (2 * a - 5 * b + 4 * c - d) * t * t + (3 * b - a - 3 * c + d) * t * t * t) / 2;
}

QPolygonF markOf(QVector3D dab) {
    QPolygonF mark;
    for (int corner = 0; corner < DAB_CORNERS; ++corner) {
        const double angle = 2 * std::numbers::pi * corner / DAB_CORNERS;
        mark << dab.toPointF() + QPointF(std::cos(angle), std::sin(angle)) * dab.z() / 2;
    }
    return mark;
}

double distance(QPointF point, QPointF from, QPointF to) {
    const QPointF along = to - from, away = point - from;
    const double length = QLineF(from, to).length();
    // Measured to the endless line. A contour that returns to its start has equal ends and so no
    // line, hence the plain distance to that point.
    return length == 0 ? QLineF(from, point).length() : std::abs(along.x() * away.y() - along.y() * away.x()) / length;
}

/// Appends those of the points, but for the first, without which the line would look different.
void appendThinned(std::span<const QPointF> points, QPolygon& thinned) {
    const auto offset = [&](QPointF point) { return distance(point, points.front(), points.back()); };
    const size_t farthest = std::ranges::max_element(points, {}, offset) - points.begin();
    // (0,0), (5,0.2), (10,0) append just (10,0), as 0.2 is within the tolerance; with (5,3) in the
    // middle, that point is kept too. The ends have offset 0, so a split falls between them and
    // the recursion finishes.
    if (offset(points[farthest]) <= TOLERANCE) return thinned.append(points.back().toPoint());
    appendThinned(points.first(farthest + 1), thinned);
    appendThinned(points.subspan(farthest), thinned);
}

}  // namespace

BrushStroke::BrushStroke(const QString& path) {
    std::vector<Dab> run;
    for (const QString& word : path.split(' ', Qt::SkipEmptyParts)) {
        if (word != "|") {
            const QStringList numbers = word.split(',');
            run.emplace_back(numbers.value(0).toFloat(), numbers.value(1).toFloat(), numbers.value(2).toFloat());
        } else if (!run.empty()) {
            sweep(run);
            // The corner also opens the next run, so the trace stays joined while neither curve
            // bends towards the other.
            run = {run.back()};
        }
    }
    sweep(run);
}

void BrushStroke::sweep(const std::vector<Dab>& run) {
    for (size_t at = 0; at + 1 < run.size(); ++at) {
        const Dab from = run[at], to = run[at + 1];
        // At an end of the run the missing neighbour is mirrored: going from 10 to 40, the one
        // before is -20.
        const Dab before = at > 0 ? run[at - 1] : 2 * from - to,
                  after = at + 2 < run.size() ? run[at + 2] : 2 * to - from;
        // At least 1, so the division below holds; a distance of 30 gives 21 pieces and 22 dabs.
        const int count = 1 + int(from.distanceToPoint(to) / DAB_SPACING);
        for (int index = 0; index <= count; ++index)
            _dabs.push_back(between(before, from, to, after, float(index) / count));
    }
}

QPolygonF BrushStroke::spine() const {
    QPolygonF points;
    for (const Dab& dab : _dabs) points << dab.toPointF();
    return points;
}

QPolygon BrushStroke::outline() const {
    QPainterPath ink;
    // Keeps overlapping dabs filled; the default rule would cut holes where two overlap.
    ink.setFillRule(Qt::WindingFill);
    for (const Dab& dab : _dabs) {
        ink.addPolygon(markOf(dab));
        ink.closeSubpath();
    }
    const auto contours = ink.simplified().toSubpathPolygons();
    if (contours.empty()) return {};

    // Chosen by number of points, which leaves out smaller contours such as the hole in a loop.
    const QPolygonF& edge = *std::ranges::max_element(contours, {}, &QPolygonF::size);
    QPolygon thinned{edge.front().toPoint()};
    appendThinned({edge.constData(), size_t(edge.size())}, thinned);
    return thinned;
}

std::vector<QRect> BrushStroke::steps() const {
    std::vector<QRect> boxes;
    for (size_t at = 0; at < _dabs.size(); ++at) {
        // 45 dabs give three boxes, of 20, 20 and 5 dabs.
        if (at % DABS_PER_STEP == 0) boxes.emplace_back();
        boxes.back() |= markOf(_dabs[at]).boundingRect().toAlignedRect().adjusted(-1, -1, 1, 1);
    }
    return boxes;
}

}  // namespace melvix::devserver
