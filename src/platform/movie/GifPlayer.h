#pragma once

#include "platform/movie/ContentLoader.h"
#include "platform/movie/GifAnimation.h"

namespace melvix::platform {

/// A content loader in which a GIF moves (a `GifAnimation`); other pictures and movies it shows as a content loader
/// does. Its top-left corner is the origin.
class GifPlayer : public ContentLoader {
public:
    GifPlayer() { setAnimatesGifs(true); }

    /// Null until COMPLETE, and for content that is not a GIF.
    Ref<GifAnimation> animation() const { return as<GifAnimation>(content()); }
};

}  // namespace melvix::platform
