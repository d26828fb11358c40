/*
 * Paints one picture as a scaled fill and keeps its unzoomed size apart from the drawn size, so
 * repeated zooming starts from the same numbers. Loaded and given pictures both pass through
 * adopt, and draw then derives the logical size.
 */
#include "panelkit_old/VxBitmap.h"

#include "panelkit_core/skin/Slicing.h"

namespace melvix::panelkit_old {

// A failed load keeps the old picture and sends nothing. COMPLETE goes out before the new one is
// drawn.
void VxBitmap::setSrc(const QString& path) {
    requestSkin(path, {}, [this](const panelkit_core::Skin& skin) {
        if (!skin.picture) return;
        adopt(skin.picture);
        invalidate();
        dispatch(Event::COMPLETE);
    });
}

void VxBitmap::setBitmapData(const Ref<BitmapData>& picture) {
    if (!picture) return;
    adopt(picture);
    draw();
}

void VxBitmap::adopt(const Ref<BitmapData>& picture) {
    _bitmapdata = picture;
    applySize(picture->width(), picture->height());
}

void VxBitmap::setZoom(double zoom) {
    if (std::exchange(_zoom, zoom) != zoom) invalidate();
}

void VxBitmap::applySize(int width, int height) {
    _unzoomedSize = QSizeF(width, height);
    Widget::applySize(width, height);
}

void VxBitmap::draw() {
    if (!_bitmapdata) return;
    _width = _unzoomedSize.width() * _zoom;
    _height = _unzoomedSize.height() * _zoom;
    graphics().clear();
    // A scale of 0 has no inverse to fill with, so nothing is painted. Smoothing is used only when
    // the picture is scaled.
    if (_zoom != 0) {
        graphics().beginBitmapFill(_bitmapdata, QTransform::fromScale(_zoom, _zoom), false, _zoom != 1);
        graphics().drawRect(0, 0, _width, _height).endFill();
    }
    dispatch(Event::CHANGE);
}

// A picture of 50 with a cap of 10 and a loopsize of 5 has a middle of 20; a width of 100 then
// gives 10 + 30 + 20 + 30 + 10. Signed 64-bit values let a lack of room show as a negative number.
// The result replaces the picture, so another call cuts this bar.
void VxBitmap::resize(uint32_t width, uint32_t mirrosize, uint32_t loopsize) {
    if (!_bitmapdata) return;
    const qint64 cap = mirrosize;
    const qint64 middle = _bitmapdata->width() - 2 * (cap + loopsize);
    const qint64 loop = (width - middle - 2 * cap) >> 1;
    if (middle < 0 || loop < 0) return;

    const panelkit_core::Slice tiled{cap, loopsize, loop};
    const auto bar = panelkit_core::resliceAlong(
        panelkit_core::XLOOP, *_bitmapdata,
        {{0, cap, cap}, tiled, {cap + loopsize, middle, middle}, tiled, {0, cap, cap, true}});
    if (!bar) return;
    _bitmapdata = bar;
    _unzoomedSize.setWidth(width);
    invalidate();
}

panelkit_core::WrittenElement VxBitmap::describe() {
    return placedElement(className()).text("src", editor.src).number("zoom", _zoom);
}

}  // namespace melvix::panelkit_old
