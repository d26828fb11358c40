/*
 * Holds pixels that can be filled, copied and drawn on, and tells its watchers which area changed.
 * A transparent bitmap has a size but a null `_image`, and many methods take a shortcut for that
 * state. Methods that change existing pixels get them through `writableImage`, which also drops
 * the reductions cached for the old image, and call `changed` once they are done.
 */
#include "platform/display/BitmapData.h"

#include <QPainter>

#include "platform/core/Limits.h"
#include "platform/display/paint/Renderer.h"
#include "platform/display/paint/SurfaceCache.h"

namespace melvix::platform {

BitmapData::BitmapData(qint64 width, qint64 height, uint32_t argb) {
    if (!limits::fitsPicture(width, height)) return;
    _size = QSize(int(width), int(height));
    // With a transparent colour this returns at once and allocates nothing.
    fillRect(rect(), argb);
}

BitmapData::BitmapData(const QImage& image) {
    setImage(image);
}

BitmapData::~BitmapData() {
    SurfaceCache::dropReductionsOf(_image);
}

const QImage& BitmapData::image() const {
    // The pixels are made on first request, even on a const bitmap, and from then on `isBlank` is
    // false although they are still transparent.
    if (_image.isNull() && !isNull()) _image = transparentImage(_size);
    return _image;
}

void BitmapData::setImage(const QImage& image) {
    setImage(image, QRect(QPoint(), image.size()).united(rect()));
}

void BitmapData::setImage(const QImage& image, const QRect& area) {
    const QRect before = rect();
    SurfaceCache::dropReductionsOf(_image);
    _image =
        image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    // With another ratio, painting on the image would use scaled coordinates instead of pixels.
    if (_image.devicePixelRatio() != 1) _image.setDevicePixelRatio(1);
    _size = _image.size();
    // On a change of size the given area means nothing, so both rectangles are reported: going
    // from 100 by 50 to 60 by 80 reports 100 by 80.
    const QRect changedArea = _size == before.size() ? area & rect() : before.united(rect());
    if (!changedArea.isEmpty()) changed(changedArea);
}

QImage& BitmapData::writableImage() {
    // `image()` creates the pixels of a blank bitmap first. Callers have already ruled out a null
    // bitmap, which has none to give.
    SurfaceCache::dropReductionsOf(image());
    // An opaque RGB image gains an alpha channel here, so that transparent colours can be written.
    _image.convertTo(QImage::Format_ARGB32_Premultiplied);
    return _image;
}

void BitmapData::changed(const QRect& area) {
    // A watcher must not add or remove watchers from inside `pixelsChanged`, as that would alter
    // the set during this loop.
    for (Watcher* watcher : _watchers) watcher->pixelsChanged(*this, area);
}

Ref<BitmapData> BitmapData::clone() const {
    return isBlank() ? make<BitmapData>(width(), height()) : make<BitmapData>(_image);
}

Ref<BitmapData> BitmapData::copy(const QRect& area) const {
    // An area wholly inside is cut straight from the image. Otherwise a transparent bitmap is made
    // and only the overlap copied into it.
    if (!isBlank() && !area.isEmpty() && rect().contains(area)) return make<BitmapData>(_image.copy(area));
    auto part = make<BitmapData>(area.width(), area.height());
    part->copyPixels(*this, area, {});
    return part;
}

uint32_t BitmapData::getPixel32(int x, int y) const {
    return !isBlank() && rect().contains(x, y) ? qUnpremultiply(_image.pixel(x, y)) : 0;
}

void BitmapData::fillRect(const QRect& area, uint32_t argb) {
    // An empty area is sorted out first because intersecting rectangles of negative size could
    // give a real one.
    const QRect inside = area.isEmpty() ? QRect() : area & rect();
    const bool clears = qAlpha(argb) == 0;
    if (inside.isEmpty() || (clears && isBlank())) return;

    if (clears && inside == rect()) {
        // Clearing everything frees the pixels and makes the bitmap blank again.
        SurfaceCache::dropReductionsOf(std::exchange(_image, {}));
    } else {
        QImage& pixels = writableImage();
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            // Pixels are stored premultiplied: 0x80FF0000 is written as 0x80800000.
            std::fill_n(reinterpret_cast<QRgb*>(pixels.scanLine(y)) + inside.left(), inside.width(),
                        qPremultiply(argb));
        }
    }
    changed(inside);
}

void BitmapData::copyPixels(const BitmapData& source, const QRect& area, QPoint to, bool mergeAlpha) {
    if (area.isEmpty()) return;
    const QPoint shift = to - area.topLeft();
    // The area is clipped to the source, moved, then clipped to this bitmap. Copying 20 by 20 from
    // (90, 0) of a 100 by 100 source to (0, 0) leaves a target of 10 by 20, and shifting that back
    // gives the part to read.
    const QRect target = (area & source.rect()).translated(shift) & rect();
    if (target.isEmpty()) return;
    // A blank source has no image to draw: merging it changes nothing, while replacing with it
    // clears the target.
    if (source.isBlank()) return mergeAlpha ? void() : fillRect(target, 0);

    const QImage pixels = source._image;  // keeps the old pixels when the source is this bitmap
    QPainter painter(&writableImage());
    // Source mode overwrites alpha as well; the default mode would let old pixels show through
    // transparent ones.
    if (!mergeAlpha) painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(target.topLeft(), pixels, target.translated(-shift));
    changed(target);
}

void BitmapData::draw(const DisplayObject& source, const QTransform& matrix, std::optional<QRect> clip) {
    drawLeavingOut(source, matrix, clip.value_or(rect()), nullptr);
}

void BitmapData::drawChildrenOf(const DisplayObject& source, const QTransform& matrix,
                                const std::unordered_set<const DisplayObject*>& bare) {
    drawLeavingOut(source, matrix, rect(), &bare);
}

void BitmapData::drawLeavingOut(const DisplayObject& source, const QTransform& matrix, const QRect& clip,
                                const std::unordered_set<const DisplayObject*>* bare) {
    const QRect area = clip & rect();
    if (area.isEmpty()) return;

    // Drawn aside first, since the source may show these very pixels.
    QImage drawn = Renderer::picture(source, matrix, area, bare);
    // There is nothing to paint over, so the drawn picture becomes the image without a second
    // copy.
    if (isBlank() && area == rect()) {
        _image = std::move(drawn);
    } else {
        QPainter(&writableImage()).drawImage(area.topLeft(), drawn);
    }
    changed(area);
}

void BitmapData::draw(const BitmapData& source, const QTransform& matrix, bool smooth) {
    if (isNull() || source.isBlank()) return;

    // This copy shares the pixels until `writableImage` is changed, so a bitmap can be drawn onto
    // itself.
    const QImage pixels = source._image;
    {
        // The inner scope destroys the canvas before the watchers are told.
        Canvas canvas(writableImage(), {}, rect());
        canvas.setState(matrix, 1);
        canvas.drawImage(pixels, pixels.rect(), smooth ? Canvas::Sampling::Smooth : Canvas::Sampling::Nearest);
    }
    changed(pixelsTouched(matrix.mapRect(QRectF(pixels.rect())), rect()));
}

}  // namespace melvix::platform
