#include "platform/display/paint/Canvas.h"

#include <algorithm>

#include "platform/display/paint/DirtyRegion.h"
#include "platform/display/paint/SurfaceCache.h"

namespace melvix::platform {
namespace {

/// Up to one pixel Qt draws a line segment by segment, which doubles its alpha at every joint.
constexpr double HAIRLINE_PIXELS = 1.01;
/// Thinner than this, a level or upright line looks best as one whole row of pixels.
constexpr double CRISP_LINE_PIXELS = 1.5;
constexpr int SHORT_PATH_ELEMENTS = 16;
/// Beyond this, positions on the screen no longer fit the rasteriser's fixed-point numbers.
constexpr double FARTHEST_PIXEL = 30'000;
constexpr int MOST_UNAVERAGED = 1;  ///< pixels that a picture may be larger than it shows without being averaged

QRectF grown(const QRectF& area, double margin) {
    return area.adjusted(-margin, -margin, margin, margin);
}

QRect snapped(const QRectF& area) {
    return {QPoint(qRound(area.left()), qRound(area.top())),
            QPoint(qRound(area.right()) - 1, qRound(area.bottom()) - 1)};
}

bool isRectilinear(const QPainterPath& path) {
    for (int index = 1; index < path.elementCount(); ++index) {
        const auto from = path.elementAt(index - 1), to = path.elementAt(index);
        if (to.isCurveTo() || (to.isLineTo() && from.x != to.x && from.y != to.y)) return false;
    }
    return true;
}

/// One line or curve of a path: the elements from `first` to `last`, drawn from the point before `first`.
struct Segment {
    int first;
    int last;
};

bool crosses(const QPainterPath& path, Segment segment, const QRectF& area) {
    const auto element = path.elementAt(segment.first);
    const QPointF from = path.elementAt(segment.first - 1), to = path.elementAt(segment.last);
    const QPointF control = path.elementAt(std::min(segment.first + 1, segment.last));
    const auto [left, right] = std::minmax({from.x(), element.x, control.x(), to.x()});
    const auto [top, bottom] = std::minmax({from.y(), element.y, control.y(), to.y()});
    return right >= area.left() && left <= area.right() && bottom >= area.top() && top <= area.bottom();
}

/// The segments of `path` that may cross `area`. With round caps and joins, they look there as the whole path does. A
/// closed figure that is cut is begun after a segment that is left out, so that the point where it closes stays a joint
/// instead of becoming two ends, which would draw it twice.
QPainterPath partWithin(const QPainterPath& path, const QRectF& area) {
    QPainterPath part;
    for (int start = 0; start < path.elementCount();) {
        std::vector<Segment> figure;
        int index = start + 1;
        for (; index < path.elementCount() && !path.elementAt(index).isMoveTo(); ++index) {
            const int last = path.elementAt(index).isCurveTo() ? index + 2 : index;
            figure.push_back({index, last});
            index = last;
        }
        std::vector<bool> wanted;
        for (const Segment segment : figure) wanted.push_back(crosses(path, segment, area));
        const bool closed = !figure.empty() && QPointF(path.elementAt(start)) == path.elementAt(figure.back().last);
        const auto cut = std::ranges::find(wanted, false);
        const size_t first = closed && cut != wanted.end() ? size_t(cut - wanted.begin()) + 1 : 0;

        bool connected = false;
        for (size_t step = 0; step < figure.size(); ++step) {
            const size_t at = (first + step) % figure.size();
            const Segment segment = figure[at];
            if (wanted[at] && !connected) part.moveTo(path.elementAt(segment.first - 1));
            const auto element = path.elementAt(segment.first);
            const QPointF control = path.elementAt(std::min(segment.first + 1, segment.last));
            const QPointF to = path.elementAt(segment.last);
            if (wanted[at]) element.isCurveTo() ? part.cubicTo(element, control, to) : part.lineTo(to);
            connected = wanted[at];
        }
        start = index;
    }
    return part;
}

}  // namespace

QImage transparentImage(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(0);
    return image;
}

std::optional<QRectF> rectangleOf(const QPainterPath& path) {
    constexpr int closedCorners = 5;
    if (path.elementCount() != closedCorners || !isRectilinear(path)) return std::nullopt;

    const QPointF first = path.elementAt(0), second = path.elementAt(1), third = path.elementAt(2);
    const bool opposite = first + third == second + QPointF(path.elementAt(3)) && first == path.currentPosition();
    return opposite ? std::optional(QRectF(first, third).normalized()) : std::nullopt;
}

Canvas::Canvas(QImage& image, QPoint origin, const QRect& clip, bool isMask)
    : _painter(&image), _origin(origin), _isMask(isMask) {
    setClip(clip);
}

void Canvas::setState(const QTransform& transform, double opacity) {
    _transform = transform;
    _opacity = _isMask ? 1 : opacity;
}

void Canvas::setClip(const QRect& clip) {
    _clip = clip;
    pixelPainter().setClipRect(clip);
}

QPainter& Canvas::painter() {
    _painter.setWorldTransform(_transform * QTransform::fromTranslate(-_origin.x(), -_origin.y()));
    _painter.setOpacity(_opacity);
    _painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    return _painter;
}

QPainter& Canvas::pixelPainter() {
    const QTransform shift = QTransform::fromTranslate(-_origin.x(), -_origin.y());
    if (_painter.worldTransform() != shift) _painter.setWorldTransform(shift);
    _painter.setOpacity(_opacity);
    _painter.setRenderHint(QPainter::Antialiasing, false);
    return _painter;
}

double Canvas::scale() const {
    return std::sqrt(std::abs(_transform.determinant()));
}

QRectF Canvas::visibleArea() const {
    return _transform.inverted().mapRect(grown(_clip, 1));
}

/// Rectangles are filled to whole pixels, so that they stay sharp and meet without seams.
bool Canvas::drawsCrisply(const QPainterPath& path) const {
    if (!isAxisAligned()) return false;
    const auto rectangle = rectangleOf(path);
    if (!rectangle) return false;
    const QRectF pixels = _transform.mapRect(*rectangle);
    return std::min(pixels.width(), pixels.height()) >= 1;
}

void Canvas::fillPath(const QPainterPath& path, const QBrush& brush) {
    const QBrush fill = _isMask ? QBrush(Qt::black) : brush;
    const bool solid = fill.style() == Qt::SolidPattern;
    if (solid && fill.color().alpha() == 0) return;

    if (solid && drawsCrisply(path)) {
        pixelPainter().fillRect(snapped(_transform.mapRect(path.controlPointRect()) & _clip), fill.color());
    } else {
        painter().fillPath(path, fill);
    }
}

void Canvas::fillPath(const QPainterPath& path, const QImage& image, const QTransform& matrix, bool repeat,
                      bool smooth) {
    if (_isMask) return fillPath(path, Qt::black);
    if (image.isNull() || !matrix.isInvertible()) return;

    const bool crisp = drawsCrisply(path);
    const QRectF placed = matrix.mapRect(QRectF(image.rect()));
    if (crisp && matrix.type() <= QTransform::TxScale && placed == path.controlPointRect()) {
        const bool flipX = matrix.m11() < 0, flipY = matrix.m22() < 0;
        const Sampling smoothly = flipX || flipY ? Sampling::Fleeting : Sampling::Smooth;
        return drawImage(image.mirrored(flipX, flipY), placed, smooth ? smoothly : Sampling::Nearest);
    }
    if (!repeat) return fillClamped(path, image, matrix, smooth);

    QBrush brush(image);
    brush.setTransform(matrix);
    painter().setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    _painter.setRenderHint(QPainter::Antialiasing, !crisp);
    _painter.fillPath(path, brush);
}

/// Qt's image brushes always repeat, so the image is first laid out with its edges drawn outwards.
void Canvas::fillClamped(const QPainterPath& path, const QImage& image, const QTransform& matrix, bool smooth) {
    const QRect area = pixelsTouched(_transform.mapRect(path.controlPointRect()), _clip);
    if (area.isEmpty()) return;

    const QTransform toPixels = matrix * _transform;
    const QRectF needed = grown(toPixels.inverted().mapRect(QRectF(area)), 1).united(grown(image.rect(), 1));
    const double width = image.width(), height = image.height();
    const double targetX[] = {needed.left(), 0, width, needed.right()};
    const double targetY[] = {needed.top(), 0, height, needed.bottom()};
    const std::pair<double, double> sourceX[] = {{0, 1}, {0, width}, {width - 1, 1}};
    const std::pair<double, double> sourceY[] = {{0, 1}, {0, height}, {height - 1, 1}};

    QImage laidOut = transparentImage(area.size());
    {
        QPainter layer(&laidOut);
        layer.setCompositionMode(QPainter::CompositionMode_Source);
        layer.setRenderHint(QPainter::SmoothPixmapTransform, smooth && toPixels.type() > QTransform::TxTranslate);
        layer.setWorldTransform(toPixels * QTransform::fromTranslate(-area.x(), -area.y()));
        for (const int piece : {0, 2, 6, 8, 1, 3, 5, 7, 4}) {  // corners, edges, and the image itself on top
            const int column = piece % 3, row = piece / 3;
            layer.drawImage(
                QRectF(QPointF(targetX[column], targetY[row]), QPointF(targetX[column + 1], targetY[row + 1])), image,
                QRectF(sourceX[column].first, sourceY[row].first, sourceX[column].second, sourceY[row].second));
        }
    }
    QBrush brush(laidOut);
    brush.setTransform(QTransform::fromTranslate(area.x(), area.y()));
    pixelPainter().setRenderHint(QPainter::Antialiasing, !drawsCrisply(path));
    _painter.fillPath(_transform.map(path), brush);
}

void Canvas::strokePath(const QPainterPath& path, double thickness, const QColor& color) {
    if (_isMask || color.alpha() == 0) return;

    const double pixels = thickness * scale();
    const bool crisp = pixels < CRISP_LINE_PIXELS && isAxisAligned() && isRectilinear(path);
    const bool thin = crisp || pixels < HAIRLINE_PIXELS;
    QPen pen(color, thin ? HAIRLINE_PIXELS : thickness, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    pen.setCosmetic(thin);
    if (crisp) pen.setWidth(1);

    const QRectF reach = grown(visibleArea(), thickness);
    const bool whole = path.elementCount() <= SHORT_PATH_ELEMENTS || reach.contains(path.controlPointRect());
    painter().setRenderHint(QPainter::Antialiasing, !crisp);
    _painter.strokePath(whole ? path : partWithin(path, reach), pen);
}

void Canvas::drawImage(const QImage& image, const QRectF& target, Sampling sampling) {
    if (_isMask) return painter().fillRect(target, Qt::black);
    if (image.isNull()) return;

    const QRectF pixels = _transform.mapRect(target);
    const bool upright = isAxisAligned() && _transform.m11() > 0 && _transform.m22() > 0;
    if (!upright || !grown({}, FARTHEST_PIXEL).contains(pixels)) {
        painter().setRenderHint(QPainter::SmoothPixmapTransform, sampling != Sampling::Nearest);
        _painter.setRenderHint(QPainter::Antialiasing, !isAxisAligned());
        return _painter.drawImage(target, image);
    }

    const QRect area = snapped(pixels);
    if (area.isEmpty()) return;
    const QSize reduced = area.size().boundedTo(image.size());
    // A picture made for the size it shows may come out a pixel larger than the pixels it snaps to: that little is
    // smoothed as it is drawn, so that a picture that changes in a few pixels is not averaged again whole.
    const QSize over = image.size() - reduced;
    const bool averages = sampling == Sampling::Smooth && reduced != image.size() &&
                          std::max(over.width(), over.height()) > MOST_UNAVERAGED;
    const QImage source = averages ? SurfaceCache::reduction(image, reduced) : image;
    if (source.size() == area.size()) return drawPixels(source, area.topLeft());

    pixelPainter().setRenderHint(QPainter::SmoothPixmapTransform, sampling != Sampling::Nearest);
    _painter.drawImage(area, source);
}

}  // namespace melvix::platform
