/*
 * Shows a shared `BitmapData` at its own or a given size. It registers as a watcher of the pixels
 * it holds, and passes their changes on as areas in its own units.
 */
#include "platform/display/Bitmap.h"

#include "platform/display/paint/Canvas.h"

namespace melvix::platform {

Bitmap::Bitmap(Ref<BitmapData> bitmapData) : _bitmapData(std::move(bitmapData)) {
    if (_bitmapData) _bitmapData->watch(this);
}

Bitmap::Bitmap(Ref<BitmapData> bitmapData, QSizeF size) : Bitmap(std::move(bitmapData)) {
    // A size equal to that of the pixels is not stored, so the bitmap then follows its data if
    // that changes size.
    if (_bitmapData && size != QSizeF(_bitmapData->size())) _size = size;
}

Bitmap::~Bitmap() {
    // The data may outlive this object and holds only a plain pointer to it.
    if (_bitmapData) _bitmapData->unwatch(this);
}

void Bitmap::setBitmapData(Ref<BitmapData> bitmapData) {
    if (bitmapData == _bitmapData) return;
    if (_bitmapData) _bitmapData->unwatch(this);
    if (bitmapData) bitmapData->watch(this);
    changeContent([&] {
        _bitmapData = std::move(bitmapData);
        _size = {};
    });
}

QRectF Bitmap::contentBounds() const {
    if (!_bitmapData) return {};
    return _size.isEmpty() ? QRectF(_bitmapData->rect()) : QRectF(QPointF(), _size);
}

void Bitmap::setSmoothing(bool smoothing) {
    if (smoothing != _smoothing) changeContent([&] { _smoothing = smoothing; });
}

void Bitmap::paintContent(Canvas& canvas) const {
    // Leaving early also avoids `image()`, which would allocate the pixels of a blank bitmap.
    if (!_bitmapData || (_bitmapData->isBlank() && !canvas.isMask())) return;
    canvas.drawImage(_bitmapData->image(), contentBounds(),
                     _smoothing ? Canvas::Sampling::Smooth : Canvas::Sampling::Nearest);
}

void Bitmap::pixelsChanged(const BitmapData& bitmap, const QRect& area) {
    QRectF changed = area.adjusted(-1, -1, 1, 1);  // smoothing spreads a pixel to its neighbours
    // Pixels become units here: with 100 by 50 pixels shown at 200 by 100, a changed area of 5 by
    // 5 at (10, 10) widens to 7 by 7 at (9, 9) and maps to 14 by 14 at (18, 18). The null check
    // prevents a division by zero.
    if (!_size.isEmpty() && !bitmap.isNull()) {
        changed =
            QTransform::fromScale(_size.width() / bitmap.width(), _size.height() / bitmap.height()).mapRect(changed);
    }
    contentChanged(changed);
}

}  // namespace melvix::platform
