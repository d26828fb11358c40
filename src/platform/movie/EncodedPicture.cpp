#include "platform/movie/EncodedPicture.h"

#include "platform/display/paint/Canvas.h"
#include "platform/display/paint/SurfaceCache.h"
#include "platform/movie/PictureReader.h"

namespace melvix::platform {

EncodedPicture::~EncodedPicture() {
    if (_image) SurfaceCache::dropReductionsOf(*_image);
}

void EncodedPicture::paintContent(Canvas& canvas) const {
    if (!_image) _image = decodePicture(_bytes).valueOr({});
    if (!_image->isNull()) canvas.drawImage(*_image, contentBounds());
}

}  // namespace melvix::platform
