/*
 * Chooses the picture by the type found in its bytes: GIFs become a `GifAnimation`, others go to
 * `ContentLoader`.
 */
#include "platform/movie/GifPlayer.h"

namespace melvix::platform {

Ref<Bitmap> GifPlayer::makePicture(const QImage& firstFrame, const QByteArray& bytes) const {
    if (ContentInfo::typeOf(bytes) == ContentType::Gif) return make<GifAnimation>(firstFrame, bytes);
    return ContentLoader::makePicture(firstFrame, bytes);
}

}  // namespace melvix::platform
