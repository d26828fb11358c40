#include "platform/display/Bitmap.h"

#include "platform/display/paint/Canvas.h"

namespace melvix::platform {

Bitmap::Bitmap(Ref<BitmapData> bitmapData) : _bitmapData(std::move(bitmapData)) {
    if (_bitmapData) _bitmapData->watch(this);
}

Bitmap::~Bitmap() {
    if (_bitmapData) _bitmapData->unwatch(this);
}

void Bitmap::setBitmapData(Ref<BitmapData> bitmapData) {
    if (bitmapData == _bitmapData) return;
    if (_bitmapData) _bitmapData->unwatch(this);
    if (bitmapData) bitmapData->watch(this);
    changeContent([&] { _bitmapData = std::move(bitmapData); });
}

void Bitmap::setSmoothing(bool smoothing) {
    if (smoothing != _smoothing) changeContent([&] { _smoothing = smoothing; });
}

void Bitmap::paintContent(Canvas& canvas) const {
    if (!_bitmapData || (_bitmapData->isBlank() && !canvas.isMask())) return;
    canvas.drawImage(_bitmapData->image(), contentBounds(),
                     _smoothing ? Canvas::Sampling::Smooth : Canvas::Sampling::Nearest);
}

void Bitmap::pixelsChanged(const BitmapData&, const QRect& area) {
    contentChanged(area.adjusted(-1, -1, 1, 1));  // smoothing spreads a pixel to its neighbours
}

}  // namespace melvix::platform
