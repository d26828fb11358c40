/*
 * Keeps a copy of the source picture and, while a grid is set, puts a new picture together from
 * that copy for each size asked for. Without a grid, sizes go to the base class, which scales.
 * Setting the width or the height alone also ends in setSize(), so both modes share one entry.
 */
#include "panelkit_core/skin/ScaleBitmap.h"

#include "panelkit_core/skin/Slicing.h"
#include "platform/core/Numbers.h"
#include "platform/core/UncaughtErrors.h"

namespace melvix::panelkit_core {

void ScaleBitmap::setScale9Grid(const std::optional<QRect>& grid) {
    if (grid == _scale9Grid) return;
    if (grid && !fits(*grid)) throw Error("#001 - The _scale9Grid does not match the original BitmapData");

    // Read before the original picture and the scale of 1 are put back, so that the size on show
    // can be applied again in the new mode.
    const QSizeF size(width(), height());
    _scale9Grid = grid;
    Bitmap::setBitmapData(_originalBitmap);
    setScale(1, 1);
    setSize(size.width(), size.height());
}

void ScaleBitmap::setSize(double width, double height) {
    if (_scale9Grid) return resizeBitmap(width, height);
    Bitmap::setWidth(width);
    Bitmap::setHeight(height);
}

void ScaleBitmap::setWidth(double width) {
    if (width != this->width()) setSize(width, height());
}

void ScaleBitmap::setHeight(double height) {
    if (height != this->height()) setSize(width(), height);
}

void ScaleBitmap::setBitmapData(const Ref<BitmapData>& bmpData) {
    _originalBitmap = bmpData->clone();
    // Checked only now because fits() measures against the new source.
    if (_scale9Grid && !fits(*_scale9Grid)) _scale9Grid.reset();
    Bitmap::setBitmapData(_originalBitmap);
}

void ScaleBitmap::dispose() {
    _originalBitmap = nullptr;
    _scale9Grid.reset();
    Bitmap::setBitmapData(nullptr);
    removeFromParent();
}

bool ScaleBitmap::fits(const QRect& grid) const {
    return _originalBitmap && grid.x() >= 0 && grid.y() >= 0 && grid.width() >= 0 && grid.height() >= 0 &&
           grid.right() < _originalBitmap->width() && grid.bottom() < _originalBitmap->height();
}

void ScaleBitmap::resizeBitmap(double width, double height) {
    const QRect& grid = *_scale9Grid;
    const QRect source = _originalBitmap->rect();
    // Both right edges are inclusive, so their difference is the cap's width: a source 20 wide
    // with a grid at 5, 8 wide, gives 19 - 12 = 7.
    const Slices columns = capsAndMiddle(source.width(), grid.x(), source.right() - grid.right(), toInt32(width));
    const Slices rows = capsAndMiddle(source.height(), grid.y(), source.bottom() - grid.bottom(), toInt32(height));
    // The base's method is called because this class's own would replace the source. Without a
    // result, the picture on show stays.
    if (auto picture = reslice(*_originalBitmap, columns, rows)) Bitmap::setBitmapData(std::move(picture));
}

}  // namespace melvix::panelkit_core
