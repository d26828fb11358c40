#include "platform/movie/view/DrawingView.h"

#include "platform/display/paint/Canvas.h"
#include "platform/display/paint/SurfaceCache.h"

namespace melvix::platform::swf {
namespace {

/// Curves and lines are cut into pieces before they are clipped, so a figure far larger than any screen would take
/// without end.
constexpr double FARTHEST_PIXEL = 1 << 20;

/// In the unit of `Budget::spendEffort`; 0 for a figure that is not to be painted.
double effortOf(const Figure& figure, const Canvas& canvas, const QRectF& visible) {
    constexpr double SHADED_PIXEL = 12, EDGE_PIXEL = 50, EDGE_PIXEL_PASSED = 6;
    const QRectF bounds = figure.bounds();
    const QRectF reach(-FARTHEST_PIXEL, -FARTHEST_PIXEL, 2 * FARTHEST_PIXEL, 2 * FARTHEST_PIXEL);
    if (!bounds.intersects(visible) || !reach.contains(canvas.transform().mapRect(bounds))) return 0;

    const QSizeF pixels = canvas.transform().mapRect(bounds & visible).size();
    const double area = pixels.width() * pixels.height();
    const int points = figure.path.elementCount();
    double edges = figure.length * canvas.scale();
    if (figure.pen) edges = 2 * (edges + points * figure.pen->widthF() * canvas.scale());
    edges = std::min(edges, 2 * (pixels.width() + pixels.height()) * points);
    // For each pixel of an edge, the rasteriser walks past the others of its row.
    const double edgesInRow = std::min(pixels.width(), edges / (pixels.height() + 1));
    return area * (figure.brush.style() == Qt::SolidPattern ? 1 : SHADED_PIXEL) +
           edges * (EDGE_PIXEL + edgesInRow * EDGE_PIXEL_PASSED);
}

QBrush brushFor(const Canvas& canvas, const Figure& figure) {
    return canvas.isMask() ? QBrush(Qt::black) : figure.brush;
}

/// Not through `Canvas::fillPath`, which would move the rules and bars of a slide to whole pixels.
void paintPlainArea(Canvas& canvas, const Figure& figure) {
    QPainter& painter = canvas.painter();
    const QTransform before = painter.transform();
    painter.setTransform(figure.transform * before);
    painter.fillPath(figure.path, brushFor(canvas, figure));
    painter.setTransform(before);
}

void paintSeams(Canvas& canvas, const Figure& figure) {
    QPainter& painter = canvas.painter();
    if (painter.opacity() < 1) return;
    const QPen pen(brushFor(canvas, figure), 1 / canvas.scale(), Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin);
    painter.strokePath(figure.seams, pen);
}

/// Smoothing looks at two pixels each way, so a bitmap shown at less than half its size is halved first.
int halvedLength(int length, double scale) {
    for (; scale < 0.5 && length > 1; scale *= 2) length = (length + 1) / 2;
    return length;
}

/// How often a bitmap shown at `scale` of its size on both sides can be halved before it is decoded.
int halvingsAt(double scale) {
    constexpr int MOST_HALVINGS = 16;
    int halvings = 0;
    for (; scale < 0.5 && halvings < MOST_HALVINGS; scale *= 2) ++halvings;
    return halvings;
}

QTransform scaledBy(QTransform matrix, QSize whole, QSize part) {
    return matrix.scale(double(whole.width()) / part.width(), double(whole.height()) / part.height());
}

/// How many pixels of the screen a pixel of a bitmap placed by `matrix` takes, along each of its sides.
std::pair<double, double> scalesOf(const QTransform& matrix, const Canvas& canvas) {
    const QTransform toScreen = matrix * canvas.transform();
    return {std::hypot(toScreen.m11(), toScreen.m12()), std::hypot(toScreen.m21(), toScreen.m22())};
}

/// Decoded no larger than the side shown largest needs.
int halvingsOf(const Figure::Texture& texture, const Canvas& canvas) {
    const auto [across, down] = scalesOf(texture.matrix, canvas);
    return halvingsAt(std::max(across, down));
}

void paintTexture(Canvas& canvas, const QPainterPath& path, const Figure::Texture& texture, Library& library) {
    const QSize whole = library.bitmapSize(texture.bitmap);
    if (whole.isEmpty()) return;
    const auto [wholeX, wholeY] = scalesOf(texture.matrix, canvas);
    // Reduced further below for the side shown smaller.
    const QImage pixels = library.bitmap(texture.bitmap, halvingsOf(texture, canvas));
    if (pixels.isNull()) return;
    const QTransform decoded = scaledBy(texture.matrix, whole, pixels.size());
    const auto [scaleX, scaleY] = scalesOf(decoded, canvas);
    const QSize size(halvedLength(pixels.width(), scaleX), halvedLength(pixels.height(), scaleY));
    const QImage source = size == pixels.size() ? pixels : SurfaceCache::reduction(pixels, size);

    const QTransform matrix = scaledBy(decoded, pixels.size(), size);
    // Hard pixels are meant for enlarging; a reduced picture would lose whole rows.
    canvas.fillPath(path, source, matrix, texture.repeats, texture.smooth || wholeX * wholeY < 1);
}

}  // namespace

DrawingView::DrawingView(Ref<Library> library, Ref<const Drawing> drawing)
    : _library(std::move(library)), _drawing(std::move(drawing)), _share(_library->budget()) {
    _share.set(_drawing->weight());
}

DrawingView::~DrawingView() {
    for (const auto& [bitmap, halvings] : _halvings) _library->stopShowingHalving(bitmap, halvings, false);
}

void DrawingView::setDrawing(Ref<const Drawing> drawing) {
    changeContent([&] { _drawing = std::move(drawing); });
    _share.set(_drawing->weight());
}

void DrawingView::paintContent(Canvas& canvas) const {
    if (!(canvas.scale() > 0)) return;
    if (!canvas.isMask()) noteHalvings(canvas);
    const auto& clip = _drawing->clip();
    if (clip) {
        canvas.painter().save();
        canvas.painter().setClipRect(*clip, Qt::IntersectClip);
    }
    Budget& budget = _library->budget();
    const double pixel = 1 / canvas.scale();
    const QRectF visible = canvas.visibleArea().adjusted(-pixel, -pixel, pixel, pixel);
    for (const Figure& figure : _drawing->figures()) {
        const double effort = effortOf(figure, canvas, visible);
        budget.spendEffort(effort);
        if (!budget.hasEffortLeft()) break;
        if (effort > 0) figure.pen ? paintLine(canvas, figure) : paintArea(canvas, figure);
    }
    if (clip) canvas.painter().restore();
}

std::optional<QRectF> DrawingView::contentRectangle() const {
    const auto& figures = _drawing->figures();
    if (figures.size() != 1 || figures[0].pen || !figures[0].transform.isIdentity()) return std::nullopt;
    return rectangleOf(figures[0].path);
}

void DrawingView::paintArea(Canvas& canvas, const Figure& figure) const {
    if (!figure.seams.isEmpty()) paintSeams(canvas, figure);
    if (!figure.texture || canvas.isMask()) return paintPlainArea(canvas, figure);
    paintTexture(canvas, figure.path, *figure.texture, *_library);
}

void DrawingView::paintLine(Canvas& canvas, const Figure& figure) const {
    if (canvas.isMask()) return;
    QPen pen = *figure.pen;
    pen.setBrush(figure.brush);
    if (const auto& texture = figure.texture) {
        const QSize whole = _library->bitmapSize(texture->bitmap);
        const QImage pixels = _library->bitmap(texture->bitmap, halvingsOf(*texture, canvas));
        QBrush brush(pixels);
        brush.setTransform(pixels.isNull() ? texture->matrix : scaledBy(texture->matrix, whole, pixels.size()));
        pen.setBrush(brush);
    }
    if (pen.widthF() * (pen.isCosmetic() ? 1 : canvas.scale()) < 1) {
        pen.setCosmetic(true);
        pen.setWidthF(1);
    }
    canvas.painter().strokePath(figure.path, pen);
}

void DrawingView::noteHalvings(const Canvas& canvas) const {
    std::vector<std::pair<CharacterId, int>> shown;
    for (const Figure& figure : _drawing->figures()) {
        if (figure.texture) shown.emplace_back(figure.texture->bitmap, halvingsOf(*figure.texture, canvas));
    }
    std::ranges::sort(shown);
    shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
    if (shown == _halvings) return;
    for (const auto& [bitmap, halvings] : shown) {
        if (!std::ranges::binary_search(_halvings, std::pair(bitmap, halvings)))
            _library->showHalving(bitmap, halvings);
    }
    for (const auto& [bitmap, halvings] : _halvings) {
        if (!std::ranges::binary_search(shown, std::pair(bitmap, halvings)))
            _library->stopShowingHalving(bitmap, halvings, true);
    }
    _halvings = std::move(shown);
}

}  // namespace melvix::platform::swf
