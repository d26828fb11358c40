#include "platform/movie/view/DrawingView.h"

#include "platform/display/paint/Canvas.h"

namespace melvix::platform::swf {
namespace {

/// Curves and lines are cut into pieces before they are clipped, so a figure far larger than any screen would take
/// without end.
constexpr double FARTHEST_PIXEL = 1 << 20;

bool worthPainting(const Figure& figure, const Canvas& canvas, const QRectF& visible) {
    const QRectF bounds = figure.bounds();
    const QRectF reach(-FARTHEST_PIXEL, -FARTHEST_PIXEL, 2 * FARTHEST_PIXEL, 2 * FARTHEST_PIXEL);
    return bounds.intersects(visible) && reach.contains(canvas.transform().mapRect(bounds));
}

void paintGlyph(Canvas& canvas, const Figure& figure) {
    QPainter& painter = canvas.painter();
    const QTransform before = painter.transform();
    painter.setTransform(figure.transform * before);
    painter.fillPath(figure.path, canvas.isMask() ? QBrush(Qt::black) : figure.brush);
    painter.setTransform(before);
}

void paintSeams(Canvas& canvas, const Figure& figure) {
    QPainter& painter = canvas.painter();
    if (painter.opacity() < 1) return;
    const QBrush brush = canvas.isMask() ? QBrush(Qt::black) : figure.brush;
    painter.strokePath(figure.seams, QPen(brush, 1 / canvas.scale(), Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
}

}  // namespace

DrawingView::DrawingView(Ref<Library> library, Ref<const Drawing> drawing)
    : _library(std::move(library)), _drawing(std::move(drawing)), _share(_library->budget()) {
    _share.set(_drawing->weight());
}

void DrawingView::setDrawing(Ref<const Drawing> drawing) {
    changeContent([&] { _drawing = std::move(drawing); });
    _share.set(_drawing->weight());
}

void DrawingView::paintContent(Canvas& canvas) const {
    if (!(canvas.scale() > 0)) return;
    const auto& clip = _drawing->clip();
    if (clip) {
        canvas.painter().save();
        canvas.painter().setClipRect(*clip, Qt::IntersectClip);
    }
    const double pixel = 1 / canvas.scale();
    const QRectF visible = canvas.visibleArea().adjusted(-pixel, -pixel, pixel, pixel);
    for (const Figure& figure : _drawing->figures()) {
        if (worthPainting(figure, canvas, visible)) figure.pen ? paintLine(canvas, figure) : paintArea(canvas, figure);
    }
    if (clip) canvas.painter().restore();
}

std::optional<QRectF> DrawingView::contentRectangle() const {
    const auto& figures = _drawing->figures();
    if (figures.size() != 1 || figures[0].pen || !figures[0].transform.isIdentity()) return std::nullopt;
    return rectangleOf(figures[0].path);
}

void DrawingView::paintArea(Canvas& canvas, const Figure& figure) const {
    if (!figure.transform.isIdentity()) return paintGlyph(canvas, figure);
    if (!figure.seams.isEmpty()) paintSeams(canvas, figure);
    if (canvas.isMask()) return canvas.fillPath(figure.path, Qt::black);
    if (!figure.texture) return canvas.fillPath(figure.path, figure.brush);

    const Figure::Texture& texture = *figure.texture;
    const QImage pixels = _library->bitmap(texture.bitmap);
    if (pixels.isNull() || !texture.matrix.isInvertible()) return;
    // Hard pixels are meant for enlarging; a reduced picture would lose whole rows.
    const bool reduced = std::abs((texture.matrix * canvas.transform()).determinant()) < 1;
    canvas.fillPath(figure.path, pixels, texture.matrix, texture.repeats, texture.smooth || reduced);
}

void DrawingView::paintLine(Canvas& canvas, const Figure& figure) const {
    if (canvas.isMask()) return;
    QPen pen = *figure.pen;
    pen.setBrush(figure.brush);
    if (figure.texture) {
        QBrush brush(_library->bitmap(figure.texture->bitmap));
        brush.setTransform(figure.texture->matrix);
        pen.setBrush(brush);
    }
    if (pen.widthF() * (pen.isCosmetic() ? 1 : canvas.scale()) < 1) {
        pen.setCosmetic(true);
        pen.setWidthF(1);
    }
    canvas.painter().strokePath(figure.path, pen);
}

}  // namespace melvix::platform::swf
