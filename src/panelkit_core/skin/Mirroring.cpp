/*
 * Cuts a skin into pieces once, then paints panels and bars of any size by filling rectangles with
 * those pieces and their mirror images. The cut functions return the pieces in the order in which
 * the paint functions index them, and return none for a cut that fails; such an empty list must
 * not be passed on to painting. All painting goes through fill(), which decides between tiling a
 * piece and laying one copy over the area.
 */
#include "panelkit_core/skin/Mirroring.h"

#include "platform/core/UncaughtErrors.h"

namespace melvix::panelkit_core {

namespace {

/// Whether all columns (`Qt::Horizontal`) or all rows of a piece are the same.
bool isUniform(const BitmapData& piece, Qt::Orientation along) {
    const QImage& image = piece.image();
    const QRect allButLast =
        along == Qt::Horizontal ? image.rect().adjusted(0, 0, -1, 0) : image.rect().adjusted(0, 0, 0, -1);
    const QPoint step = along == Qt::Horizontal ? QPoint(1, 0) : QPoint(0, 1);
    // Compares the piece without its last line to the piece without its first: for three columns,
    // 0 and 1 against 1 and 2, so equality means that all are the same. A piece one line thick has
    // nothing to compare and counts as uniform.
    return allButLast.isEmpty() || image.copy(allButLast) == image.copy(allButLast.translated(step));
}

/// Whether one copy of the piece, laid over `size`, has the same pixels as tiles of it would.
bool oneCopyServes(const BitmapData& piece, QSizeF size) {
    const bool sameWidth = size.width() == piece.width();
    const bool sameHeight = size.height() == piece.height();
    // Equal flags mean that both sides match, where one copy is exact, or that neither does, where
    // tiles are needed. With one side matching, stretching along the other is harmless only if the
    // piece is uniform that way.
    if (sameWidth == sameHeight) return sameWidth;
    return isUniform(piece, sameHeight ? Qt::Horizontal : Qt::Vertical);
}

/// Fills `area` with the piece, or with its mirror image, from the area's top-left corner on.
void fill(Graphics& graphics, const Ref<BitmapData>& piece, const QRectF& area, Qt::Orientations mirrored = {}) {
    if (area.isEmpty()) return;
    // On a scaled stage, thin lines get lost without smoothing. Tiles cannot have it: their opposite edges would mix.
    const bool tiled = !oneCopyServes(*piece, area.size());
    QRectF copy(area.topLeft(), tiled ? QSizeF(piece->size()) : area.size());
    // Swapping the corners gives a negative width, and thus a negative scale in the matrix. An 8
    // pixel tile at x = 10 becomes x = 18 with width -8, so its first column lands on the right.
    if (mirrored.testFlag(Qt::Horizontal)) copy = {copy.topRight(), copy.bottomLeft()};
    // Works on the rectangle as already flipped, so both mirrorings combine.
    if (mirrored.testFlag(Qt::Vertical)) copy = {copy.bottomLeft(), copy.topRight()};
    const QTransform matrix(copy.width() / piece->width(), 0, 0, copy.height() / piece->height(), copy.x(), copy.y());
    graphics.beginBitmapFill(piece, matrix, tiled, !tiled)
        .drawRect(area.x(), area.y(), area.width(), area.height())
        .endFill();
}

bool liesInside(uint32_t cut, int size) {
    // A cut at 0 or at the full size would leave an empty piece.
    return cut > 0 && cut < uint32_t(size);
}

void checkAxis(uint32_t axis) {
    if (axis != XLOOP && axis != YLOOP) throw Error("Not supported loop mode.");
}

}  // namespace

Pictures cutPanel(const BitmapData& quarter, uint32_t cutX, uint32_t cutY) {
    if (!liesInside(cutX, quarter.width()) || !liesInside(cutY, quarter.height())) return {};
    const int x = int(cutX);
    const int y = int(cutY);
    const int width = quarter.width() - x;
    const int height = quarter.height() - y;
    // The order is that of PanelPiece. A 30 x 20 quarter cut at 10 and 5 gives a 10 x 5 corner, a
    // 20 x 5 top, a 10 x 15 left and a 20 x 15 background.
    return {quarter.copy({0, 0, x, y}), quarter.copy({x, 0, width, y}), quarter.copy({0, y, x, height}),
            quarter.copy({x, y, width, height})};
}

void paintPanel(Graphics& graphics, const Pictures& pieces, QSizeF size) {
    const QSizeF corner = pieces[Corner]->size();
    // For a 10 x 5 corner and a size of 100 x 60, this is 80 x 50 at (10, 5).
    const QRectF inner(QPointF(corner.width(), corner.height()), size - 2 * corner);
    const QSizeF across(inner.width(), corner.height());
    const QSizeF down(corner.width(), inner.height());

    fill(graphics, pieces[Bg], inner);
    fill(graphics, pieces[Top], {QPointF(inner.left(), 0), across});
    fill(graphics, pieces[Left], {inner.topRight(), down}, Qt::Horizontal);
    fill(graphics, pieces[Top], {inner.bottomLeft(), across}, Qt::Vertical);
    fill(graphics, pieces[Left], {QPointF(0, inner.top()), down});
    fill(graphics, pieces[Corner], {QPointF(), corner});
    fill(graphics, pieces[Corner], {QPointF(inner.right(), 0), corner}, Qt::Horizontal);
    fill(graphics, pieces[Corner], {inner.bottomRight(), corner}, Qt::Horizontal | Qt::Vertical);
    fill(graphics, pieces[Corner], {QPointF(0, inner.bottom()), corner}, Qt::Vertical);
}

Pictures cutBar(const BitmapData& skin, uint32_t cutSize, uint32_t axis) {
    checkAxis(axis);
    if (!liesInside(cutSize, axis == XLOOP ? skin.width() : skin.height())) return {};
    const int cut = int(cutSize);
    if (axis == XLOOP) return {skin.copy({0, 0, cut, skin.height()}), skin.copy(skin.rect().adjusted(cut, 0, 0, 0))};
    return {skin.copy({0, 0, skin.width(), cut}), skin.copy(skin.rect().adjusted(0, cut, 0, 0))};
}

void paintBar(Graphics& starter, Graphics& looper, Graphics& ender, const Pictures& pieces, uint32_t axis,
              double length, QPointF at) {
    checkAxis(axis);
    const bool horizontal = axis == XLOOP;
    const QRectF cap(at, pieces[0]->size());
    // With a cap 12 wide, a length of 100 leaves 76 for the middle and puts the end cap at 88. A
    // length of 20 leaves 0: fill() skips the middle and the caps touch, 24 wide together.
    const double between = std::max(0.0, length - 2 * (horizontal ? cap.width() : cap.height()));
    const QRectF middle = horizontal ? QRectF(cap.topRight(), QSizeF(between, pieces[1]->height()))
                                     : QRectF(cap.bottomLeft(), QSizeF(cap.width(), between));

    fill(starter, pieces[0], cap);
    fill(looper, pieces[1], middle);
    fill(ender, pieces[0], {horizontal ? middle.topRight() : middle.bottomLeft(), cap.size()},
         horizontal ? Qt::Horizontal : Qt::Vertical);
}

}  // namespace melvix::panelkit_core
