/*
 * Records drawing calls as a list of fills and strokes, in the order they are painted, and reports
 * each changed area to the owning display object. The calls move a pen, and `extend` continues the
 * open fill and the open line together, so one call can both fill and outline. `paint` replays the
 * items on a canvas, while `contains` and `rectangle` answer from the same items. Bitmaps used as
 * fills are watched, so that a change of their pixels repaints the owner.
 */
#include "platform/display/Graphics.h"

#include <algorithm>

#include "platform/display/DisplayObject.h"
#include "platform/display/paint/Canvas.h"

namespace melvix::platform {
namespace {

constexpr double THICKEST_LINE = 255;
/// Beyond this the rasteriser's arithmetic overflows.
constexpr double FARTHEST_COORDINATE = 1e7;
/// A path drops a segment without length, but a line that goes nowhere must leave a dot.
constexpr double DOT_LENGTH = 0.01;

template <class... Values>
bool drawable(Values... values) {
    // NaN fails the comparison as well, so it is refused along with infinities and far
    // coordinates.
    return ((std::abs(values) <= FARTHEST_COORDINATE) && ...);
}

QColor colorOf(Rgb rgb, double alpha) {
    QColor color = QColor::fromRgb(rgb & 0xFFFFFF);
    // The order of the arguments matters: `std::max(0.0, alpha)` gives 0 for NaN, where the
    // reverse would pass the NaN on.
    color.setAlphaF(float(std::min(std::max(0.0, alpha), 1.0)));
    return color;
}

QRectF grown(const QRectF& area, double margin) {
    return area.adjusted(-margin, -margin, margin, margin);
}

QRectF spanOf(QPointF a, QPointF b) {
    return QRectF(a, b).normalized();
}

double distanceToSegment(QPointF point, QPointF from, QPointF to) {
    const QPointF along = to - from;
    const double lengthSquared = QPointF::dotProduct(along, along);
    // A segment without length counts as its start point. The share is clamped below: for a
    // segment from (0, 0) to (10, 0) and the point (13, 4), 1.3 becomes 1 and the distance is 5.
    const double share = lengthSquared > 0 ? QPointF::dotProduct(point - from, along) / lengthSquared : 0;
    return QLineF(point, from + along * std::clamp(share, 0.0, 1.0)).length();
}

bool lineContains(const QPainterPath& path, double reach, QPointF point) {
    for (const QPolygonF& polygon : path.toSubpathPolygons()) {
        for (qsizetype index = 1; index < polygon.size(); ++index) {
            if (distanceToSegment(point, polygon[index - 1], polygon[index]) <= reach) return true;
        }
    }
    return false;
}

}  // namespace

// A bitmap may be shared and outlive this object, so it must not keep a pointer to it.
Graphics::~Graphics() {
    unwatchBitmaps();
}

void Graphics::unwatchBitmaps() {
    for (const Item& item : _items) {
        if (item.bitmapFill) item.bitmapFill->bitmap->unwatch(this);
    }
}

Graphics& Graphics::clear() {
    // Must come before the items are dropped, since it finds the bitmaps through them.
    unwatchBitmaps();
    _items.clear();
    _line.reset();
    _openFill = _openLine = NONE;
    _pen = _outlineStart = {};
    // The bounds are emptied before the owner is told, but the area passed is the old one, which
    // has to be cleared on screen.
    if (!isEmpty()) _owner.contentChanged(std::exchange(_bounds, {}));
    return *this;
}

Graphics& Graphics::lineStyle(double thickness, Rgb color, double alpha) {
    noLine();
    // NaN means no line, while 0 is a line. The item itself is made by `extend` with the first
    // segment, so a style that draws nothing leaves nothing behind.
    if (!std::isnan(thickness)) _line = Line{std::clamp(thickness, 0.0, THICKEST_LINE), colorOf(color, alpha)};
    return *this;
}

Graphics& Graphics::noLine() {
    _line.reset();
    _openLine = NONE;
    return *this;
}

Graphics& Graphics::beginFill(Rgb color, double alpha) {
    startFill({.color = colorOf(color, alpha)});
    return *this;
}

Graphics& Graphics::beginBitmapFill(Ref<BitmapData> bitmap, const QTransform& matrix, bool repeat, bool smooth) {
    if (!bitmap) return endFill();
    // Comes before the move below, which leaves `bitmap` empty. Each such fill watches once, and
    // `unwatchBitmaps` undoes it once per item.
    bitmap->watch(this);
    startFill({.bitmapFill = std::make_unique<BitmapFill>(BitmapFill{std::move(bitmap), matrix, repeat, smooth})});
    return *this;
}

void Graphics::startFill(Item fill) {
    // Closes the former fill's outline while that fill and the line are still the open ones.
    endFill();
    _openFill = int(_items.size());
    _openLine = NONE;  // lines from here on lie above the fill
    _outlineStart = _pen;
    _items.push_back(std::move(fill));
}

Graphics& Graphics::endFill() {
    // Has to run before `_openFill` is reset, because an outline is closed only while a fill is
    // open.
    closeOutline();
    _openFill = NONE;
    return *this;
}

void Graphics::closeOutline() {
    // Goes through `lineTo`, so the closing edge is stroked too if a line is set. The pen then
    // stands at the start, and a second call does nothing.
    if (_openFill != NONE && _pen != _outlineStart) lineTo(_outlineStart);
}

Graphics& Graphics::moveTo(double x, double y) {
    if (!drawable(x, y)) return *this;
    closeOutline();
    _pen = _outlineStart = {x, y};
    // Only the fill's path moves now; an open line catches up in `extend`, when its position
    // differs from the pen.
    if (_openFill != NONE) _items[_openFill].path.moveTo(_pen);
    return *this;
}

/// Lets `append` continue the open fill and the open line from the pen; `area` bounds what it adds.
template <class Append>
Graphics& Graphics::extend(const QRectF& area, QPointF end, Append append) {
    if (_line && _openLine == NONE) {
        // Open items are kept as indices, because `push_back` may move the items in memory.
        _openLine = int(_items.size());
        _items.push_back({.color = _line->color, .thickness = _line->thickness});
    }

    QRectF changed;
    for (const int index : {_openFill, _openLine}) {
        if (index == NONE) continue;
        Item& item = _items[index];
        if (item.path.elementCount() == 0 || item.path.currentPosition() != _pen) item.path.moveTo(_pen);
        append(item.path);
        // Half the thickness lies on either side: a stroke 10 wide from (0, 0) to (100, 0) gets
        // bounds from (-5, -5) to (105, 5).
        item.bounds |= grown(area, item.thickness.value_or(0) / 2);
        // A new point can change what is filled anywhere within the fill's bounds, whereas a
        // stroke changes only around the new segment.
        changed |= item.thickness ? grown(area, *item.thickness / 2) : item.bounds;
    }
    // The pen moves even if neither a fill nor a line is open; then nothing is drawn or reported.
    _pen = end;
    if (changed.isNull()) return *this;

    _bounds |= changed;
    _owner.contentChanged(changed);
    return *this;
}

Graphics& Graphics::lineTo(double x, double y) {
    if (!drawable(x, y)) return *this;
    QPointF end(x, y);
    if (end == _pen && _openFill == NONE) end.rx() += DOT_LENGTH;
    return extend(spanOf(_pen, end), end, [&](QPainterPath& path) { path.lineTo(end); });
}

Graphics& Graphics::curveTo(double controlX, double controlY, double x, double y) {
    if (!drawable(controlX, controlY, x, y)) return *this;
    // A path of its own gives the bounds of the curve rather than of its control point: from (0,
    // 0) over (50, 100) to (100, 0) it reaches down only to 50.
    QPainterPath curve(_pen);
    curve.quadTo(controlX, controlY, x, y);
    return extend(curve.boundingRect(), {x, y}, [&](QPainterPath& path) { path.quadTo(controlX, controlY, x, y); });
}

Graphics& Graphics::addFigure(const QPainterPath& figure) {
    if (figure.isEmpty()) return *this;
    const QPointF start = figure.elementAt(0);
    moveTo(start);
    // The pen goes back to the figure's first point, so closing the outline later adds no edge.
    return extend(figure.boundingRect(), start, [&](QPainterPath& path) { path.addPath(figure); });
}

Graphics& Graphics::drawRect(double x, double y, double width, double height) {
    return drawRoundRect(x, y, width, height, 0);
}

Graphics& Graphics::drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                                  std::optional<double> ellipseHeight) {
    if (!drawable(x, y, width, height, ellipseWidth, ellipseHeight.value_or(0))) return *this;
    QPainterPath figure;
    // The ellipse sizes are diameters and Qt takes radii: 20 gives a radius of 10. Without a
    // height, the width serves for both.
    figure.addRoundedRect(QRectF(x, y, width, height), ellipseWidth / 2, ellipseHeight.value_or(ellipseWidth) / 2);
    return addFigure(figure);
}

Graphics& Graphics::drawEllipse(double x, double y, double width, double height) {
    if (!drawable(x, y, width, height)) return *this;
    QPainterPath figure;
    figure.addEllipse(QRectF(x, y, width, height).normalized());
    return addFigure(figure);
}

Graphics& Graphics::drawCircle(double x, double y, double radius) {
    return drawEllipse(x - radius, y - radius, 2 * radius, 2 * radius);
}

bool Graphics::contains(QPointF point) const {
    return std::ranges::any_of(_items, [&](const Item& item) {
        if (!item.thickness) return item.bounds.contains(point) && item.path.contains(point);
        // Lines thinner than 1 are hit as if 1 wide, so even thickness 0 can be hit within 0.5.
        // Fills are hit by shape, whatever their colour or pixels.
        const double reach = std::max(*item.thickness, 1.0) / 2;
        return grown(item.bounds, reach).contains(point) && lineContains(item.path, reach, point);
    });
}

std::optional<QRectF> Graphics::rectangle() const {
    // A stroke would reach beyond the path, and a second item could add another shape, so both
    // rule out a plain rectangle.
    if (_items.size() != 1 || _items.front().thickness) return std::nullopt;
    return rectangleOf(_items.front().path);
}

void Graphics::paint(Canvas& canvas) const {
    if (_items.empty()) return;

    const QRectF visible = canvas.visibleArea();
    for (const Item& item : _items) {
        // `QRectF::intersects` is false for a rectangle without width or height, such as a level
        // line of thickness 0, hence the small margin.
        if (item.bounds.isNull() || !grown(item.bounds, DOT_LENGTH).intersects(visible)) continue;
        if (item.thickness) {
            canvas.strokePath(item.path, *item.thickness, item.color);
        } else if (const auto& fill = item.bitmapFill; fill && !fill->bitmap->isBlank()) {
            canvas.fillPath(item.path, fill->bitmap->image(), fill->matrix, fill->repeat, fill->smooth);
        } else {
            // A fill whose bitmap is blank comes here too and is painted as transparent.
            canvas.fillPath(item.path, fill ? QColor(Qt::transparent) : item.color);
        }
    }
}

void Graphics::pixelsChanged(const BitmapData& bitmap, const QRect& area) {
    for (const Item& item : _items) {
        const auto& fill = item.bitmapFill;
        if (!fill || fill->bitmap.get() != &bitmap) continue;
        // If one copy of the bitmap covers the item, only the changed pixels need a repaint, with
        // 1 pixel around them for smoothing: under an identity matrix, a change of 5 by 5 at (10,
        // 10) repaints 7 by 7 at (9, 9). Otherwise the pixels may show in several places, and the
        // whole item is repainted.
        const bool showsOnce = grown(fill->matrix.mapRect(QRectF(bitmap.rect())), DOT_LENGTH).contains(item.bounds);
        _owner.contentChanged(showsOnce ? fill->matrix.mapRect(grown(area, 1)) : item.bounds);
    }
}

}  // namespace melvix::platform
