/*
 * Measures a run of tags, the movie's own or those inside a sprite: how far the whole ones reach
 * and how many frames they fill.
 */
#include "platform/movie/swf/Timeline.h"

#include "platform/core/Limits.h"

namespace melvix::platform::swf {

Timeline Timeline::scan(QByteArrayView bytes, int declaredFrames, const std::function<void(const Tag&)>& visit) {
    Timeline timeline;
    BitReader in(bytes);
    int frames = 0;
    bool frameOpen = false;
    for (; timeline.tagCount < limits::MAX_MOVIE_TAGS; ++timeline.tagCount) {
        const auto tag = Tag::read(in);
        if (!tag) break;
        if (tag->code == TagCode::End || tag->code == TagCode::ShowFrame) timeline.usable = true;
        if (tag->code == TagCode::End) break;

        // Reached only by a whole tag other than End, so `tags` and `tagCount` leave out both End
        // and a tag that breaks off.
        timeline.tags = bytes.first(in.position());
        // Three ShowFrames with a tag after them make 4 frames if 10 are declared, but 3 if 3 or 0
        // are.
        frameOpen = tag->code != TagCode::ShowFrame;
        if (!frameOpen) ++frames;
        if (visit) visit(*tag);
    }
    // Some writers leave the count at 0, or the last frame unfinished.
    if (declaredFrames > 0) frames = std::min(frames + frameOpen, declaredFrames);
    timeline.frameCount = std::max(frames, 1);
    return timeline;
}

Timeline Timeline::ofSprite(const Tag& sprite) {
    BitReader in(sprite.body);
    in.skip(sizeof(CharacterId));
    const int declaredFrames = in.u16();
    return scan(in.rest(), declaredFrames);
}

}  // namespace melvix::platform::swf
