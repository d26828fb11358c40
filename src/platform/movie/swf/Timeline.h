#pragma once

#include "platform/movie/swf/Tag.h"

namespace melvix::platform::swf {

/// The run of tags that makes up the frames of a movie or of a sprite.
struct Timeline {
    QByteArrayView tags;  ///< whole tags only
    int tagCount = 0;
    int frameCount = 1;   ///< those that are really there, but at least 1
    bool usable = false;  ///< false when the data breaks off within the first frame

    /// Walks over the tags without reading their bodies, and shows each to `visit`.
    static Timeline scan(QByteArrayView bytes, int declaredFrames, const std::function<void(const Tag&)>& visit = {});
    static Timeline ofSprite(const Tag& sprite);
};

}  // namespace melvix::platform::swf
