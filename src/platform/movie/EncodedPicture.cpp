/*
 * Keeps the encoded bytes and decodes them while painting, at the size the canvas transform gives.
 */
#include "platform/movie/EncodedPicture.h"

#include "platform/display/paint/Canvas.h"
#include "platform/display/paint/SurfaceCache.h"
#include "platform/movie/PictureReader.h"

namespace melvix::platform {

EncodedPicture::~EncodedPicture() {
    if (_image) SurfaceCache::dropReductionsOf(*_image);
}

void EncodedPicture::paintContent(Canvas& canvas) const {
    const QSize shown = ShownSize{.box = canvas.transform().mapRect(contentBounds()).size()}.of(_size);
    // Decoded for 400x300, it serves 200x150 too, but 500x375 decodes again. A failed decode is
    // kept as a null image, so it is not tried again at each paint.
    if (!_image || (shown.width() > _decodedFor.width() || shown.height() > _decodedFor.height())) {
        if (_image) SurfaceCache::dropReductionsOf(*_image);
        _image = decodePicture(_bytes, {.box = QSizeF(shown)}).valueOr({});
        _decodedFor = shown;
    }
    if (!_image->isNull()) canvas.drawImage(*_image, contentBounds());
}

}  // namespace melvix::platform
