/*
 * Makes figures from styles and paths and collects them in painting order. Each added figure
 * widens the bounds and adds to a weight, which also counts bytes read; once that reaches the
 * limit, further figures are dropped.
 */
#include "platform/movie/swf/Drawing.h"

#include "platform/core/Limits.h"

namespace melvix::platform::swf {
namespace {

constexpr int FIGURE_WEIGHT = 16;

/// How far a line may reach beyond its path.
double reachOf(const QPen& pen) {
    // Even a thinner line counts as one unit wide.
    const double width = std::max(pen.widthF(), 1.0);
    if (pen.joinStyle() == Qt::MiterJoin) return width * (pen.miterLimit() + 1);
    // The corner of a square cap lies half the width times the root of 2 away: 7.07 for a width of
    // 10, against 5 for other caps.
    return width * (pen.capStyle() == Qt::SquareCap ? M_SQRT1_2 : 0.5);
}

double roughLength(const QPainterPath& path) {
    double length = 0;
    for (int index = 1; index < path.elementCount(); ++index) {
        const QPainterPath::Element to = path.elementAt(index);
        // Curves are measured along their control points, which errs on the long side; jumps
        // between subpaths do not count.
        if (!to.isMoveTo()) length += (QPointF(to) - path.elementAt(index - 1)).manhattanLength();
    }
    return length;
}

}  // namespace

QRectF Figure::bounds() const {
    const double reach = pen ? reachOf(*pen) : 0;
    // Widened before it is transformed, so that the line's reach scales with the path.
    return transform.mapRect(path.boundingRect().adjusted(-reach, -reach, reach, reach));
}

Figure Figure::of(const FillStyle& style, const QPainterPath& path) {
    Figure figure{path};
    if (style.kind == FillStyle::Kind::Bitmap) {
        figure.texture = Texture{style.bitmap, style.matrix, style.repeats, style.smooth};
    } else {
        figure.brush = style.brush();
    }
    return figure;
}

// Colour or bitmap stay in the brush or texture, as for an area; the black pen carries the line's
// form.
Figure Figure::of(const LineStyle& style, const QPainterPath& path) {
    constexpr double LONGEST_MITER = 16;
    Figure figure = of(style.fill, path);
    figure.pen = QPen(Qt::black, style.width, Qt::SolidLine, style.cap, style.join);
    // Limits are held between 1 and 16 and then halved: 3 gives 1.5, and 40 gives 8.
    figure.pen->setMiterLimit(std::clamp(style.miterLimit, 1.0, LONGEST_MITER) / 2);
    figure.pen->setCosmetic(!style.scales);
    return figure;
}

void Drawing::add(Figure figure) {
    if (figure.path.isEmpty() || full()) return;
    // The root of the determinant is the mean scale: 2 across and 8 down lengthen the path by 4.
    figure.length = roughLength(figure.path) * std::sqrt(std::abs(figure.transform.determinant()));
    _bounds |= figure.bounds();
    _weight += FIGURE_WEIGHT + figure.path.elementCount() + figure.seams.elementCount();
    _figures.push_back(std::move(figure));
}

void Drawing::addBytesRead(qsizetype count) {
    constexpr int BYTES_PER_POINT = 8;
    _weight += count / BYTES_PER_POINT;
}

bool Drawing::full() const {
    return _weight >= limits::MAX_DRAWING_POINTS;
}

}  // namespace melvix::platform::swf
