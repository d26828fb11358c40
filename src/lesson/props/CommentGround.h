#pragma once

#include "platform/display/Sprite.h"

namespace melvix::lesson {

/// The card behind a remark, with room for a title above y 48. Its reply part "replayRemark" is hidden at first.
class CommentGround : public Sprite {
public:
    static constexpr int WIDTH = 560;
    static constexpr int HEIGHT = 320;

    /// The reply part needs the full size.
    explicit CommentGround(QSizeF size = {WIDTH, HEIGHT});
};

}  // namespace melvix::lesson
