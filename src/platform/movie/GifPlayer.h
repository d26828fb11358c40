#pragma once

#include "platform/movie/ContentLoader.h"

namespace melvix::platform {

/// A content loader in which a GIF moves, with the file's delays and as often as the file says. Its top-left corner
/// is the origin. It rests while it is off the stage, and holds one frame at a time however long the file is.
class GifPlayer : public ContentLoader {
protected:
    Ref<Bitmap> makePicture(const QImage& firstFrame, const QByteArray& bytes) const override;
};

}  // namespace melvix::platform
